#pragma once
// Where the credits put text in the demo's font "font" (demo_font.h),
// worked out from its glyph pictures: the line height and a glyph's ink on
// a drawn page.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include <string>
#include <utility>
#include <vector>

#include "tests/kit/demo_font.h"
#include "tests/kit/kit_credits.h"
#include "tests/kit/kit_sprites.h"

namespace halvex::test {

inline const kit::KitSpriteSet& creditsFont() {
  static const kit::KitSpriteSet font = kit::demoFontSet();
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

// A character of a line that is not a blank: where the pen stands at it,
// and whether a blank comes before it.
struct CreditsPen {
  unsigned char c = 0;
  std::int64_t x = 0;
  bool afterBlank = false;
};

// The pens of a text line starting at x: glyph, advance, and after a
// glyph followed by a blank 6 back after one of "wWmMnN", 6 on after one
// of ";.'".
inline std::vector<CreditsPen> creditsPens(const std::string& text, std::int64_t x) {
  std::vector<CreditsPen> pens;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c != ' ') pens.push_back({c, x, i > 0 && text[i - 1] == ' '});
    x += creditsAdvance(c);
    if (c != ' ' && i + 1 < text.size() && text[i + 1] == ' ') {
      if (std::string("wWmMnN").find(text[i]) != std::string::npos) x -= 6;
      if (std::string(";.'").find(text[i]) != std::string::npos) x += 6;
    }
  }
  return pens;
}

// The left x of a line of the kit's program: centred on 320 (the width
// halved by an arithmetic shift), or at its left x.
inline std::int64_t creditsLineX(const kit::KitCreditsLine& line) {
  if (!line.centred) return kit::kKitCreditsLeftX;
  std::int64_t width = 0;
  for (const char c : line.text) width += creditsAdvance(static_cast<unsigned char>(c));
  return 320 - (width >> 1);
}

// The y of line i of the kit's program after k ticks of the credits (the
// page scrolled (k − 1) / 2 pixels).
inline long long creditsLineY(std::size_t i, long long k) {
  long long feeds = 1;
  for (std::size_t j = 0; j <= i; ++j) feeds += kit::kitCreditsLines().at(j).feedsBefore;
  return (feeds - 1) * creditsLineHeight() - (k - 1) / 2;
}

// Whether every glyph of the line lies on the 640 × 480 page at y.
inline bool creditsLineOnPage(const kit::KitCreditsLine& line, long long y) {
  for (const CreditsPen& pen : creditsPens(line.text, creditsLineX(line))) {
    const kit::SprPicture& glyph = creditsGlyph(pen.c);
    const std::int64_t gx = pen.x + glyph.offsetX;
    const std::int64_t gy = y + glyph.offsetY;
    if (gx < 0 || gx + glyph.width >= 640 || gy < 0 || gy + glyph.height > 480) return false;
  }
  return true;
}

// Words stand this many pixels apart at least, the letters of a word
// apart.
constexpr std::int64_t kCreditsWordGap = 3;

// The line readable at y: each glyph clear of the one before it, by
// kCreditsWordGap after a blank, and all its ink pixels in one light
// colour; that colour, 0 when not.
template <typename PixelAt>
std::uint32_t expectReadableCreditsLine(PixelAt pixelAt, const kit::KitCreditsLine& line, long long y) {
  const std::vector<CreditsPen> pens = creditsPens(line.text, creditsLineX(line));
  std::uint32_t ink = 0;
  for (std::size_t i = 0; i < pens.size(); ++i) {
    const CreditsPen& pen = pens[i];
    const kit::SprPicture& glyph = creditsGlyph(pen.c);
    if (i > 0) {
      const kit::SprPicture& before = creditsGlyph(pens[i - 1].c);
      const std::int64_t gap = pen.x + glyph.offsetX - (pens[i - 1].x + before.offsetX + before.width);
      EXPECT_GE(gap, pen.afterBlank ? kCreditsWordGap : 0)
          << "'" << pen.c << "' after '" << pens[i - 1].c << "' in " << line.text;
    }
    for (int row = 0; row < glyph.height; ++row) {
      for (int col = 0; col < glyph.width; ++col) {
        if (glyph.at(col, row) < 0) continue;
        const std::uint32_t pixel =
            pixelAt(static_cast<int>(pen.x + glyph.offsetX + col), static_cast<int>(y + glyph.offsetY + row));
        if (ink == 0) ink = pixel;
        if (pixel != ink) {
          ADD_FAILURE() << "'" << pen.c << "' of " << line.text << " at " << pen.x << "," << y << " not in its ink";
          return 0;
        }
      }
    }
  }
  for (int shift : {16, 8, 0}) {
    if (((ink >> shift) & 0xFFu) < 100) {
      ADD_FAILURE() << line.text << ": ink " << std::hex << ink << " too dark";
      return 0;
    }
  }
  return ink;
}

// The first line of the kit credits after k ticks, low on the page: in
// ink 15 + 16, picture 0's entry 31.
template <typename PixelAt>
void expectFirstCreditsLine(PixelAt pixelAt, long long k) {
  const kit::KitCreditsLine& line = kit::kitCreditsLines().at(0);
  const long long y = creditsLineY(0, k);
  ASSERT_GT(k, 0);
  ASSERT_TRUE(creditsLineOnPage(line, y)) << y;
  EXPECT_EQ(expectReadableCreditsLine(pixelAt, line, y), kit::creditsPaletteColour(0, 15 + line.colourOffset));
}

}  // namespace halvex::test
