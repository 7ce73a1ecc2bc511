/*
 * Rasterises the viewers' overlays straight into a Surface: even-odd polygon fills mixed half and
 * half into the picture, and thick lines stepped point by point as square blocks. Both check every
 * float before converting it to an int, dropping NaN or far-off input, and both keep their writes
 * inside the surface.
 */
#include "engine/tools/viewers/overlay_drawing.h"

#include <algorithm>
#include <cmath>

#include "engine/tools/viewers/clipped_line.h"

namespace halvex {

namespace {

// Coordinates beyond this drop the whole line instead of clipping it, which keeps lround's result
// within int range.
constexpr float kLineLimit = 20000.0f;

bool withinLineLimit(float v) { return std::fabs(v) <= kLineLimit; }  // false for NaN

// A pixel index from a float column or row, clamped to [low, high] before
// the conversion so that any value converts safely.
int clampedIndex(double value, int low, int high) {
  // Written as !(value >= low) so that NaN also maps to low.
  if (!(value >= low)) return low;
  if (value > high) return high;
  return static_cast<int>(value);
}

}  // namespace

void fillPolygonHalf(Surface& surface, const std::vector<FramePoint>& points, std::uint32_t colour) {
  const std::size_t n = points.size();
  if (n < 3) return;
  double minY = points[0].y;
  double maxY = points[0].y;
  for (const FramePoint& p : points) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    minY = std::min<double>(minY, p.y);
    maxY = std::max<double>(maxY, p.y);
  }
  const double firstRow = std::ceil(minY);
  const double lastRow = std::floor(maxY);
  // Polygons wholly above or below the surface stop here; the row range is then clamped to the
  // surface.
  if (lastRow < 0.0 || firstRow > surface.height() - 1) return;
  const int top = clampedIndex(firstRow, 0, surface.height() - 1);
  const int bottom = clampedIndex(lastRow, 0, surface.height() - 1);
  const int lastColumn = surface.width() - 1;

  std::vector<double> crossings;
  crossings.reserve(n);
  for (int r = top; r <= bottom; ++r) {
    const double py = r + 0.5;
    crossings.clear();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
      const double xi = points[i].x;
      const double yi = points[i].y;
      const double xj = points[j].x;
      const double yj = points[j].y;
      // The half-open test counts a vertex lying on the sample row once and never picks a
      // horizontal edge, so yj - yi is never zero here.
      if ((py < yi) != (py < yj)) crossings.push_back(xi + (py - yi) * (xj - xi) / (yj - yi));
    }
    std::sort(crossings.begin(), crossings.end());
    std::uint32_t* row = surface.row(r);
    // Sorted crossings pair up as inside spans, which gives the even-odd rule; an odd leftover
    // crossing is ignored.
    for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) {
      // Pixel x is covered when its centre x + 0.5 lies between the pair: crossings 2.3 and 5.7
      // give from 2 and to 5.
      const double from = std::ceil(crossings[k] - 0.5);
      const double to = std::floor(crossings[k + 1] - 0.5);
      if (to < 0.0 || from > lastColumn || from > to) continue;
      const int x1 = clampedIndex(to, 0, lastColumn);
      for (int x = clampedIndex(from, 0, lastColumn); x <= x1; ++x) row[x] = halfMix(colour, row[x]);
    }
  }
}

void drawThickLine(Surface& surface, float x0, float y0, float x1, float y1, std::uint32_t colour, int width) {
  if (!withinLineLimit(x0) || !withinLineLimit(y0) || !withinLineLimit(x1) || !withinLineLimit(y1)) return;
  if (width <= 0) return;
  // Width 3 gives half 1, a block from x − 1 to x + 1; an even width leans up and left, so width 2
  // covers x − 1 to x.
  const int half = width / 2;
  stepLine(static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)), static_cast<int>(std::lround(x1)),
           static_cast<int>(std::lround(y1)),
           [&surface, colour, width, half](int x, int y) { surface.fillRect(x - half, y - half, width, width, colour); });
}

}  // namespace halvex
