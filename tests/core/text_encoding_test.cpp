#include "engine/core/text_encoding.h"

#include <gtest/gtest.h>

namespace krv {
namespace {

TEST(TextEncoding, Utf8ToLatin1) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"Halvex 42", "Halvex 42"},
      {"Grüße", "Gr\xFC\xDF" "e"},
      {"ÄÖÜäöü", "\xC4\xD6\xDC\xE4\xF6\xFC"},
      {"\xC2\xA0\xC3\xBF", "\xA0\xFF"},       // U+00A0 and U+00FF, the edges of Latin-1
      {"€ und 😀", "? und ?"},                 // beyond Latin-1
      {"a\xFF" "b", "a?b"},                    // no UTF-8 lead byte
      {"\xC3", "?"},                           // cut sequence
      {"\xC3(", "?("},                         // continuation missing
      {"\xC0\xAF", "??"},                      // overlong form
      {"\xED\xA0\x80", "???"},                 // surrogate
      {"\x80", "?"},                           // lone continuation
  };
  for (const auto& [utf8, latin1] : cases) EXPECT_EQ(utf8ToLatin1(utf8), latin1) << utf8;
}

TEST(TextEncoding, Latin1ToUtf8) {
  EXPECT_EQ(latin1ToUtf8("Schl\xFCssel"), "Schlüssel");
  EXPECT_EQ(latin1ToUtf8(std::string("a\0b", 3)), std::string("a\0b", 3));
  std::string all;
  for (int c = 0; c < 256; ++c) all.push_back(static_cast<char>(c));
  EXPECT_EQ(utf8ToLatin1(latin1ToUtf8(all)), all);
}

}  // namespace
}  // namespace krv
