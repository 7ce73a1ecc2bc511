#pragma once
// Checks text on a drawn 640 × 480 frame or screenshot: every pixel the
// text sets when drawn alone at (x, y) in the palette has that colour on
// the frame as well.

#include <gtest/gtest.h>

#include <string>

#include "engine/formats/palette.h"
#include "engine/render/font.h"
#include "engine/render/surface.h"

namespace halvex::test {

// pixelAt(x, y) gives the colour of a 640 × 480 picture.
template <typename PixelAt>
::testing::AssertionResult textDrawnIn(PixelAt pixelAt, const Font& font, const Palette& palette, int x, int y,
                                       const std::string& text) {
  constexpr std::uint32_t kUnset = 0xFF000000u;  // no pixel drawn has a top byte
  Surface alone(640, 480);
  alone.clear(kUnset);
  font.drawText(alone, palette, x, y, text);
  int checked = 0;
  for (int py = 0; py < alone.height(); ++py) {
    for (int px = 0; px < alone.width(); ++px) {
      if (alone.pixel(px, py) == kUnset) continue;
      ++checked;
      if (pixelAt(px, py) != alone.pixel(px, py)) {
        return ::testing::AssertionFailure() << "\"" << text << "\" differs at " << px << "," << py;
      }
    }
  }
  if (checked == 0) return ::testing::AssertionFailure() << "\"" << text << "\" sets no pixel";
  return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult textDrawnAt(const Surface& surface, const Font& font, const Palette& palette, int x,
                                              int y, const std::string& text) {
  return textDrawnIn([&surface](int px, int py) { return surface.pixel(px, py); }, font, palette, x, y, text);
}

}  // namespace halvex::test
