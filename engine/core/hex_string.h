#pragma once

#include <cstdint>
#include <string>

namespace halvex {

// The value as "0x" followed by lower-case hexadecimal digits without
// leading zeros: 0x7f06, 0x0. Section tags in reader messages use it.
std::string hexString(std::uint32_t value);

}  // namespace halvex
