#pragma once
// Whether a player can read a text on a drawn frame: its glyph pixels stand
// out from the ground right beside them. The text is drawn alone on a
// surface of kUnsetPixel (text_pixels.h), the way the screen draws it; the
// frame must show each of its pixels in that colour, and each glyph pixel
// must differ from its neighbours outside the glyphs (left, right, above,
// below: the ground the eye sees it against) by the contrast ratio of two
// colours' relative luminances, (lighter + 0.05) / (darker + 0.05):
// 1 for equal colours, 21 for black on white. Every edge must reach
// kLeastEdgeContrast and their mean kReadableContrast, the usual measures
// for large and for body text.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/render/font.h"
#include "engine/render/surface.h"
#include "tests/ui/text_pixels.h"

namespace halvex::test {

inline constexpr double kLeastEdgeContrast = 3.0;
inline constexpr double kReadableContrast = 4.5;

inline double relativeLuminance(std::uint32_t rgb) {
  const auto linear = [](std::uint32_t channel) {
    const double c = static_cast<double>(channel & 0xFFu) / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(rgb >> 16) + 0.7152 * linear(rgb >> 8) + 0.0722 * linear(rgb);
}

inline double contrastRatio(std::uint32_t a, std::uint32_t b) {
  const double la = relativeLuminance(a);
  const double lb = relativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

inline ::testing::AssertionResult standsOut(const Surface& frame, const Surface& alone, const std::string& what) {
  int edges = 0;
  double sum = 0.0;
  for (int y = 0; y < alone.height(); ++y) {
    for (int x = 0; x < alone.width(); ++x) {
      const std::uint32_t ink = alone.pixel(x, y);
      if (ink == kUnsetPixel) continue;
      if ((frame.pixel(x, y) & 0xFFFFFFu) != (ink & 0xFFFFFFu)) {
        return ::testing::AssertionFailure() << "\"" << what << "\" is not drawn at " << x << "," << y;
      }
      for (const auto& [dx, dy] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}}) {
        const int nx = x + dx;
        const int ny = y + dy;
        if (nx < 0 || ny < 0 || nx >= alone.width() || ny >= alone.height() || alone.pixel(nx, ny) != kUnsetPixel) {
          continue;
        }
        const double ratio = contrastRatio(ink, frame.pixel(nx, ny));
        if (ratio < kLeastEdgeContrast) {
          return ::testing::AssertionFailure() << "\"" << what << "\" at " << x << "," << y << ": contrast " << ratio
                                               << " with its ground at " << nx << "," << ny;
        }
        sum += ratio;
        ++edges;
      }
    }
  }
  if (edges == 0) return ::testing::AssertionFailure() << "\"" << what << "\" has no edge against a ground";
  if (sum / edges < kReadableContrast) {
    return ::testing::AssertionFailure() << "\"" << what << "\": mean contrast " << sum / edges;
  }
  return ::testing::AssertionSuccess();
}

// The text in the font and palette at (x, y) of the frame.
inline ::testing::AssertionResult readableAt(const Surface& frame, const Font& font, const Palette& palette, int x,
                                             int y, const std::string& text) {
  Surface alone(frame.width(), frame.height());
  alone.clear(kUnsetPixel);
  font.drawText(alone, palette, x, y, text);
  return standsOut(frame, alone, text);
}

// The same for a font whose glyphs carry paper: only the pixels of the
// ink's palette entry are the text, the paper is its ground.
inline ::testing::AssertionResult readableInkAt(const Surface& frame, const Font& font, const Palette& palette,
                                                std::uint8_t ink, int x, int y, const std::string& text) {
  Surface alone(frame.width(), frame.height());
  alone.clear(kUnsetPixel);
  font.drawText(alone, palette, x, y, text);
  for (int py = 0; py < alone.height(); ++py) {
    for (int px = 0; px < alone.width(); ++px) {
      if (alone.pixel(px, py) != palette.colour(ink)) alone.row(py)[px] = kUnsetPixel;
    }
  }
  return standsOut(frame, alone, text);
}

}  // namespace halvex::test
