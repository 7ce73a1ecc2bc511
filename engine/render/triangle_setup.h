#pragma once
// The set-up of one projected triangle for the fill (triangle_list.h):
// its area, winding, box of samples and edge values. Inline, so that a
// rasteriser drawing a triangle at once keeps the set-up in registers.

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>

#include "engine/render/raster_lanes.h"
#include "engine/render/triangle_list.h"

namespace halvex::raster {

inline constexpr float kFlatArea = 0.000001f;

// A sample is on the covered side of an edge when its value is > 0, or 0
// and the edge owns the boundary: e ≥ threshold with threshold 0 for an
// owning edge and the smallest positive float (bit pattern 1; no float lies
// strictly between 0 and it) otherwise. Not a number covers nothing. The
// edge from P to Q owns samples lying exactly on it when it runs upwards,
// or horizontally to the right (the top-left rule for a triangle that runs
// clockwise on the screen). Lane 3 always covers.
inline Lanes coverThresholds(Lanes dx, Lanes dy) {
  const LaneMask owns = (dy < 0.0f) | ((dy == 0.0f) & (dx > 0.0f));
  LaneMask bits = ~owns & 1;
  bits[3] = 0;
  return std::bit_cast<Lanes>(bits);
}

// The floors and ceilings below avoid the library's floor and ceil (calls
// on the baseline instruction set): a conversion to int truncates towards
// zero, which is the floor for positive values, and every clamp is decided
// on the float first, so the conversion is always defined and not a number
// lands on the clamp's side stated.

// max(0, floor(v)) as an int; 0 for not a number.
inline int firstCell(float v) {
  if (!(v >= 1.0f)) return 0;
  return v < 2147483520.0f ? static_cast<int>(v) : INT_MAX;
}

// min(limit, ceil(v)) as an int; limit for not a number, -1 (an empty
// range) for v ≤ −1.
inline int lastCell(float v, int limit) {
  if (!(v <= static_cast<float>(limit - 1))) return limit;
  if (!(v > -1.0f)) return -1;
  const int t = static_cast<int>(v);
  return static_cast<float>(t) < v ? t + 1 : t;
}

// Sets t up for the triangle on a surface of that size; false, t partly
// set, when nothing is drawn: the corners lie on one line (an area of
// 0.000001 or less, or not a finite one: the projection overflowed) or the
// box misses the surface. Both windings are drawn: with a negative area B
// and C change places.
inline bool setUpTriangle(const ScreenVertex& a, const ScreenVertex& b0, const ScreenVertex& c0, TriangleShade shade,
                          int width, int height, SetUpTriangle& t) {
  float area = (c0.sy - a.sy) * (b0.sx - a.sx) - (b0.sy - a.sy) * (c0.sx - a.sx);
  if (!(std::fabs(area) > kFlatArea) || !std::isfinite(area)) return false;
  const bool swapped = area < 0.0f;
  const ScreenVertex& b = swapped ? c0 : b0;
  const ScreenVertex& c = swapped ? b0 : c0;
  area = std::fabs(area);

  t.x0 = firstCell(std::min(a.sx, std::min(b.sx, c.sx)));
  t.x1 = lastCell(std::max(a.sx, std::max(b.sx, c.sx)), width - 1);
  t.y0 = firstCell(std::min(a.sy, std::min(b.sy, c.sy)));
  t.y1 = lastCell(std::max(a.sy, std::max(b.sy, c.sy)), height - 1);
  if (t.x0 > t.x1 || t.y0 > t.y1) return false;

  // Lane k holds the edge from P to Q opposite corner k: B→C (weight of
  // A), C→A (of B), A→B (of C). Its value at the sample (px, py) is
  // (py − P.sy)(Q.sx − P.sx) − (px − P.sx)(Q.sy − P.sy), set up at the
  // row's first column and stepped per column by P.sy − Q.sy.
  const Lanes fromX{b.sx, c.sx, a.sx, 0.0f};
  const Lanes fromY{b.sy, c.sy, a.sy, 0.0f};
  const Lanes toX{c.sx, a.sx, b.sx, 0.0f};
  const Lanes toY{c.sy, a.sy, b.sy, 0.0f};
  const Lanes spanX = toX - fromX;
  const Lanes spanY = toY - fromY;
  t.fromY = store(fromY);
  t.spanX = store(spanX);
  t.offset = store((splat(static_cast<float>(t.x0) + 0.5f) - fromX) * spanY);
  t.step = store(fromY - toY);
  t.threshold = store(coverThresholds(spanX, spanY));
  t.termsA = {a.w, a.uw, a.vw, 0.0f};
  t.termsB = {b.w, b.uw, b.vw, 0.0f};
  t.termsC = {c.w, c.uw, c.vw, 0.0f};
  t.inverseArea = 1.0f / area;
  t.shade = shade;
  return true;
}

}  // namespace halvex::raster
