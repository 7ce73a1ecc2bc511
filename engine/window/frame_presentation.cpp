/*
 * Scales a game frame into a window's client area and fills the rest of it. presentRect picks the
 * picture rectangle; presentFrame sizes the client buffer, fills the border blocks around the
 * visible part of the picture with black or with a blurred copy from downscaleFrame, then
 * stretches the frame into the picture by nearest pixel. NearestStep does the index stepping along
 * one axis for both the frame and the blurred border, and stretchBlock copies a finished row when
 * the next destination row samples the same source row. The border buffer is scratch owned by the
 * caller, so it can be reused from frame to frame.
 */
#include "engine/window/frame_presentation.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace halvex {

namespace {

// The blur grid has a fixed cell count whatever the frame size; the 8.8 fixed point of
// downscaleFrame scales by these counts.
constexpr int kGridColumns = 32;
constexpr int kGridRows = 24;

std::int64_t clamp64(std::int64_t v, std::int64_t lo, std::int64_t hi) { return std::max(lo, std::min(v, hi)); }

Rect centred(std::int64_t w, std::int64_t h, int cw, int ch) {
  // Example: 640 × 480 in an 800 × 600 client gives (80, 60, 640, 480); a picture larger than the
  // client gets a negative x or y.
  return {static_cast<int>((cw - w) / 2), static_cast<int>((ch - h) / 2), static_cast<int>(w), static_cast<int>(h)};
}

// Nearest-pixel stepping along one axis: destination index d of a run of
// `length` pixels samples source index ((2d + 1) × sourceLength) / (2 ×
// length), the source pixel under the destination pixel's centre. Kept as
// quotient and remainder so that each step is two additions.
class NearestStep {
 public:
  // length must be positive, as it forms the denominator; the callers pass a non-empty target side
  // or an output width of at least 1.
  NearestStep(std::int64_t first, std::int64_t sourceLength, std::int64_t length)
      : denominator_(2 * length),
        stepQuotient_(2 * sourceLength / denominator_),
        stepRemainder_(2 * sourceLength % denominator_) {
    // Example: source 320 onto 640 from 0: numerator 320, denominator 1280, index 0 remainder 320;
    // each step adds 0 and 640, so the indices run 0, 0, 1, 1, … and each source pixel is used
    // twice.
    const std::int64_t numerator = (2 * first + 1) * sourceLength;
    index_ = numerator / denominator_;
    remainder_ = numerator % denominator_;
  }

  std::int64_t index() const { return index_; }

  void next() {
    // The whole and fractional parts of the step are added separately; the remainder is kept below
    // the denominator, so the index matches the closed formula at every step.
    index_ += stepQuotient_;
    remainder_ += stepRemainder_;
    if (remainder_ >= denominator_) {
      remainder_ -= denominator_;
      ++index_;
    }
  }

 private:
  std::int64_t denominator_;
  std::int64_t stepQuotient_;
  std::int64_t stepRemainder_;
  std::int64_t index_ = 0;
  std::int64_t remainder_ = 0;
};

// One image stretched onto a rectangle of the client area.
struct Stretch {
  const std::uint32_t* pixels;
  int width;
  int height;
  Rect to;  // not empty
};

// Fills client columns [x0, x1) of the rows [y0, y1), all inside `to`.
void stretchBlock(const Stretch& s, std::uint32_t* client, int clientWidth, int x0, int x1, int y0, int y1) {
  // Empty ranges come from forEachBorderBlock when the picture touches a client edge.
  if (x0 >= x1 || y0 >= y1) return;
  const std::size_t stride = static_cast<std::size_t>(clientWidth);
  // The stepper starts at y0's offset inside the target, so a block that begins partway into the
  // picture samples the same rows as a full pass would.
  NearestStep row(y0 - static_cast<std::int64_t>(s.to.y), s.height, s.to.h);
  const std::uint32_t* previous = nullptr;
  std::int64_t previousIndex = -1;
  for (int y = y0; y < y1; ++y, row.next()) {
    std::uint32_t* out = client + static_cast<std::size_t>(y) * stride;
    // previousIndex starts at −1, which no row index equals, so the first row always samples;
    // later rows that repeat a source row, as in enlargement, copy the row above.
    if (row.index() == previousIndex) {
      std::copy(previous + x0, previous + x1, out + x0);
    } else {
      const std::uint32_t* in = s.pixels + static_cast<std::size_t>(row.index()) * static_cast<std::size_t>(s.width);
      // At equal width a row is a straight copy, shifted from client columns to source columns.
      if (s.to.w == s.width) {
        std::copy(in + (x0 - s.to.x), in + (x1 - s.to.x), out + x0);
      } else {
        // The column stepper is restarted for each sampled row at x0's offset inside the target.
        NearestStep column(x0 - static_cast<std::int64_t>(s.to.x), s.width, s.to.w);
        for (int x = x0; x < x1; ++x, column.next()) out[x] = in[column.index()];
      }
    }
    previous = out;
    previousIndex = row.index();
  }
}

void fillBlock(std::uint32_t* client, int clientWidth, int x0, int x1, int y0, int y1) {
  // Only the column range is checked; an empty row range just skips the loop.
  if (x0 >= x1) return;
  for (int y = y0; y < y1; ++y) {
    std::uint32_t* out = client + static_cast<std::size_t>(y) * static_cast<std::size_t>(clientWidth);
    std::fill(out + x0, out + x1, 0u);
  }
}

// Calls block(x0, x1, y0, y1) for the parts of the client area outside the
// visible picture [px0, px1) × [py0, py1).
template <typename Block>
void forEachBorderBlock(int clientWidth, int clientHeight, int px0, int px1, int py0, int py1, Block block) {
  // Top band, left and right of the picture, bottom band: the blocks do not overlap and together
  // cover the client area outside the picture. With an all-zero picture the first three are empty
  // and the last is the whole area.
  block(0, clientWidth, 0, py0);
  block(0, px0, py0, py1);
  block(px1, clientWidth, py0, py1);
  block(0, clientWidth, py1, clientHeight);
}

}  // namespace

Rect presentRect(int frameWidth, int frameHeight, int clientWidth, int clientHeight, bool integerScaling) {
  const int w = frameWidth, h = frameHeight, cw = clientWidth, ch = clientHeight;
  if (w <= 0 || h <= 0 || cw <= 0 || ch <= 0) return {};
  // s is the largest real scale at which the frame fits both axes.
  const double s = std::min(static_cast<double>(cw) / w, static_cast<double>(ch) / h);
  // m is s rounded to nearest and f is s rounded down; rounding up is kept only when the overflow
  // stays within 10 % on both axes. Example: 320 × 200 in 1180 × 800 gives s = 3.6875 and m = 4;
  // 1298 ≥ 1280 and 880 ≥ 800, so factor 4 gives 1280 × 800 at (−50, 0). In 1152 × 800, s = 3.6
  // and 1267.2 < 1280, so factor 3.
  if (integerScaling && s >= 1.0) {
    double m = std::floor(s + 0.5);
    const double f = std::floor(s);
    const bool overflowFits = cw * 1.1 >= w * m && ch * 1.1 >= h * m;
    if (!(m > f && overflowFits)) m = f;
    const auto k = static_cast<std::int64_t>(m);
    // A factor below three quarters of s is refused and falls through to the aspect fit; for
    // example s = 1.9 left with factor 1 gives 1 < 1.425.
    if (k > 0 && !(s * 0.75 > static_cast<double>(k))) return centred(k * w, k * h, cw, ch);
  }
  // Aspect ratios are compared by cross-multiplying in 64 bits; h × cw > w × ch means the client
  // is wider, so the height fills and the width is rounded. Example: 320 × 200 in 1000 × 500:
  // 200000 > 160000, width (160000 + 100) / 200 = 800, picture (100, 0, 800, 500).
  const std::int64_t hcw = static_cast<std::int64_t>(h) * cw;
  const std::int64_t wch = static_cast<std::int64_t>(w) * ch;
  if (hcw > wch) return centred((wch + h / 2) / h, ch, cw, ch);
  return centred(cw, (hcw + w / 2) / w, cw, ch);
}

void downscaleFrame(const std::uint32_t* pixels, int frameWidth, int frameHeight, int outWidth, int outHeight,
                    std::vector<std::uint32_t>& out) {
  const bool hasOut = outWidth >= 1 && outHeight >= 1;
  // The output is sized before the frame is checked, so a null or empty frame still leaves it at
  // outWidth × outHeight, with no pixel written.
  out.resize(hasOut ? static_cast<std::size_t>(outWidth) * static_cast<std::size_t>(outHeight) : 0);
  if (pixels == nullptr || frameWidth < 1 || frameHeight < 1 || !hasOut) return;
  const std::int64_t w = frameWidth, h = frameHeight;

  // The grid: per cell and channel the average, darkened to 90/256.
  std::array<std::array<std::uint32_t, 3>, kGridColumns * kGridRows> grid{};
  std::array<std::array<std::uint64_t, 3>, kGridColumns> sums{};
  std::array<std::int64_t, kGridColumns> columnStart{};
  std::array<std::int64_t, kGridColumns> columnEnd{};
  for (int gx = 0; gx < kGridColumns; ++gx) {
    // Each column spans at least one pixel and ends inside the frame, so a frame narrower than 32
    // repeats pixels over neighbouring columns; for w = 20, columns 0 and 1 both take [0, 1) and
    // column 2 takes [1, 2).
    columnStart[gx] = gx * w / kGridColumns;
    columnEnd[gx] = std::min(std::max((gx + 1) * w / kGridColumns, columnStart[gx] + 1), w);
  }
  for (int gy = 0; gy < kGridRows; ++gy) {
    const std::int64_t y0 = gy * h / kGridRows;
    const std::int64_t y1 = std::min(std::max((gy + 1) * h / kGridRows, y0 + 1), h);
    // sums holds only the cells of the current grid row, so it starts at zero for each one.
    sums = {};
    for (std::int64_t y = y0; y < y1; ++y) {
      const std::uint32_t* row = pixels + static_cast<std::size_t>(y * w);
      for (int gx = 0; gx < kGridColumns; ++gx) {
        // Red and blue summed side by side in one word: 256 pixels of 255
        // still fit the 16 bits of blue.
        for (std::int64_t x = columnStart[gx]; x < columnEnd[gx];) {
          // At most 256 pixels go into one partial sum: blue reaches 256 × 255 = 65280, below the
          // 65536 that would carry into red.
          const std::int64_t end = std::min(columnEnd[gx], x + 256);
          std::uint32_t redBlue = 0, green = 0;
          for (; x < end; ++x) {
            redBlue += row[x] & 0x00FF00FFu;
            green += row[x] & 0x0000FF00u;
          }
          // Red is the upper half of the packed word, blue the lower; green keeps its 8-bit shift
          // until here.
          sums[gx][0] += redBlue >> 16;
          sums[gx][1] += green >> 8;
          sums[gx][2] += redBlue & 0xFFFFu;
        }
      }
    }
    for (int gx = 0; gx < kGridColumns; ++gx) {
      const std::int64_t count = (columnEnd[gx] - columnStart[gx]) * (y1 - y0);
      for (int c = 0; c < 3; ++c) {
        // The average is taken first, then scaled by 90/256, both rounding down; an average of 200
        // gives 70.
        grid[gy * kGridColumns + gx][c] =
            count > 0 ? static_cast<std::uint32_t>(sums[gx][c] / static_cast<std::uint64_t>(count) * 90 / 256) : 0;
      }
    }
  }

  // Bilinear enlargement in 8.8 fixed point. The vertical blend of the two
  // grid rows is done once per output row (exact: no rounding happens
  // before the final shift).
  std::array<std::array<std::uint32_t, 3>, kGridColumns> blended{};
  for (int j = 0; j < outHeight; ++j) {
    // The centre of output row j in grid units × 256, moved back half a cell so that whole values
    // sit on cell centres. Example with outHeight 48: j = 0 gives 64, clamped to v = 0 (row 0
    // alone); j = 1 gives 192, v = 64, so row 0 weighted 3/4 and row 1 weighted 1/4.
    const std::int64_t centre = (2 * static_cast<std::int64_t>(j) + 1) * (kGridRows * 256) / (2 * std::int64_t{outHeight});
    const std::int64_t v = std::max<std::int64_t>(centre - 128, 0);
    int gy = static_cast<int>(v >> 8);
    std::uint32_t fy = static_cast<std::uint32_t>(v & 0xFF);
    // Rows at or past the last grid row take it with no blend, so gy + 1 never leaves the grid.
    if (gy >= kGridRows - 1) {
      gy = kGridRows - 1;
      fy = 0;
    }
    const int gy2 = fy != 0 ? gy + 1 : gy;
    for (int gx = 0; gx < kGridColumns; ++gx) {
      const auto& upper = grid[gy * kGridColumns + gx];
      const auto& lower = grid[gy2 * kGridColumns + gx];
      // Each blend keeps 8 extra bits; the vertical and horizontal blends add 16 in all, which the
      // final shift removes.
      for (int c = 0; c < 3; ++c) blended[gx][c] = upper[c] * (256 - fy) + lower[c] * fy;
    }
    std::uint32_t* outRow = out.data() + static_cast<std::size_t>(j) * static_cast<std::size_t>(outWidth);
    // u = ((2i + 1) × 8192) / (2 × out width) − 128, stepped without division.
    NearestStep column(0, kGridColumns * 256, outWidth);
    for (int i = 0; i < outWidth; ++i, column.next()) {
      const std::int64_t u = std::max<std::int64_t>(column.index() - 128, 0);
      int gx = static_cast<int>(u >> 8);
      std::uint32_t fx = static_cast<std::uint32_t>(u & 0xFF);
      if (gx >= kGridColumns - 1) {
        gx = kGridColumns - 1;
        fx = 0;
      }
      const auto& left = blended[gx];
      const auto& right = blended[fx != 0 ? gx + 1 : gx];
      const std::uint32_t r = (left[0] * (256 - fx) + right[0] * fx) >> 16;
      const std::uint32_t g = (left[1] * (256 - fx) + right[1] * fx) >> 16;
      const std::uint32_t b = (left[2] * (256 - fx) + right[2] * fx) >> 16;
      // Packed as 0x00RRGGBB, the layout of the client buffer.
      outRow[i] = r << 16 | g << 8 | b;
    }
  }
}

void presentFrame(std::vector<std::uint32_t>& client, int clientWidth, int clientHeight, const Surface& surface,
                  bool integerScaling, bool blurredBorders, std::vector<std::uint32_t>& borderBuffer) {
  if (clientWidth <= 0 || clientHeight <= 0) {
    client.clear();
    return;
  }
  const int cw = clientWidth, ch = clientHeight;
  client.resize(static_cast<std::size_t>(cw) * static_cast<std::size_t>(ch));
  const Rect r = presentRect(surface.width(), surface.height(), cw, ch, integerScaling);
  const std::int64_t right = static_cast<std::int64_t>(r.x) + r.w;
  const std::int64_t bottom = static_cast<std::int64_t>(r.y) + r.h;
  // The visible picture; empty when the picture is.
  const bool picture = r.w > 0 && r.h > 0;
  // The picture is clamped to the client, so an overflowing integer-scaled picture is cut at the
  // edges; stretchBlock starts its steppers at the clamped offset within r, so the kept part
  // samples as it would uncut.
  const int px0 = picture ? static_cast<int>(clamp64(r.x, 0, cw)) : 0;
  const int px1 = picture ? static_cast<int>(clamp64(right, 0, cw)) : 0;
  const int py0 = picture ? static_cast<int>(clamp64(r.y, 0, ch)) : 0;
  const int py1 = picture ? static_cast<int>(clamp64(bottom, 0, ch)) : 0;

  // Border work is skipped when the picture covers the whole client.
  const bool borders = !picture || r.x > 0 || r.y > 0 || right < cw || bottom < ch;
  if (borders) {
    if (blurredBorders) {
      // A quarter of the client rounded up; a 1000 × 700 client gives a 250 × 175 blur, stretched
      // by 4.
      const int bw = (cw + 3) / 4;
      const int bh = (ch + 3) / 4;
      downscaleFrame(surface.pixels(), surface.width(), surface.height(), bw, bh, borderBuffer);
      // The blur is mapped over the whole client rectangle, but only the border blocks are filled
      // from it.
      const Stretch border{borderBuffer.data(), bw, bh, Rect{0, 0, cw, ch}};
      forEachBorderBlock(cw, ch, px0, px1, py0, py1, [&](int x0, int x1, int y0, int y1) {
        stretchBlock(border, client.data(), cw, x0, x1, y0, y1);
      });
    } else {
      forEachBorderBlock(cw, ch, px0, px1, py0, py1,
                         [&](int x0, int x1, int y0, int y1) { fillBlock(client.data(), cw, x0, x1, y0, y1); });
    }
  }
  // The picture comes last; its rectangle is disjoint from the border blocks.
  if (picture) {
    const Stretch frame{surface.pixels(), surface.width(), surface.height(), r};
    stretchBlock(frame, client.data(), cw, px0, px1, py0, py1);
  }
}

}  // namespace halvex
