#pragma once
// Where the credits put text in the kit font "font", worked out from the
// kit's glyph pictures: the line height and a glyph's ink on a drawn page.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include <string>

#include "tests/kit/kit_credits.h"
#include "tests/kit/kit_sprites.h"

namespace halvex::test {

inline const kit::KitSpriteSet& creditsFont() {
  static const kit::KitSpriteSet font = kit::kitFontSet("font");
  return font;
}

inline const kit::SprPicture& creditsGlyph(unsigned char c) { return creditsFont().images.at(c); }

// max(4, the tallest glyph among codes 32 to 255) + 12.
inline int creditsLineHeight() {
  int tallest = 0;
  for (int c = 32; c < 256; ++c) tallest = std::max(tallest, creditsGlyph(static_cast<unsigned char>(c)).height);
  return std::max(4, tallest) + 12;
}

// The pen's move over a character: its width, and 1 more unless a blank.
inline int creditsAdvance(unsigned char c) { return creditsGlyph(c).width + (c == ' ' ? 0 : 1); }

// Every ink pixel of glyph c, drawn with the pen at x on the line at y,
// has the colour on the picture (rows outside the page left out); with
// drawn false, none of them has it.
template <typename PixelAt>
::testing::AssertionResult creditsGlyphAt(PixelAt pixelAt, unsigned char c, std::int64_t x, std::int64_t y,
                                          std::uint32_t colour, bool drawn = true) {
  const kit::SprPicture& glyph = creditsGlyph(c);
  int seen = 0;
  for (int row = 0; row < glyph.height; ++row) {
    for (int col = 0; col < glyph.width; ++col) {
      const std::int64_t px = x + glyph.offsetX + col;
      const std::int64_t py = y + glyph.offsetY + row;
      if (glyph.at(col, row) < 0 || py < 0 || py >= 480 || px < 0 || px >= 640) continue;
      ++seen;
      if ((pixelAt(static_cast<int>(px), static_cast<int>(py)) == colour) != drawn) {
        return ::testing::AssertionFailure() << "'" << c << "' at " << x << "," << y << ": pixel " << px << ","
                                             << py << (drawn ? " not drawn" : " drawn");
      }
    }
  }
  if (seen == 0) return ::testing::AssertionFailure() << "'" << c << "' at " << x << "," << y << " has no pixel on the page";
  return ::testing::AssertionSuccess();
}

// The second text line of the kit credits, "Wind. Mann ist da", after k
// ticks of the credits (k below 2 line heights − 30): left at x 100 on the
// line at L − (k − 1) / 2, in ink 15 + 16, picture 0's entry 31. The blank
// after "Wind." moves "Mann" 6 pixels on.
template <typename PixelAt>
void expectSecondCreditsLine(PixelAt pixelAt, long long k) {
  ASSERT_GT(k, 0);
  ASSERT_LT(k, 2 * creditsLineHeight() - 30);
  const long long y = creditsLineHeight() - (k - 1) / 2;
  const std::uint32_t ink = kit::creditsPaletteColour(0, 15 + kit::kKitCreditsColourOffset);
  EXPECT_TRUE(creditsGlyphAt(pixelAt, 'W', kit::kKitCreditsLeftX, y, ink));
  std::int64_t pen = kit::kKitCreditsLeftX;
  for (const char c : std::string("Wind. ")) pen += creditsAdvance(static_cast<unsigned char>(c));
  EXPECT_TRUE(creditsGlyphAt(pixelAt, 'M', pen + 6, y, ink));
}

}  // namespace halvex::test
