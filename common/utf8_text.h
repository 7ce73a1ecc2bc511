#pragma once
// UTF-8 as korvel's own texts, its logs and the files it writes hold it:
// reading one sequence, mending bytes that form none, and cutting a text
// without splitting a sequence.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace krv {

// A byte that continues a sequence (10xxxxxx).
inline bool isUtf8Continuation(std::uint8_t b) { return (b & 0xC0) == 0x80; }

// The length of the well-formed sequence starting at s[i] and its code
// point, or 0 when the bytes there do not form one (overlong forms,
// surrogates and values above U+10FFFF included).
inline std::size_t decodeUtf8(std::string_view s, std::size_t i, std::uint32_t& codePoint) {
  const std::uint8_t lead = static_cast<std::uint8_t>(s[i]);
  if (lead < 0x80) {
    codePoint = lead;
    return 1;
  }
  std::size_t length = 0;
  std::uint32_t value = 0;
  std::uint32_t minimum = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    value = lead & 0x1Fu;
    minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    value = lead & 0x0Fu;
    minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    value = lead & 0x07u;
    minimum = 0x10000;
  } else {
    return 0;
  }
  if (s.size() - i < length) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    const std::uint8_t b = static_cast<std::uint8_t>(s[i + k]);
    if (!isUtf8Continuation(b)) return 0;
    value = (value << 6) | (b & 0x3Fu);
  }
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  codePoint = value;
  return length;
}

// The text with every byte that is not part of a well-formed UTF-8
// sequence replaced by U+FFFD: what a UTF-8 file may hold of bytes from
// elsewhere, such as a path.
std::string wellFormedUtf8(std::string_view text);

// The length of text[0, length) without a UTF-8 sequence cut off at its
// end: where a text was cut to fit a buffer.
std::size_t withoutCutSequence(const char* text, std::size_t length);

}  // namespace krv
