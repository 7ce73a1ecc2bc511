/*
 * Draws a line given in float coordinates onto a surface. It clips the line's parametric form to
 * the pixel rectangle, rounds the clipped ends and steps between them with stepLine.
 */
#include "engine/tools/viewers/clipped_line.h"

#include <cmath>

namespace halvex {

namespace {

// Narrows the parameter range [t0, t1] by one clipping edge; false when the
// segment lies wholly outside it.
bool clipEdge(float p, float q, float& t0, float& t1) {
  // A p of zero means the segment runs parallel to this edge; it is kept only when it starts
  // inside (q ≥ 0).
  if (p == 0.0f) return q >= 0.0f;
  const float r = q / p;
  // A negative p means the segment enters across this edge, so the crossing can only raise t0. A
  // positive p means it leaves, so the crossing can only lower t1.
  if (p < 0.0f) {
    if (r > t0) t0 = r;
  } else if (r < t1) {
    t1 = r;
  }
  return t1 >= t0;
}

}  // namespace

void drawClippedLine(Surface& surface, float x0, float y0, float x1, float y1, std::uint32_t colour) {
  // NaN or infinite ends draw nothing, which keeps the divisions and lround below finite.
  if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) return;
  const float right = static_cast<float>(surface.width() - 1);
  const float bottom = static_cast<float>(surface.height() - 1);
  const float dx = x1 - x0;
  const float dy = y1 - y0;
  float t0 = 0.0f;
  float t1 = 1.0f;
  // Edges in the order left, right, top, bottom. For example, x0 -10 and x1 10 give p = -20 and q
  // = -10 at the left edge, so t0 becomes 0.5 and drawing starts at x 0.
  if (!clipEdge(-dx, x0, t0, t1) || !clipEdge(dx, right - x0, t0, t1) || !clipEdge(-dy, y0, t0, t1) ||
      !clipEdge(dy, bottom - y0, t0, t1)) {
    return;
  }
  const int x = static_cast<int>(std::lround(x0 + t0 * dx));
  const int y = static_cast<int>(std::lround(y0 + t0 * dy));
  const int xEnd = static_cast<int>(std::lround(x0 + t1 * dx));
  const int yEnd = static_cast<int>(std::lround(y0 + t1 * dy));
  stepLine(x, y, xEnd, yEnd, [&surface, colour](int px, int py) {
    if (px >= 0 && py >= 0 && px < surface.width() && py < surface.height()) surface.row(py)[px] = colour;
  });
}

}  // namespace halvex
