#include "engine/core/text_encoding.h"

#include <cstdint>

namespace krv {

namespace {

bool isContinuation(std::uint8_t b) { return (b & 0xC0) == 0x80; }

// The length of the well-formed sequence starting at i and its code point,
// or 0 when the bytes there do not form one (overlong forms, surrogates and
// values above U+10FFFF included).
std::size_t decodeOne(std::string_view s, std::size_t i, std::uint32_t& codePoint) {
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
    if (!isContinuation(b)) return 0;
    value = (value << 6) | (b & 0x3Fu);
  }
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  codePoint = value;
  return length;
}

}  // namespace

std::string utf8ToLatin1(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    std::uint32_t codePoint = 0;
    const std::size_t length = decodeOne(utf8, i, codePoint);
    if (length == 0) {
      out.push_back('?');
      ++i;
      continue;
    }
    out.push_back(codePoint <= 0xFF ? static_cast<char>(codePoint) : '?');
    i += length;
  }
  return out;
}

std::string wellFormedUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    std::uint32_t codePoint = 0;
    const std::size_t length = decodeOne(text, i, codePoint);
    if (length == 0) {
      out += "\xEF\xBF\xBD";
      ++i;
      continue;
    }
    out.append(text.substr(i, length));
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
      out.push_back(static_cast<char>(0xC0 | (b >> 6)));
      out.push_back(static_cast<char>(0x80 | (b & 0x3F)));
    }
  }
  return out;
}

std::size_t withoutCutSequence(const char* text, std::size_t length) {
  std::size_t start = length;
  // A sequence is at most four bytes: its lead and up to three continuation
  // bytes (10xxxxxx).
  while (start > 0 && length - start < 3 && isContinuation(static_cast<std::uint8_t>(text[start - 1]))) --start;
  if (start == 0) return length;
  const auto lead = static_cast<std::uint8_t>(text[start - 1]);
  const std::size_t needed = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  return length - (start - 1) < needed ? start - 1 : length;
}

}  // namespace krv
