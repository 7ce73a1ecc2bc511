#include "common/utf8_text.h"

#include <gtest/gtest.h>

namespace krv {
namespace {

// Bytes from elsewhere (a path) made fit for a UTF-8 file: each byte that
// no well-formed sequence holds becomes U+FFFD, the rest stays.
TEST(Utf8Text, WellFormedUtf8) {
  const std::pair<std::string, std::string> cases[] = {
      {"Grüße € 😀", "Grüße € 😀"},
      {std::string("a\0b", 3), std::string("a\0b", 3)},
      {"a\xFF" "b", "a\uFFFD" "b"},
      {"\xC3", "\uFFFD"},
      {"/h/\xC3\xA4\xE2\x82", "/h/ä\uFFFD\uFFFD"},
      {"\xC0\xAF", "\uFFFD\uFFFD"},
      {"\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},
      {"\xF4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"},
  };
  for (const auto& [text, mended] : cases) EXPECT_EQ(wellFormedUtf8(text), mended) << text;
}

}  // namespace
}  // namespace krv
