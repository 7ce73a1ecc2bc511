/*
 * Converts between UTF-8 and Latin-1: code points above U+00FF and malformed bytes become '?', and
 * Latin-1 bytes from 0x80 up become two UTF-8 bytes.
 */
#include "engine/core/text_encoding.h"

#include <cstdint>

#include "common/utf8_text.h"

namespace krv {

std::string utf8ToLatin1(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    std::uint32_t codePoint = 0;
    const std::size_t length = decodeUtf8(utf8, i, codePoint);
    if (length == 0) {
      out.push_back('?');
      // A malformed byte skips only itself, so decoding resumes at the next byte.
      ++i;
      continue;
    }
    out.push_back(codePoint <= 0xFF ? static_cast<char>(codePoint) : '?');
    i += length;
  }
  return out;
}

std::string latin1ToUtf8(std::string_view latin1) {
  std::string out;
  out.reserve(latin1.size() * 2);
  for (const char c : latin1) {
    const std::uint8_t b = static_cast<std::uint8_t>(c);
    if (b < 0x80) {
      out.push_back(c);
    } else {
      // e.g. 0xE9 gives 0xC3 then 0xA9.
      out.push_back(static_cast<char>(0xC0 | (b >> 6)));
      out.push_back(static_cast<char>(0x80 | (b & 0x3F)));
    }
  }
  return out;
}

}  // namespace krv
