#pragma once
// Reads back the 24-bit BMP screenshots the engine writes, by the BMP
// layout: pixel rows from the offset at byte 10, bottom row first, three
// bytes blue, green, red per pixel, rows padded to four bytes.

#include <cstdint>
#include <vector>

namespace kit {

struct BmpPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0x00RRGGBB, top row first

  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Throws std::runtime_error for a file that is not a 24-bit bottom-up BMP.
BmpPicture readBmp(const std::vector<std::uint8_t>& file);

}  // namespace kit
