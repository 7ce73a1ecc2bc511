#include "engine/core/hex_string.h"

namespace halvex {

std::string hexString(std::uint32_t value) {
  static const char kDigits[] = "0123456789abcdef";
  char buffer[8];
  int length = 0;
  do {
    buffer[length++] = kDigits[value & 0xFu];
    value >>= 4;
  } while (value != 0);
  std::string text = "0x";
  while (length > 0) text += buffer[--length];
  return text;
}

}  // namespace halvex
