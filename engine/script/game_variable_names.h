#pragma once

#include <cstdint>
#include <string>

namespace halvex {

// A game-variable address as text for logs and traces: the global's name,
// the fixed name of a typed word ("STRENGTH", "room_state"), "*" + typed
// pointer kind + "+" + word number, else "unknown_<type>_<kind>_<index>" in
// two-digit hexadecimal.
std::string describeGameVariable(std::uint32_t type, std::uint32_t kind, std::uint32_t index);

}  // namespace halvex
