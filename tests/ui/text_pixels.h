#pragma once
// Checks text on a drawn frame or screenshot: every pixel the text sets
// when drawn alone at (x, y) in the palette has that colour on the frame
// as well.

#include <gtest/gtest.h>

#include <string>

#include "engine/formats/palette.h"
#include "engine/render/font.h"
#include "engine/render/surface.h"

namespace halvex::test {

inline constexpr std::uint32_t kUnsetPixel = 0xFF000000u;  // no pixel drawn has a top byte

// Every pixel of `alone` that is not kUnsetPixel has its colour in the
// picture as well (pixelAt(x, y) gives it), and there is at least one.
template <typename PixelAt>
::testing::AssertionResult drawnAlikeIn(PixelAt pixelAt, const Surface& alone, const std::string& text) {
  int checked = 0;
  for (int py = 0; py < alone.height(); ++py) {
    for (int px = 0; px < alone.width(); ++px) {
      if (alone.pixel(px, py) == kUnsetPixel) continue;
      ++checked;
      if (pixelAt(px, py) != alone.pixel(px, py)) {
        return ::testing::AssertionFailure() << "\"" << text << "\" differs at " << px << "," << py;
      }
    }
  }
  if (checked == 0) return ::testing::AssertionFailure() << "\"" << text << "\" sets no pixel";
  return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult drawnAlike(const Surface& surface, const Surface& alone, const std::string& text) {
  return drawnAlikeIn([&surface](int px, int py) { return surface.pixel(px, py); }, alone, text);
}

// pixelAt(x, y) gives the colour of a picture of width × height pixels.
template <typename PixelAt>
::testing::AssertionResult textDrawnIn(PixelAt pixelAt, const Font& font, const Palette& palette, int x, int y,
                                       const std::string& text, int width = 640, int height = 480) {
  Surface alone(width, height);
  alone.clear(kUnsetPixel);
  font.drawText(alone, palette, x, y, text);
  return drawnAlikeIn(pixelAt, alone, text);
}

inline ::testing::AssertionResult textDrawnAt(const Surface& surface, const Font& font, const Palette& palette, int x,
                                              int y, const std::string& text) {
  return textDrawnIn([&surface](int px, int py) { return surface.pixel(px, py); }, font, palette, x, y, text,
                     surface.width(), surface.height());
}

}  // namespace halvex::test
