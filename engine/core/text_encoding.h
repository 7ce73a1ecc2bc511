#pragma once
// Game texts are Latin-1 bytes and the bitmap fonts draw Latin-1 codes; the
// engine's own texts and its log are UTF-8 (common/utf8_text.h). These two
// convert where the two meet: an engine string drawn with a game font, a
// game text in a log line.

#include <string>
#include <string_view>

namespace krv {

// Each code point up to U+00FF becomes its byte; every other code point, and
// every byte that is not part of a well-formed UTF-8 sequence, becomes '?'.
std::string utf8ToLatin1(std::string_view utf8);

// Bytes below 0x80 stay; the others become their two-byte UTF-8 form.
std::string latin1ToUtf8(std::string_view latin1);

}  // namespace krv
