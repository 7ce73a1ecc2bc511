/*
 * Mends and cuts UTF-8 text, using decodeUtf8 to recognise well-formed sequences.
 */
#include "common/utf8_text.h"

namespace krv {

std::string wellFormedUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    std::uint32_t codePoint = 0;
    const std::size_t length = decodeUtf8(text, i, codePoint);
    if (length == 0) {
      // One U+FFFD per bad byte, and then the next byte is tried; a lone lead byte at the end
      // becomes one replacement.
      out += "\xEF\xBF\xBD";
      ++i;
      continue;
    }
    out.append(text.substr(i, length));
    i += length;
  }
  return out;
}

std::size_t withoutCutSequence(const char* text, std::size_t length) {
  std::size_t start = length;
  // A sequence is at most four bytes: its lead and up to three continuation
  // bytes (10xxxxxx).
  while (start > 0 && length - start < 3 && isUtf8Continuation(static_cast<std::uint8_t>(text[start - 1]))) --start;
  if (start == 0) return length;
  const auto lead = static_cast<std::uint8_t>(text[start - 1]);
  const std::size_t needed = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  // A lead whose sequence needs more bytes than remain is dropped with its continuations: lead
  // 0xE2 at length - 2 needs 3 bytes but only 2 remain, so the result is length - 2.
  return length - (start - 1) < needed ? start - 1 : length;
}

}  // namespace krv
