/*
 * Paints filled shapes into a row-major buffer of palette indices, and each call overwrites what
 * lies beneath it. rect, ellipse and polygon test pixel centres and touch only pixels inside the
 * canvas, so a shape partly outside is cut off. at and index check no bounds.
 */
#include "tests/kit/kit_painter.h"

#include <algorithm>
#include <cmath>

namespace kit {

Canvas::Canvas(int width, int height, std::uint8_t ground)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), ground) {}

std::size_t Canvas::index(int x, int y) const {
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
}

void Canvas::set(int x, int y, std::uint8_t colour) {
  if (x >= 0 && y >= 0 && x < width_ && y < height_) pixels_[index(x, y)] = colour;
}

void Canvas::rect(double x, double y, double w, double h, std::uint8_t colour) {
  // ceil(v − 0.5) gives the first pixel whose centre is at or past v: x = 2.5 gives pixel 2, x =
  // 2.6 gives pixel 3.
  const int x0 = std::max(0, static_cast<int>(std::ceil(x - 0.5)));
  const int y0 = std::max(0, static_cast<int>(std::ceil(y - 0.5)));
  // The end is exclusive. With x = 2.5 and w = 3, ceil(5.0) = 5, so pixels 2 to 4 are filled,
  // whose centres lie in [2.5, 5.5).
  const int x1 = std::min(width_, static_cast<int>(std::ceil(x + w - 0.5)));
  const int y1 = std::min(height_, static_cast<int>(std::ceil(y + h - 0.5)));
  for (int py = y0; py < y1; ++py) {
    for (int px = x0; px < x1; ++px) pixels_[index(px, py)] = colour;
  }
}

void Canvas::ellipse(double cx, double cy, double rx, double ry, std::uint8_t colour) {
  // A zero or negative radius draws nothing.
  if (rx <= 0.0 || ry <= 0.0) return;
  for (int py = 0; py < height_; ++py) {
    const double dy = (py + 0.5 - cy) / ry;
    // Skips rows whose centre lies beyond the vertical radius before the column loop runs.
    if (dy * dy > 1.0) continue;
    for (int px = 0; px < width_; ++px) {
      const double dx = (px + 0.5 - cx) / rx;
      if (dx * dx + dy * dy <= 1.0) pixels_[index(px, py)] = colour;
    }
  }
}

void Canvas::polygon(const std::vector<PaintPoint>& points, std::uint8_t colour) {
  const std::size_t n = points.size();
  if (n < 3) return;
  for (int py = 0; py < height_; ++py) {
    const double y = py + 0.5;
    std::vector<double> crossings;
    for (std::size_t i = 0; i < n; ++i) {
      const PaintPoint& a = points[i];
      const PaintPoint& b = points[(i + 1) % n];
      // An edge counts only when its ends lie on opposite sides of the centre line. Horizontal
      // edges are skipped, and the <= test counts a vertex on the line only once.
      if ((a.y <= y) == (b.y <= y)) continue;
      // Gives the x where the edge crosses the centre line. a.y and b.y differ here, so the
      // division is never by zero.
      crossings.push_back(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y));
    }
    std::sort(crossings.begin(), crossings.end());
    // The sorted crossings pair into spans inside the polygon. A lone last crossing is left out.
    for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) {
      const int x0 = std::max(0, static_cast<int>(std::ceil(crossings[k] - 0.5)));
      const int x1 = std::min(width_, static_cast<int>(std::ceil(crossings[k + 1] - 0.5)));
      for (int px = x0; px < x1; ++px) pixels_[index(px, py)] = colour;
    }
  }
}

void Canvas::ramp(int y0, int y1, std::uint8_t first, int count) {
  const int rows = y1 - y0;
  if (rows <= 0 || count <= 0) return;
  // Rows outside the canvas are skipped, but the step still counts from y0, so a ramp cut at the
  // top keeps its colours.
  for (int py = std::max(0, y0); py < std::min(height_, y1); ++py) {
    // For y0 = 0, y1 = 10 and count 4: rows 0–2 take first, 3–4 first + 1, 5–7 first + 2 and 8–9
    // first + 3.
    const int step = (py - y0) * count / rows;
    const auto colour = static_cast<std::uint8_t>(first + step);
    for (int px = 0; px < width_; ++px) pixels_[index(px, py)] = colour;
  }
}

}  // namespace kit
