#pragma once
// The errors of the SCT reader: runtime errors whose message starts with
// "SCT: ".

#include <cstdint>
#include <string>

namespace halvex {

[[noreturn]] void sctError(const std::string& text);
// The text followed by " (Codewort <position>)".
[[noreturn]] void sctCodeError(const std::string& text, std::uint32_t position);

}  // namespace halvex
