#include "common/launcher_icon.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <vector>

namespace halvex {

namespace {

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

// The drawing of launcherIconSvg on its 64-unit square: the shield's
// outline (its two curves flattened), its rim 4 units wide along the
// outline, and the letter.
struct Point {
  double x = 0.0;
  double y = 0.0;
};

Point cubicAt(const Point& a, const Point& b, const Point& c, const Point& d, double t) {
  const double s = 1.0 - t;
  return {s * s * s * a.x + 3 * s * s * t * b.x + 3 * s * t * t * c.x + t * t * t * d.x,
          s * s * s * a.y + 3 * s * s * t * b.y + 3 * s * t * t * c.y + t * t * t * d.y};
}

std::vector<Point> shieldOutline() {
  std::vector<Point> outline = {{6, 4}, {58, 4}, {58, 34}};
  constexpr int kSteps = 24;
  for (int i = 1; i <= kSteps; ++i) outline.push_back(cubicAt({58, 34}, {58, 47}, {46, 55}, {32, 61}, i / double(kSteps)));
  for (int i = 1; i <= kSteps; ++i) outline.push_back(cubicAt({32, 61}, {18, 55}, {6, 47}, {6, 34}, i / double(kSteps)));
  return outline;
}

constexpr Point kLetter[] = {{18, 13},   {26, 13}, {26, 29},     {38, 13}, {47.5, 13}, {34.5, 30},
                             {48, 49},   {38.5, 49}, {28.5, 34.5}, {26, 37.5}, {26, 49},  {18, 49}};

template <typename Points>
bool inside(const Points& polygon, const Point& p) {
  bool in = false;
  const std::size_t n = std::size(polygon);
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
    const Point& b = outline[(i + 1) % outline.size()];
    if (p.x < std::min(a.x, b.x) - distance || p.x > std::max(a.x, b.x) + distance ||
        p.y < std::min(a.y, b.y) - distance || p.y > std::max(a.y, b.y) + distance) {
      continue;
    }
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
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
          const Point p{(x + (sx + 0.5) / kSamples) * 64.0 / size, (y + (sy + 0.5) / kSamples) * 64.0 / size};
          std::array<int, 3> rgb{};
          if (inside(kLetter, p)) {
            rgb = {255, 255, 255};
          } else if (nearOutline(outline, p, 2.0)) {
            rgb = {70, 10, 15};
          } else if (inside(outline, p)) {
            rgb = {150, 20, 30};
          } else {
            continue;
          }
          for (int c = 0; c < 3; ++c) sum[c] += rgb[c];
          ++covered;
        }
      }
      for (int c = 0; c < 3; ++c) icon.rgba.push_back(static_cast<std::uint8_t>(covered > 0 ? sum[c] / covered : 0));
      icon.rgba.push_back(static_cast<std::uint8_t>(covered * 255 / (kSamples * kSamples)));
    }
  }
  return icon;
}

// The 16 × 16 picture, drawn pixel by pixel to stay sharp.
krv::platform::IconPicture smallIcon() {
  krv::platform::IconPicture icon;
  icon.width = 16;
  icon.height = 16;
  for (const std::string_view row : kPicture) {
    for (const char c : row) {
      std::array<std::uint8_t, 4> rgba{0, 0, 0, 0};
      if (c == 'r') rgba = {150, 20, 30, 255};
      if (c == 'd') rgba = {70, 10, 15, 255};
      if (c == 'w') rgba = {255, 255, 255, 255};
      icon.rgba.insert(icon.rgba.end(), rgba.begin(), rgba.end());
    }
  }
  return icon;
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

std::string launcherIconSvg() {
  // The picture's colours; the shield, its rim and the letter on a 64-unit
  // square.
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 64 64\">\n"
         "  <path d=\"M6 4H58V34C58 47 46 55 32 61C18 55 6 47 6 34Z\" fill=\"#96141e\" stroke=\"#460a0f\" "
         "stroke-width=\"4\" stroke-linejoin=\"round\"/>\n"
         "  <path d=\"M18 13H26V29L38 13H47.5L34.5 30L48 49H38.5L28.5 34.5L26 37.5V49H18Z\" fill=\"#ffffff\"/>\n"
         "</svg>\n";
}

}  // namespace halvex
