/*
 * Builds the status screen's backdrop in two stateless drawing passes. greyOut rewrites every
 * pixel of the surface in place through a lookup table built once per call. drawRoundedFrame fills
 * the four straight sides and then plots the corner arcs point by point through a clipping helper.
 */
#include "engine/ui/hud/status_frame.h"

#include <array>

namespace halvex {

namespace {

constexpr int kShades = 15;
constexpr int kMaxSum = 3 * 255;
constexpr int kRadius = 6;

// Drops points that fall off the surface, so the corner arcs of a frame that is partly off-screen
// are clipped pixel by pixel. The coordinates are long long, so corner offsets cannot wrap before
// the check.
void plot(Surface& surface, long long x, long long y, std::uint32_t colour) {
  if (x < 0 || y < 0 || x >= surface.width() || y >= surface.height()) return;
  surface.row(static_cast<int>(y))[x] = colour;
}

}  // namespace

void greyOut(Surface& surface, const Palette& palette, int brightness) {
  // One colour per possible sum, worked out once for the frame.
  std::array<std::uint32_t, kMaxSum + 1> shade{};
  const long long b = brightness;
  for (int m = 0; m <= kMaxSum; ++m) {
    // Example with b = 300: a sum of 0 gives 0 × 15 / 301 + 1 = 1, a sum of 299 gives 4485 / 301 +
    // 1 = 15, and any sum from 300 up gives 15. With b at 0 or below, every sum takes 15 and
    // nothing is divided.
    const long long index = m < b ? m * kShades / (b + 1) + 1 : kShades;
    shade[static_cast<std::size_t>(m)] = palette.colour(static_cast<std::uint8_t>(index));
  }
  std::uint32_t* pixel = surface.pixels();
  const std::size_t count = static_cast<std::size_t>(surface.width()) * static_cast<std::size_t>(surface.height());
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t p = pixel[i];
    // The index is the sum of the three low bytes, at most 765, so it always lies inside the
    // 766-entry table; the top byte is ignored.
    pixel[i] = shade[((p >> 16) & 0xFFu) + ((p >> 8) & 0xFFu) + (p & 0xFFu)];
  }
}

void drawRoundedFrame(Surface& surface, const Rect& rect, std::uint32_t colour) {
  const long long x = rect.x;
  const long long y = rect.y;
  const long long right = x + rect.w - 1;
  const long long bottom = y + rect.h - 1;
  const int across = clampToInt(static_cast<long long>(rect.w) - 2 * kRadius);
  const int down = clampToInt(static_cast<long long>(rect.h) - 2 * kRadius);
  surface.fillRect(clampToInt(x + kRadius), rect.y, across, 1, colour);
  surface.fillRect(clampToInt(x + kRadius), clampToInt(bottom), across, 1, colour);
  surface.fillRect(rect.x, clampToInt(y + kRadius), 1, down, colour);
  surface.fillRect(clampToInt(right), clampToInt(y + kRadius), 1, down, colour);

  const long long left = x + kRadius;
  const long long top = y + kRadius;
  const long long farX = right - kRadius;
  const long long farY = bottom - kRadius;
  int j = 0;
  int i = kRadius;
  // Midpoint decision term: j advances every pass and i drops when the term is not negative. Each
  // (j, i) is also mirrored as (i, j) around all four corner centres, so one octant of steps
  // covers every arc.
  int decision = 1 - kRadius;
  while (i >= j) {
    for (const auto [dx, dy] : {std::array<int, 2>{j, i}, std::array<int, 2>{i, j}}) {
      plot(surface, left - dx, top - dy, colour);
      plot(surface, farX + dx, top - dy, colour);
      plot(surface, left - dx, farY + dy, colour);
      plot(surface, farX + dx, farY + dy, colour);
    }
    if (decision < 0) {
      decision += 2 * j + 3;
    } else {
      decision += 2 * j - 2 * i + 5;
      --i;
    }
    ++j;
  }
}

}  // namespace halvex
