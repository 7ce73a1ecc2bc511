// The demo's end credits as a player sees them: every picture whole on the
// 640 × 480 page, the text lines beside the pictures, and the words of
// every line a letter apart, each gap as wide as the others.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "tests/kit/glyph_table.h"
#include "tests/kit/kit_credits.h"
#include "tests/ui/credits/credits_pixels.h"

namespace {

using halvex::test::creditsAdvance;
using halvex::test::creditsGlyph;
using halvex::test::CreditsPen;

TEST(DemoCredits, EveryPictureLiesWholeOnThePage) {
  for (const auto* list : {&kit::kitCreditsPictures(), &kit::builtInCreditsPictures()}) {
    for (const kit::KitCreditsPicture& p : *list) {
      SCOPED_TRACE(p.name);
      EXPECT_GE(p.x, 0);
      EXPECT_GE(p.y, 0);
      EXPECT_LE(p.x + p.width, 640);
      EXPECT_LE(p.y + p.height, 480);
    }
  }
}

// The lines scroll over the whole page's height: each keeps clear of every
// picture's columns.
TEST(DemoCredits, LinesPassBesideThePictures) {
  for (const kit::KitCreditsLine& line : kit::kitCreditsLines()) {
    const std::vector<CreditsPen> pens = halvex::test::creditsPens(line.text, halvex::test::creditsLineX(line));
    ASSERT_FALSE(pens.empty()) << line.text;
    std::int64_t left = 640;
    std::int64_t right = 0;
    for (const CreditsPen& pen : pens) {
      const kit::SprPicture& glyph = creditsGlyph(pen.c);
      left = std::min(left, pen.x + glyph.offsetX);
      right = std::max(right, pen.x + glyph.offsetX + glyph.width);
    }
    for (const kit::KitCreditsPicture& p : kit::kitCreditsPictures()) {
      EXPECT_TRUE(right <= p.x || left >= p.x + p.width) << line.text << " runs into " << p.name;
    }
  }
}

// The blank of the credits' font is about a letter wide: no narrower than
// the narrowest letter, no wider than the widest.
TEST(DemoCredits, TheBlankIsALetterWide) {
  int narrowest = 640;
  int widest = 0;
  for (int c = 0; c < 256; ++c) {
    const auto code = static_cast<unsigned char>(c);
    const bool letter = (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z') || code >= 0xC0;
    if (!letter || kit::kitGlyphRows(code) == nullptr) continue;
    narrowest = std::min(narrowest, creditsGlyph(code).width);
    widest = std::max(widest, creditsGlyph(code).width);
  }
  const int blank = creditsAdvance(' ');
  EXPECT_GE(blank, narrowest);
  EXPECT_LE(blank, widest);
}

// Across a blank the pen moves by the blank alone: none of the lines has a
// letter before a blank after which the credits move the pen on or back,
// nor two blanks in a row.
TEST(DemoCredits, WordsStandOneBlankApartInEveryLine) {
  for (const kit::KitCreditsLine& line : kit::kitCreditsLines()) {
    const std::vector<CreditsPen> pens = halvex::test::creditsPens(line.text, 0);
    for (std::size_t i = 1; i < pens.size(); ++i) {
      const std::int64_t after = pens[i - 1].x + creditsAdvance(pens[i - 1].c);
      EXPECT_EQ(pens[i].x - after, pens[i].afterBlank ? creditsAdvance(' ') : 0)
          << "'" << pens[i].c << "' after '" << pens[i - 1].c << "' in " << line.text;
    }
  }
}

}  // namespace
