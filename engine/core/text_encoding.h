#pragma once
// Game texts are Latin-1 bytes and the bitmap fonts draw Latin-1 codes; the
// engine's own texts and its log are UTF-8. These two convert where the two
// meet: an engine string drawn with a game font, a game text in a log line.

#include <string>
#include <string_view>

namespace krv {

// Each code point up to U+00FF becomes its byte; every other code point, and
// every byte that is not part of a well-formed UTF-8 sequence, becomes '?'.
std::string utf8ToLatin1(std::string_view utf8);

// The text with every byte that is not part of a well-formed UTF-8
// sequence replaced by U+FFFD: what a UTF-8 file may hold of bytes from
// elsewhere, such as a path.
std::string wellFormedUtf8(std::string_view text);

// Bytes below 0x80 stay; the others become their two-byte UTF-8 form.
std::string latin1ToUtf8(std::string_view latin1);

// The length of text[0, length) without a UTF-8 sequence cut off at its
// end: where a text was cut to fit a buffer.
std::size_t withoutCutSequence(const char* text, std::size_t length);

}  // namespace krv
