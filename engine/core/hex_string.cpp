/*
 * Writes base-16 digits with std::to_chars into eight characters, enough for any uint32, then
 * prefixes "0x".
 */
#include "engine/core/hex_string.h"

#include <charconv>

namespace halvex {

std::string hexString(std::uint32_t value) {
  char digits[8];
  char* const end = std::to_chars(digits, digits + sizeof digits, value, 16).ptr;
  return "0x" + std::string(digits, end);
}

}  // namespace halvex
