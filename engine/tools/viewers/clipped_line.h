#pragma once

#include <cstdint>
#include <cstdlib>

#include "engine/render/surface.h"

namespace halvex {

// Bresenham's all-octant stepping from (x0, y0) to (x1, y1), both ends
// included: plot(x, y) for every point in order.
template <typename Plot>
void stepLine(int x0, int y0, int x1, int y1, Plot&& plot) {
  const int stepsX = std::abs(x1 - x0);
  const int stepsY = std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1;
  const int sy = y0 < y1 ? 1 : -1;
  int error = stepsX - stepsY;
  int x = x0;
  int y = y0;
  for (;;) {
    plot(x, y);
    if (x == x1 && y == y1) break;
    const int twice = 2 * error;
    if (twice >= -stepsY) {
      error -= stepsY;
      x += sx;
    }
    if (twice <= stepsX) {
      error += stepsX;
      y += sy;
    }
  }
}

// A line between two float points, clipped to the surface (Liang–Barsky),
// its ends rounded half away from zero and stepped with stepLine.
void drawClippedLine(Surface& surface, float x0, float y0, float x1, float y1, std::uint32_t colour);

}  // namespace halvex
