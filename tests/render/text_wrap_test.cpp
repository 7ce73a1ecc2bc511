/*
 * Checks wrapTextLines and wrapTextPages against a monospaced font in which each byte of 32 and
 * above measures 6 pixels. Line breaks fall at blanks. A run of blanks stays inside a line but is
 * dropped at a break or at the end. A word too long for the width is cut, one byte a piece if need
 * be, so wrapping always advances. In pages, a form feed splits pages and a carriage return splits
 * paragraphs. Empty pages are dropped.
 */
#include "engine/render/text_wrap.h"

#include <gtest/gtest.h>

#include "tests/kit/spr_file.h"

namespace halvex {
namespace {

using Lines = std::vector<std::string>;

// Every printable ASCII code has a 5-pixel glyph; with spacing 1 and a space
// width of 6 each byte of 32 and above measures 6.
Font monoFont() {
  std::vector<kit::SprPicture> images(128, kit::SprPicture{1, 1, 0, 0, {1}});
  // Each glyph is 5 wide; with spacing 1 it measures 6.
  for (int c = 33; c < 127; ++c) images[c] = kit::SprPicture{5, 2, 0, -2, std::vector<int>(10, 3)};
  return Font(SpriteSet("mono", kit::writeSpr(kit::sprFileOf(2, images))), GlyphMapping::Code, 1, 6);
}

TEST(TextWrap, Lines) {
  const Font font = monoFont();
  struct Case {
    const char* what;
    std::string text;
    int maxWidth;  // in pixels; 6 per byte
    Lines expected;
  };
  // With a width of 3, less than one byte, each line still takes one byte so wrapping makes
  // progress. With a width of 36, "ghij k" measures exactly 36 and fits.
  const Case cases[] = {
      {"empty", "", 60, {""}},
      {"blanks only", "   ", 60, {""}},
      {"third word to the next line", "aaa bbb ccc", 7 * 6, {"aaa bbb", "ccc"}},
      {"run of blanks kept inside", "aa   bb", 7 * 6, {"aa   bb"}},
      {"run of blanks dropped at the break", "aa   bb", 5 * 6, {"aa", "bb"}},
      {"trailing blanks dropped", "aa  ", 60, {"aa"}},
      {"long word cut", "abcdefghij", 4 * 6, {"abcd", "efgh", "ij"}},
      {"last piece continues the line", "abcdefghij k", 6 * 6, {"abcdef", "ghij k"}},
      {"nothing fits: one byte a piece", "abc", 3, {"a", "b", "c"}},
      {"one-byte word overflows alone", "a b", 3, {"a", "b"}},
      {"control bytes measure 0", "a\nb c\nd", 4 * 6, {"a\nb", "c\nd"}},
      {"leading blanks are a line of their own when the word does not fit", "  abc", 3 * 6, {"", "abc"}},
  };
  // Tracing the control-byte case: "a\nb c" measures 24, but adding "\nd" reaches 30, so the break
  // falls at the blank.
  for (const Case& c : cases) EXPECT_EQ(wrapTextLines(font, c.text, c.maxWidth), c.expected) << c.what;
}

TEST(TextWrap, Pages) {
  const Font font = monoFont();
  using Pages = std::vector<Lines>;
  struct Case {
    const char* what;
    std::string text;
    Pages expected;
  };
  const Case cases[] = {
      {"form feed splits pages", "A\fB", {{"A"}, {"B"}}},
      {"empty pages dropped", "\f\fA", {{"A"}}},
      {"empty text", "", {{""}}},
      {"two carriage returns leave an empty line", "A\r\rB", {{"A", "", "B"}}},
      {"leading blanks dropped", "  A", {{"A"}}},
      {"line feed stays in the text", "A\nB", {{"A\nB"}}},
      {"paragraph wrapped", "aaa bbb ccc\rdd", {{"aaa bbb", "ccc", "dd"}}},
      {"page of blanks dropped", "   \fB", {{"B"}}},
      {"nothing but separators", "\r\f \r", {{""}}},
  };
  // A width of 42 holds seven bytes.
  for (const Case& c : cases) EXPECT_EQ(wrapTextPages(font, c.text, 7 * 6), c.expected) << c.what;
}

}  // namespace
}  // namespace halvex
