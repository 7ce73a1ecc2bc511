#pragma once
// Engine globals looked up by name once, then read and written by index.

#include <cstdint>
#include <string_view>

namespace halvex::game {

// The index 0 to 101 of the engine global with exactly that name; 102 when
// none has it. An index of 102 or more names no global: reading it gives 0
// and writing it does nothing.
std::int32_t engineGlobalSlot(std::string_view name);

}  // namespace halvex::game
