#pragma once
// The kit's sample room (320 × 240, the pillar and the ledge as
// occluders) read as the game reads it, with a room view, for the drawers
// that work on a room frame.

#include <cstdint>
#include <memory>

#include "engine/core/vec3.h"
#include "engine/formats/pak_room.h"
#include "engine/formats/room_data.h"
#include "engine/render/room_view.h"
#include "tests/kit/room_writer.h"

namespace halvex::test {

class SampleRoom {
 public:
  SampleRoom();
  SampleRoom(const SampleRoom&) = delete;
  SampleRoom& operator=(const SampleRoom&) = delete;

  const RoomView& view() const { return *view_; }

  // Entry i of the room's palette (the kit's distinct palette: (i, 7i + 1,
  // 255 − i)) as 0x00RRGGBB.
  std::uint32_t paletteColour(int i) const;

  // The palette colour that the kit's colour cube gives for the 8-bit
  // colour (r, g, b), each channel 0 to 255.
  std::uint32_t cubeColour(int r, int g, int b) const;

  // The world point the room's camera sees at picture position (x, y) and
  // the given depth: the eye (0, 300, −400) plus depth × forward (0, −0.6,
  // 0.8), a × right (−1, 0, 0) and u × up (0, 0.8, 0.6), where
  // x = 160 − 250 a / depth and y = 120 − 250 u / depth.
  static Vec3 worldAt(double x, double y, double depth);

 private:
  kit::RoomSections sections_;
  kit::Bytes file_;
  PakRoom pak_;
  RoomData data_;
  std::unique_ptr<RoomView> view_;
};

// One room for the whole test program: its colour cube takes a while.
const SampleRoom& sampleRoom();

constexpr std::uint32_t rgb(int r, int g, int b) {
  return (static_cast<std::uint32_t>(r) << 16) | (static_cast<std::uint32_t>(g) << 8) | static_cast<std::uint32_t>(b);
}

}  // namespace halvex::test
