#pragma once
// Shapes that the viewers lay over a room picture: thick lines of square
// dots and polygons mixed half and half into the picture.

#include <cstdint>
#include <vector>

#include "engine/render/surface.h"

namespace halvex {

// A point of the frame in pixels; (0.5, 0.5) is the centre of pixel (0, 0).
struct FramePoint {
  float x = 0.0f;
  float y = 0.0f;
};

// Each channel half of a plus half of b.
inline std::uint32_t halfMix(std::uint32_t a, std::uint32_t b) {
  return ((a >> 1) & 0x7F7F7F) + ((b >> 1) & 0x7F7F7F);
}

// Fills the polygon (even-odd rule, pixel centres sampled) by mixing the
// colour half and half into each pixel. Fewer than three points, or a point
// that is no finite number, draw nothing.
void fillPolygonHalf(Surface& surface, const std::vector<FramePoint>& points, std::uint32_t colour);

// A line from (x0, y0) to (x1, y1), ends rounded half away from zero and
// stepped with Bresenham's algorithm, last point included; every point is
// a width × width block whose top-left is (x − width / 2, y − width / 2),
// clipped to the surface. Nothing when a coordinate's magnitude exceeds
// 20,000 (or is no number).
void drawThickLine(Surface& surface, float x0, float y0, float x1, float y1, std::uint32_t colour, int width);

}  // namespace halvex
