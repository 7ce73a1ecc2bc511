#pragma once
// The frame buffer all drawing goes into: 32-bit pixels 0x00RRGGBB,
// row-major, top row first; kFrameWidth × kFrameHeight for the screen.

#include <cstdint>
#include <string>
#include <vector>

#include "common/frame_size.h"
#include "engine/core/indexed_image.h"
#include "engine/formats/palette.h"

namespace halvex {

class Surface {
 public:
  // Throws std::invalid_argument "Surface: Größe muss positiv sein" unless
  // both sides are positive. Starts black.
  Surface(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  std::uint32_t* pixels() { return pixels_.data(); }
  const std::uint32_t* pixels() const { return pixels_.data(); }
  std::uint32_t* row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
  const std::uint32_t* row(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
  std::uint32_t pixel(int x, int y) const { return row(y)[x]; }

  void clear(std::uint32_t colour);

  // Clipped on all sides; an empty or outside rectangle changes nothing.
  void fillRect(int x, int y, int w, int h, std::uint32_t colour);

  // Draws the image with its top-left corner at (x, y), clipped. With a
  // mask (one byte per image pixel), pixels whose mask byte is 0 are left.
  void blitIndexed(const IndexedImage& image, const Palette& palette, int x, int y,
                   const std::uint8_t* mask = nullptr);
  // The same, without a mask, for the target rows firstRow … lastRow only,
  // with the palette already turned into surface colours.
  void blitIndexedRows(const IndexedImage& image, const ColourTable& colours, int x, int y, int firstRow,
                       int lastRow);

  // A 24-bit bottom-up BMP, its folder made one level deep when missing
  // (createFileFolder); writeFile's errors pass through.
  void saveBmp(const std::string& path) const;

 private:
  int width_;
  int height_;
  std::vector<std::uint32_t> pixels_;
};

}  // namespace halvex
