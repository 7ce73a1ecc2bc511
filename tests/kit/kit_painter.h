#pragma once
// A small painter for the kit's pictures: a canvas of palette indices on
// which filled shapes are laid one over another (rectangles, ellipses,
// polygons, vertical ramps). A pixel belongs to a shape when its centre
// (x + 0.5, y + 0.5) lies inside it, so the same shapes give the same
// pixels everywhere.

#include <cstdint>
#include <utility>
#include <vector>

namespace kit {

struct PaintPoint {
  double x = 0.0;
  double y = 0.0;
};

class Canvas {
 public:
  Canvas(int width, int height, std::uint8_t ground);

  int width() const { return width_; }
  int height() const { return height_; }
  std::uint8_t at(int x, int y) const { return pixels_[index(x, y)]; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }

  void set(int x, int y, std::uint8_t colour);  // ignored outside
  void rect(double x, double y, double w, double h, std::uint8_t colour);
  void ellipse(double cx, double cy, double rx, double ry, std::uint8_t colour);
  // A polygon without holes, filled by the even-odd rule.
  void polygon(const std::vector<PaintPoint>& points, std::uint8_t colour);
  // Rows y0 to y1 − 1 in the count entries first, first + 1, …, top to
  // bottom, each taking an equal share.
  void ramp(int y0, int y1, std::uint8_t first, int count);

 private:
  std::size_t index(int x, int y) const;

  int width_;
  int height_;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace kit
