/*
 * Shrinks or enlarges an RGB picture by averaging blocks: sourceSpan picks each target pixel's
 * rows and columns, and the three colour bytes are summed and divided on their own.
 */
#include "engine/game/save_preview.h"

#include <algorithm>

namespace halvex::game {
namespace {

// The source range [first, last) of target index i of n over a source of
// size s; at least one index, never past s.
struct Span {
  std::int64_t first = 0;
  std::int64_t last = 0;
};

Span sourceSpan(std::int64_t i, std::int64_t n, std::int64_t s) {
  // Ten source pixels into four give [0,2), [2,5), [5,7), [7,10); two into four give [0,1), [0,1),
  // [1,2), [1,2), so enlarging repeats pixels.
  const std::int64_t first = i * s / n;
  const std::int64_t last = std::max(first + 1, (i + 1) * s / n);
  return {first, std::min(last, s)};
}

}  // namespace

PreviewImage downscalePreview(const std::vector<std::uint32_t>& pixels, std::int32_t sw, std::int32_t sh,
                              std::int32_t dw, std::int32_t dh) {
  PreviewImage image;
  if (pixels.empty() || sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return image;
  // A pixel vector shorter than sw × sh yields an empty picture as well.
  if (pixels.size() < static_cast<std::uint64_t>(sw) * static_cast<std::uint64_t>(sh)) return image;
  image.width = dw;
  image.height = dh;
  image.pixels.assign(static_cast<std::size_t>(std::int64_t{dw} * dh), 0);
  for (std::int64_t y = 0; y < dh; ++y) {
    const Span rows = sourceSpan(y, dh, sh);
    for (std::int64_t x = 0; x < dw; ++x) {
      const Span columns = sourceSpan(x, dw, sw);
      std::uint64_t red = 0;
      std::uint64_t green = 0;
      std::uint64_t blue = 0;
      std::uint64_t n = 0;
      for (std::int64_t sy = rows.first; sy < rows.last; ++sy) {
        const std::uint32_t* row = pixels.data() + sy * sw;
        for (std::int64_t sx = columns.first; sx < columns.last; ++sx) {
          const std::uint32_t p = row[sx];
          red += (p >> 16) & 0xFFu;
          green += (p >> 8) & 0xFFu;
          blue += p & 0xFFu;
          ++n;
        }
      }
      if (n == 0) continue;
      // Sums are kept per channel in 64 bits; pixels 0x0000FF and 0x000000 average to blue 255 / 2
      // = 127.
      image.pixels[static_cast<std::size_t>(y * dw + x)] =
          static_cast<std::uint32_t>((red / n) << 16 | (green / n) << 8 | (blue / n));
    }
  }
  return image;
}

}  // namespace halvex::game
