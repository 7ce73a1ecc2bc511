/*
 * Turns the offscreen picture of a dialog window into the bytes of an uncompressed 24-bit BMP and
 * writes them over a file. saveLauncherWindowShot asks the window for its picture and rejects an
 * empty one, then builds the bytes with windowShotBmp and hands them to replaceFileContent.
 */
#include "launcher/view/window_shot.h"

#include "platform/file_replace.h"

namespace halvex::launcher {

namespace {

// Writes the value little-endian, low byte first, as BMP headers are stored; only the low 16 bits
// of the value are written.
void put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  put16(out, value & 0xFFFFu);
  put16(out, value >> 16);
}

}  // namespace

std::vector<std::uint8_t> windowShotBmp(const krv::platform::DialogPicture& picture) {
  const auto width = static_cast<std::uint32_t>(picture.width);
  const auto height = static_cast<std::uint32_t>(picture.height);
  // Each row is 3 bytes per pixel rounded up to a multiple of 4: a width of 5 gives 15 bytes,
  // rounded to 16, so each row gets one zero byte of padding.
  const std::uint32_t rowSize = (width * 3 + 3) & ~3u;
  std::vector<std::uint8_t> out;
  out.reserve(54 + static_cast<std::size_t>(rowSize) * height);
  out.push_back('B');
  out.push_back('M');
  put32(out, 54 + rowSize * height);
  put32(out, 0);  // two reserved words
  put32(out, 54);
  put32(out, 40);
  put32(out, width);
  put32(out, static_cast<std::uint32_t>(-static_cast<std::int32_t>(height)));
  put16(out, 1);   // planes
  put16(out, 24);  // bits per pixel
  for (int i = 0; i < 6; ++i) put32(out, 0);  // no compression, sizes, resolution, colours
  for (std::uint32_t y = 0; y < height; ++y) {
    const std::uint8_t* row = picture.rgb.data() + static_cast<std::size_t>(y) * width * 3;
    for (std::uint32_t x = 0; x < width; ++x) {
      // The picture holds red, green, blue in that order, and BMP wants blue first, so each
      // pixel's three bytes are written reversed.
      out.push_back(row[x * 3 + 2]);
      out.push_back(row[x * 3 + 1]);
      out.push_back(row[x * 3]);
    }
    out.resize(out.size() + (rowSize - width * 3), 0);
  }
  return out;
}

bool saveLauncherWindowShot(krv::platform::DialogWindow& window, const std::string& path) {
  const krv::platform::DialogPicture picture = window.picture();
  if (picture.width <= 0 || picture.height <= 0) return false;
  const std::vector<std::uint8_t> bytes = windowShotBmp(picture);
  return krv::platform::replaceFileContent(path, bytes.data(), bytes.size()) ==
         krv::platform::ReplaceResult::Replaced;
}

}  // namespace halvex::launcher
