/*
 * Builds the kit's sample room by writing its sections into a pak file and parsing them back as
 * the game does. The palette, colour-cube and camera helpers read the kit's own sections, not the
 * parsed copy. sampleRoom hands every test the same instance.
 */
#include "tests/render/sample_room.h"

namespace halvex::test {

// Members initialise in declaration order, and each one reads the member before it, so the field
// order in the header must not change.
SampleRoom::SampleRoom()
    : sections_(kit::roomSections(kit::sampleRoomSpec())),
      file_(kit::pakFile(kit::roomParts(sections_))),
      pak_(parsePak(file_.data(), file_.size())),
      data_(readRoomData(pak_.sections)),
      view_(std::make_unique<RoomView>(pak_, data_)) {}

std::uint32_t SampleRoom::paletteColour(int i) const {
  const kit::Bytes& palette = sections_.picture.palette;
  const std::size_t at = 3 * static_cast<std::size_t>(i);
  return rgb(palette[at], palette[at + 1], palette[at + 2]);
}

std::uint32_t SampleRoom::cubeColour(int r, int g, int b) const {
  // Each channel drops to 0–63 and indexes a 64³ cube: (255, 0, 4) gives 63·4096 + 0 + 1 = 258049.
  const std::size_t cell = static_cast<std::size_t>(r >> 2) * 4096 + static_cast<std::size_t>(g >> 2) * 64 +
                           static_cast<std::size_t>(b >> 2);
  return paletteColour(sections_.colourCube[cell]);
}

Vec3 SampleRoom::worldAt(double x, double y, double depth) {
  // This solves the header's projection for a and u. For example, x = 160, y = 120 and depth 100
  // give (0, 240, −320).
  const double a = (160.0 - x) * depth / 250.0;
  const double u = (120.0 - y) * depth / 250.0;
  return Vec3{static_cast<float>(-a), static_cast<float>(300.0 - 0.6 * depth + 0.8 * u),
              static_cast<float>(-400.0 + 0.8 * depth + 0.6 * u)};
}

const SampleRoom& sampleRoom() {
  static const SampleRoom room;
  return room;
}

}  // namespace halvex::test
