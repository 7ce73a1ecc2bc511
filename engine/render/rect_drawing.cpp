/*
 * Draws a rectangle's outline as four strip fills, and blends one colour over a rectangle clipped
 * to the surface, with integer weights that sum to 256.
 */
#include "engine/render/rect_drawing.h"

#include <algorithm>

namespace halvex {

void drawRectOutline(Surface& surface, const Rect& rect, int thickness, std::uint32_t colour) {
  // The far strips start thickness pixels inside the far edges, worked out in long long so that x
  // + w − thickness cannot overflow int; x 10, w 50, thickness 4 puts the right strip at columns
  // 56 … 59.
  const long long right = static_cast<long long>(rect.x) + rect.w - thickness;
  const long long bottom = static_cast<long long>(rect.y) + rect.h - thickness;
  surface.fillRect(rect.x, rect.y, rect.w, thickness, colour);
  surface.fillRect(rect.x, clampToInt(bottom), rect.w, thickness, colour);
  surface.fillRect(rect.x, rect.y, thickness, rect.h, colour);
  surface.fillRect(clampToInt(right), rect.y, thickness, rect.h, colour);
}

void blendRect(Surface& surface, const Rect& rect, std::uint32_t colour, int alpha) {
  const std::uint32_t a = static_cast<std::uint32_t>(std::clamp(alpha, 0, 256));
  const std::uint32_t keep = 256 - a;
  const long long x0 = std::max<long long>(rect.x, 0);
  const long long y0 = std::max<long long>(rect.y, 0);
  const long long x1 = std::min<long long>(static_cast<long long>(rect.x) + rect.w, surface.width());
  const long long y1 = std::min<long long>(static_cast<long long>(rect.y) + rect.h, surface.height());
  if (x0 >= x1 || y0 >= y1) return;
  // The colour's share is the same for every pixel.
  const std::uint32_t r = ((colour >> 16) & 0xFF) * a;
  const std::uint32_t g = ((colour >> 8) & 0xFF) * a;
  const std::uint32_t b = (colour & 0xFF) * a;
  for (long long y = y0; y < y1; ++y) {
    std::uint32_t* line = surface.row(static_cast<int>(y));
    for (long long x = x0; x < x1; ++x) {
      const std::uint32_t p = line[x];
      // Since both weights sum to 256, each channel stays at most 255; alpha 128 with colour 200
      // over pixel 100 gives 150.
      line[x] = (((r + ((p >> 16) & 0xFF) * keep) >> 8) << 16) | (((g + ((p >> 8) & 0xFF) * keep) >> 8) << 8) |
                ((b + (p & 0xFF) * keep) >> 8);
    }
  }
}

}  // namespace halvex
