/*
 * Implements the frame buffer's pixel store, clipped fills, indexed blits and BMP export. Both
 * blit entry points clip the image rectangle against the surface in long long; blitIndexedRows
 * also clips it against a band of rows. Both then hand the ranges to blitClipped, which maps each
 * palette index through a colour table and, when given a mask, skips masked pixels.
 */
#include "engine/render/surface.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "common/files.h"

namespace halvex {

namespace {

int checkedSide(int side) {
  if (side <= 0) throw std::invalid_argument("Surface: Größe muss positiv sein");
  return side;
}

void putU16(std::uint8_t* p, std::uint32_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}

void putU32(std::uint8_t* p, std::uint32_t v) {
  putU16(p, v);
  putU16(p + 2, v >> 16);
}

}  // namespace

Surface::Surface(int width, int height)
    : width_(checkedSide(width)),
      height_(checkedSide(height)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0u) {}

void Surface::clear(std::uint32_t colour) { std::fill(pixels_.begin(), pixels_.end(), colour); }

void Surface::fillRect(int x, int y, int w, int h, std::uint32_t colour) {
  if (w <= 0 || h <= 0) return;
  const long long x0 = std::max<long long>(x, 0);
  const long long y0 = std::max<long long>(y, 0);
  // Right and bottom edges are summed in long long so that x + w near INT_MAX cannot overflow; x =
  // −3, w = 10 fills columns 0 to 6.
  const long long x1 = std::min<long long>(static_cast<long long>(x) + w, width_);
  const long long y1 = std::min<long long>(static_cast<long long>(y) + h, height_);
  if (x0 >= x1 || y0 >= y1) return;
  for (long long r = y0; r < y1; ++r) {
    std::uint32_t* line = row(static_cast<int>(r));
    std::fill(line + x0, line + x1, colour);
  }
}

namespace {

// Draws rows y0 … y1 − 1 and columns x0 … x1 − 1 of the target from the
// image placed at (x, y); the caller has clipped the ranges.
void blitClipped(Surface& target, const IndexedImage& image, const ColourTable& colours, int x, int y, long long x0,
                 long long x1, long long y0, long long y1, const std::uint8_t* mask) {
  for (long long r = y0; r < y1; ++r) {
    // The offsets r − y and x0 − x pick the source pixel under the first clipped target column;
    // with x = −4 and x0 = 0, the copy starts at image column 4.
    const std::size_t source = static_cast<std::size_t>(r - y) * image.width + static_cast<std::size_t>(x0 - x);
    const std::uint8_t* indices = image.pixels + source;
    std::uint32_t* out = target.row(static_cast<int>(r)) + x0;
    const long long n = x1 - x0;
    if (mask == nullptr) {
      for (long long j = 0; j < n; ++j) out[j] = colours[indices[j]];
    } else {
      const std::uint8_t* opaque = mask + source;
      for (long long j = 0; j < n; ++j) {
        if (opaque[j] != 0) out[j] = colours[indices[j]];
      }
    }
  }
}

}  // namespace

void Surface::blitIndexed(const IndexedImage& image, const Palette& palette, int x, int y,
                          const std::uint8_t* mask) {
  const long long x0 = std::max<long long>(x, 0);
  const long long y0 = std::max<long long>(y, 0);
  const long long x1 = std::min<long long>(static_cast<long long>(x) + image.width, width_);
  const long long y1 = std::min<long long>(static_cast<long long>(y) + image.height, height_);
  if (x0 >= x1 || y0 >= y1) return;
  // colourTable converts the whole palette on each call; blitIndexedRows takes a ready table
  // instead, so a caller can convert once and reuse it.
  blitClipped(*this, image, colourTable(palette), x, y, x0, x1, y0, y1, mask);
}

void Surface::blitIndexedRows(const IndexedImage& image, const ColourTable& colours, int x, int y, int firstRow,
                              int lastRow) {
  const long long x0 = std::max<long long>(x, 0);
  // The band limits join the clip: for a band of rows 100 to 149 and an image at y = 120 of height
  // 50, rows 120 to 149 are drawn.
  const long long y0 = std::max<long long>({y, firstRow, 0});
  const long long x1 = std::min<long long>(static_cast<long long>(x) + image.width, width_);
  const long long y1 =
      std::min<long long>({static_cast<long long>(y) + image.height, static_cast<long long>(lastRow) + 1, height_});
  if (x0 >= x1 || y0 >= y1) return;
  blitClipped(*this, image, colours, x, y, x0, x1, y0, y1, nullptr);
}

void Surface::saveBmp(const std::string& path) const {
  constexpr std::uint32_t kHead = 54;
  // BMP rows are padded to a multiple of 4 bytes: width 5 needs 15 bytes, which round up to 16.
  const std::uint32_t rowSize = (3u * static_cast<std::uint32_t>(width_) + 3u) & ~3u;
  const std::uint32_t imageSize = rowSize * static_cast<std::uint32_t>(height_);
  ByteBuffer file(kHead + imageSize, 0);
  std::uint8_t* p = file.data();
  p[0] = 'B';
  p[1] = 'M';
  // File size, pixel data offset, info header size 40, width, height, 1 plane, 24 bits and image
  // size; every other header field stays zero, which means no compression.
  putU32(p + 2, kHead + imageSize);
  putU32(p + 10, kHead);
  putU32(p + 14, 40);
  putU32(p + 18, static_cast<std::uint32_t>(width_));
  putU32(p + 22, static_cast<std::uint32_t>(height_));
  putU16(p + 26, 1);
  putU16(p + 28, 24);
  putU32(p + 34, imageSize);
  for (int r = 0; r < height_; ++r) {
    // A positive height means bottom-up rows, so surface row 0 is written last.
    std::uint8_t* out = p + kHead + static_cast<std::size_t>(height_ - 1 - r) * rowSize;
    const std::uint32_t* in = row(r);
    for (int c = 0; c < width_; ++c) {
      // Bytes are written blue, green, red, taking the low byte of 0x00RRGGBB first.
      out[3 * c] = static_cast<std::uint8_t>(in[c]);
      out[3 * c + 1] = static_cast<std::uint8_t>(in[c] >> 8);
      out[3 * c + 2] = static_cast<std::uint8_t>(in[c] >> 16);
    }
  }
  createFileFolder(path);
  writeFile(path, file);
}

}  // namespace halvex
