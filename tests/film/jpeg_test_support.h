#pragma once
// Fixture files of the JPEG tests (tests/fixtures/jpeg, made by make.sh
// there) and the pictures djpeg decoded from them.

#include <cstdint>
#include <string>
#include <vector>

namespace halvex::test {

using Bytes = std::vector<std::uint8_t>;
using Pixels = std::vector<std::uint32_t>;

Bytes jpegFixture(const std::string& name);
std::string jpegFixturePath(const std::string& name);

// A binary PGM or PPM file as 0x00RRGGBB pixels.
struct PnmPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};
PnmPicture readPnm(const std::string& name);

// A JPEG file's picture as 0x00RRGGBB pixels, decoded by a fresh decoder.
Pixels decoded(const Bytes& file);

// The largest difference of one channel between two pictures of equal size.
int largestChannelDifference(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b);

// A copy with bytes changed: at offset, the given bytes.
Bytes patched(Bytes file, std::size_t offset, const Bytes& bytes);
// A copy with bytes inserted before offset.
Bytes inserted(Bytes file, std::size_t offset, const Bytes& bytes);

}  // namespace halvex::test
