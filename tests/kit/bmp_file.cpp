/*
 * Decodes a 24-bit bottom-up BMP into top-row-first 0x00RRGGBB pixels. It first checks the
 * signature, the bit depth, the dimensions and that every row is present.
 */
#include "tests/kit/bmp_file.h"

#include <stdexcept>

namespace kit {

namespace {

std::uint32_t u32At(const std::vector<std::uint8_t>& b, std::size_t o) {
  return b.at(o) | (b.at(o + 1) << 8) | (b.at(o + 2) << 16) | (std::uint32_t{b.at(o + 3)} << 24);
}

}  // namespace

BmpPicture readBmp(const std::vector<std::uint8_t>& file) {
  if (file.size() < 54 || file[0] != 'B' || file[1] != 'M' || (file[28] | (file[29] << 8)) != 24) {
    throw std::runtime_error("not a 24-bit BMP");
  }
  BmpPicture picture;
  picture.width = static_cast<int>(u32At(file, 18));
  picture.height = static_cast<int>(u32At(file, 22));
  if (picture.width <= 0 || picture.height <= 0) throw std::runtime_error("not a bottom-up BMP");
  // Rows are padded to four bytes: a width of 5 needs 15 bytes, rounded up to 18.
  const std::size_t rowSize = (3 * static_cast<std::size_t>(picture.width) + 3) / 4 * 4;
  const std::size_t start = u32At(file, 10);
  if (file.size() < start + rowSize * picture.height) throw std::runtime_error("BMP rows missing");
  picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
  for (int y = 0; y < picture.height; ++y) {
    // File rows run bottom up, so output row y reads file row height - 1 - y.
    const std::uint8_t* in = file.data() + start + (picture.height - 1 - y) * rowSize;
    for (int x = 0; x < picture.width; ++x) {
      // Bytes are stored blue, green, red, so in[3x + 2] becomes the high byte.
      picture.pixels[static_cast<std::size_t>(y) * picture.width + x] =
          (std::uint32_t{in[3 * x + 2]} << 16) | (std::uint32_t{in[3 * x + 1]} << 8) | in[3 * x];
    }
  }
  return picture;
}

}  // namespace kit
