/*
 * Loads fixture files from the folder given by KORVEL_JPEG_FIXTURES, decodes JPEG bytes with a
 * fresh decoder each time, and reads binary PGM or PPM reference pictures into the same 0x00RRGGBB
 * form so the two can be compared channel by channel; patched and inserted return changed copies
 * of a file for the refusal tests.
 */
#include "tests/film/jpeg_test_support.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

#include "common/files.h"
#include "engine/film/jpeg_decoder.h"

namespace halvex::test {

std::string jpegFixturePath(const std::string& name) { return std::string(KORVEL_JPEG_FIXTURES) + "/" + name; }

Bytes jpegFixture(const std::string& name) { return readFile(jpegFixturePath(name)); }

Pixels decoded(const Bytes& file) {
  JpegDecoder decoder;
  Pixels pixels;
  decoder.decode(file.data(), file.size(), pixels);
  return pixels;
}

PnmPicture readPnm(const std::string& name) {
  const Bytes file = jpegFixture(name);
  // Only the first 32 bytes are parsed, so the header text must fit in them.
  std::istringstream head(std::string(file.begin(), file.begin() + std::min<std::size_t>(file.size(), 32)));
  std::string magic;
  int maxValue = 0;
  PnmPicture p;
  head >> magic >> p.width >> p.height >> maxValue;
  // After maxValue the stream stands on the single white-space byte that ends the header; the
  // pixel bytes start after it.
  const std::size_t start = static_cast<std::size_t>(head.tellg()) + 1;  // one white-space byte
  const int channels = magic == "P6" ? 3 : 1;
  if ((magic != "P5" && magic != "P6") || maxValue != 255 ||
      file.size() - start != std::size_t(p.width) * std::size_t(p.height) * std::size_t(channels)) {
    throw std::runtime_error("not a binary 8-bit PNM: " + name);
  }
  for (std::size_t i = start; i < file.size(); i += channels) {
    // A grey byte is copied into all three channels: 0x80 × 0x010101 is 0x808080.
    p.pixels.push_back(channels == 3 ? std::uint32_t(file[i]) << 16 | file[i + 1] << 8 | file[i + 2]
                                     : file[i] * 0x010101u);
  }
  return p;
}

int largestChannelDifference(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
  // 256 is above any real channel difference (0 to 255), so unequal sizes always fail a tolerance
  // check.
  if (a.size() != b.size()) return 256;
  int largest = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    for (int shift = 0; shift < 24; shift += 8) {
      largest = std::max(largest, std::abs(int((a[i] >> shift) & 0xFF) - int((b[i] >> shift) & 0xFF)));
    }
  }
  return largest;
}

Bytes patched(Bytes file, std::size_t offset, const Bytes& bytes) {
  std::copy(bytes.begin(), bytes.end(), file.begin() + std::ptrdiff_t(offset));
  return file;
}

Bytes inserted(Bytes file, std::size_t offset, const Bytes& bytes) {
  file.insert(file.begin() + std::ptrdiff_t(offset), bytes.begin(), bytes.end());
  return file;
}

}  // namespace halvex::test
