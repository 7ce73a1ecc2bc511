/*
 * Builds the launcher's icons from two fixed descriptions of one picture. One is a 16 × 16
 * character grid; the other is a drawing on a 64-unit square: a shield outline made of straight
 * corners and two cubic curves, a rim along it and a letter polygon. launcherIcons rasterises the
 * drawing at the larger sizes by averaging point-in-shape tests over several samples per pixel.
 * launcherIconSvg writes the same constants as SVG paths, so both outputs follow any change to
 * them. The icon list is built on the first call and returned by copy.
 */
#include "common/launcher_icon.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string_view>
#include <vector>

namespace halvex {

namespace {

struct Rgb {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
};

// Shared by the grid, the rasterised drawing and the SVG.
constexpr Rgb kShieldColour = {150, 20, 30};
constexpr Rgb kRimColour = {70, 10, 15};
constexpr Rgb kLetterColour = {255, 255, 255};

// '.' transparent, 'r' the shield, 'd' its rim, 'w' the letter.
constexpr std::array<std::string_view, 16> kPicture = {
    "................",
    ".dddddddddddddd.",
    ".drrrrrrrrrrrrd.",
    ".drrwwrrrrwwrrd.",
    ".drrwwrrrwwrrrd.",
    ".drrwwrrwwrrrrd.",
    ".drrwwrwwrrrrrd.",
    ".drrwwwwrrrrrrd.",
    ".drrwwwwrrrrrrd.",
    ".drrwwrwwrrrrrd.",
    "..drwwrrwwrrrd..",
    "..drwwrrrwwrrd..",
    "...drrrrrrrrd...",
    "....drrrrrrd....",
    ".....drrrrd.....",
    "......dddd......",
};

// The drawing on its 64-unit square: the shield, a straight edge from the
// top left round to the right, then two curves down to its point and back
// up; its rim 4 units wide along the outline; the letter, a polygon.
struct Point {
  double x = 0.0;
  double y = 0.0;
};

struct Cubic {
  Point control1;
  Point control2;
  Point end;
};

// The straight part of the outline, from the top left corner across and down the right side; the
// curves carry on from its last point.
constexpr Point kShieldEdge[] = {{6, 4}, {58, 4}, {58, 34}};
// Each curve starts where the one before it ended. The first runs from (58, 34) down to the point
// at (32, 61), the second back up to (6, 34), so closing the outline to (6, 4) forms the left
// edge.
constexpr Cubic kShieldCurves[] = {{{58, 47}, {46, 55}, {32, 61}}, {{18, 55}, {6, 47}, {6, 34}}};
// Full rim width; the rasteriser takes half of it on each side of the outline, as an SVG stroke
// does.
constexpr double kRimWidth = 4.0;

// The letter's corners in order, closed back to the first; most steps are horizontal or vertical,
// so svgPath writes them as H or V.
constexpr Point kLetter[] = {{18, 13},   {26, 13}, {26, 29},     {38, 13}, {47.5, 13}, {34.5, 30},
                             {48, 49},   {38.5, 49}, {28.5, 34.5}, {26, 37.5}, {26, 49},  {18, 49}};

// Bernstein form of a cubic Bézier starting at a: t = 0 gives a, t = 1 gives curve.end.
Point cubicAt(const Point& a, const Cubic& curve, double t) {
  const Point& b = curve.control1;
  const Point& c = curve.control2;
  const Point& d = curve.end;
  const double s = 1.0 - t;
  return {s * s * s * a.x + 3 * s * s * t * b.x + 3 * s * t * t * c.x + t * t * t * d.x,
          s * s * s * a.y + 3 * s * s * t * b.y + 3 * s * t * t * c.y + t * t * t * d.y};
}

// The shield's outline with its curves flattened.
std::vector<Point> shieldOutline() {
  std::vector<Point> outline(std::begin(kShieldEdge), std::end(kShieldEdge));
  constexpr int kSteps = 24;
  for (const Cubic& curve : kShieldCurves) {
    const Point start = outline.back();
    // The start point is already in the outline, so t runs from 1/24 to 1 and each curve adds 24
    // points: 3 + 48 points in all, ending at (6, 34).
    for (int i = 1; i <= kSteps; ++i) outline.push_back(cubicAt(start, curve, i / double(kSteps)));
  }
  return outline;
}

template <typename Points>
bool inside(const Points& polygon, const Point& p) {
  bool in = false;
  const std::size_t n = std::size(polygon);
  // Even-odd ray casting: each edge that crosses the horizontal ray to the right of p flips the
  // result, and j trails i so that the last edge closes the polygon. The first test skips
  // horizontal edges, which keeps b.y − a.y from being zero in the division.
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    const Point& a = polygon[i];
    const Point& b = polygon[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

// Whether the point lies within the distance of the outline.
bool nearOutline(const std::vector<Point>& outline, const Point& p, double distance) {
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const Point& a = outline[i];
    // The modulo adds the closing segment from (6, 34) back to (6, 4).
    const Point& b = outline[(i + 1) % outline.size()];
    // A bounding box widened by the distance rejects most segments before any arithmetic.
    if (p.x < std::min(a.x, b.x) - distance || p.x > std::max(a.x, b.x) + distance ||
        p.y < std::min(a.y, b.y) - distance || p.y > std::max(a.y, b.y) + distance) {
      continue;
    }
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    // t is p's projection onto the segment, clamped so the nearest point stays between a and b. No
    // two consecutive outline points coincide, so the denominator is never zero.
    const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    if (std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy) <= distance) return true;
  }
  return false;
}

// The drawing at size × size pixels, 4 × 4 samples a pixel.
krv::platform::IconPicture drawnIcon(int size) {
  constexpr int kSamples = 4;
  const std::vector<Point> outline = shieldOutline();
  krv::platform::IconPicture icon;
  icon.width = size;
  icon.height = size;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      std::array<int, 3> sum{0, 0, 0};
      int covered = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          // Sample centres sit at (s + 0.5) / 4 of a pixel and are scaled into the 64-unit square;
          // at size 32 one pixel spans 2 units.
          const Point p{(x + (sx + 0.5) / kSamples) * 64.0 / size, (y + (sy + 0.5) / kSamples) * 64.0 / size};
          std::array<int, 3> rgb{};
          // The order sets precedence: the letter over the rim, the rim over the shield's face. A
          // sample outside all three adds nothing.
          if (inside(kLetter, p)) {
            rgb = {kLetterColour.r, kLetterColour.g, kLetterColour.b};
          } else if (nearOutline(outline, p, kRimWidth / 2)) {
            rgb = {kRimColour.r, kRimColour.g, kRimColour.b};
          } else if (inside(outline, p)) {
            rgb = {kShieldColour.r, kShieldColour.g, kShieldColour.b};
          } else {
            continue;
          }
          for (int c = 0; c < 3; ++c) sum[c] += rgb[c];
          ++covered;
        }
      }
      // Colour is the mean of the covered samples only, so edge pixels keep their colour and fade
      // through alpha: 8 of 16 samples covered gives alpha 8 × 255 / 16 = 127.
      for (int c = 0; c < 3; ++c) icon.rgba.push_back(static_cast<std::uint8_t>(covered > 0 ? sum[c] / covered : 0));
      icon.rgba.push_back(static_cast<std::uint8_t>(covered * 255 / (kSamples * kSamples)));
    }
  }
  return icon;
}

std::array<std::uint8_t, 4> opaque(const Rgb& colour) { return {colour.r, colour.g, colour.b, 255}; }

// The 16 × 16 picture, drawn pixel by pixel to stay sharp.
krv::platform::IconPicture smallIcon() {
  krv::platform::IconPicture icon;
  icon.width = 16;
  icon.height = 16;
  // Rows run top to bottom and characters left to right, giving 16 × 16 × 4 bytes. Any character
  // other than r, d or w stays fully transparent.
  for (const std::string_view row : kPicture) {
    for (const char c : row) {
      std::array<std::uint8_t, 4> rgba{0, 0, 0, 0};
      if (c == 'r') rgba = opaque(kShieldColour);
      if (c == 'd') rgba = opaque(kRimColour);
      if (c == 'w') rgba = opaque(kLetterColour);
      icon.rgba.insert(icon.rgba.end(), rgba.begin(), rgba.end());
    }
  }
  return icon;
}

std::string svgNumber(double value) {
  char text[32];
  // %g drops trailing zeros, so 6 prints as "6" and 47.5 as "47.5".
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

std::string svgColour(const Rgb& colour) {
  char text[8];
  // Eight bytes hold '#', six hex digits and the terminator.
  std::snprintf(text, sizeof text, "#%02x%02x%02x", colour.r, colour.g, colour.b);
  return text;
}

std::string svgPoint(const Point& point) { return svgNumber(point.x) + " " + svgNumber(point.y); }

// A closed path: the corners, each as H, V or L from the one before, then
// the curves.
std::string svgPath(std::span<const Point> corners, std::span<const Cubic> curves) {
  // corners must not be empty. Exact comparisons below work because the points are literal
  // constants.
  std::string path = "M" + svgPoint(corners[0]);
  for (std::size_t i = 1; i < corners.size(); ++i) {
    const Point& from = corners[i - 1];
    const Point& to = corners[i];
    if (to.y == from.y) {
      path += "H" + svgNumber(to.x);
    } else if (to.x == from.x) {
      path += "V" + svgNumber(to.y);
    } else {
      path += "L" + svgPoint(to);
    }
  }
  // Curves are written as absolute C commands that continue from the last corner.
  for (const Cubic& curve : curves) {
    path += "C" + svgPoint(curve.control1) + " " + svgPoint(curve.control2) + " " + svgPoint(curve.end);
  }
  return path + "Z";
}

}  // namespace

std::vector<krv::platform::IconPicture> launcherIcons() {
  static const std::vector<krv::platform::IconPicture> icons = [] {
    std::vector<krv::platform::IconPicture> drawn = {smallIcon()};
    for (const int size : {32, 48, 64, 128}) drawn.push_back(drawnIcon(size));
    return drawn;
  }();
  return icons;
}

// Both paths use the 64-unit viewBox, shown at 256 pixels. The rim is the shield path's stroke,
// centred on the outline like nearOutline's half-width test.
std::string launcherIconSvg() {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 64 64\">\n"
         "  <path d=\"" +
         svgPath(kShieldEdge, kShieldCurves) + "\" fill=\"" + svgColour(kShieldColour) + "\" stroke=\"" +
         svgColour(kRimColour) + "\" stroke-width=\"" + svgNumber(kRimWidth) +
         "\" stroke-linejoin=\"round\"/>\n"
         "  <path d=\"" +
         svgPath(kLetter, {}) + "\" fill=\"" + svgColour(kLetterColour) + "\"/>\n</svg>\n";
}

}  // namespace halvex
