#pragma once
// Colours that effects write go back onto the room's own palette: each
// channel clamped to 0..255 and cut to 6 bits picks a cell of the room's
// colour cube, whose palette index gives the picture palette's colour.

#include <cstdint>

#include "engine/formats/colour_cube.h"
#include "engine/formats/palette.h"
#include "engine/render/room_view.h"

namespace halvex {

// The cube and palette of one room view, for drawers that map many colours.
class RoomColourMap {
 public:
  // The view must outlive the map.
  explicit RoomColourMap(const RoomView& view)
      : cube_(view.colourCube().size() >= kColourCubeSize ? view.colourCube().data() : nullptr),
        palette_(&view.palette()) {}

  // False for a room whose data holds no whole colour cube (room data not
  // made by the room reader); then colours are only clamped.
  bool hasCube() const { return cube_ != nullptr; }

  // 0x00RRGGBB of (r, g, b), each channel clamped to 0..255.
  std::uint32_t operator()(int r, int g, int b) const {
    const std::uint32_t r8 = channel(r);
    const std::uint32_t g8 = channel(g);
    const std::uint32_t b8 = channel(b);
    if (cube_ == nullptr) return (r8 << 16) | (g8 << 8) | b8;
    return cell(r8 >> 2, g8 >> 2, b8 >> 2);
  }

  // The palette colour of a 6-bit cell; the map must have a cube.
  std::uint32_t cell(std::uint32_t r6, std::uint32_t g6, std::uint32_t b6) const {
    return (*palette_)[cube_[colourCubeIndex(r6, g6, b6)]];
  }

  static std::uint32_t channel(int v) { return v < 0 ? 0u : v > 255 ? 255u : static_cast<std::uint32_t>(v); }

 private:
  const std::uint8_t* cube_;
  const ColourTable* palette_;
};

// The room palette's colour for (r, g, b) as 0x00RRGGBB.
std::uint32_t roomColour(const RoomView& view, int r, int g, int b);

}  // namespace halvex
