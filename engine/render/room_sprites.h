#pragma once
// The room sprite layer: effect sprites and glowing lines drawn into the
// room frame after the models, with the room's depth, occlusion and palette.
//
// Sprites face the camera: projected by the room view, ordered farthest
// first (equal depths keep their list order), scaled by size × focal /
// depth and sampled nearest, each covered pixel kept or hidden by the room
// at 48 units in front of the sprite. Every colour written is mapped onto
// the room palette (roomColour). Lines follow all sprites.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/formats/palette.h"
#include "engine/render/alpha_map_entry.h"
#include "engine/render/billboard_sprite.h"
#include "engine/render/room_view.h"
#include "engine/render/surface.h"

namespace halvex {

struct SpriteDrawCounts {
  std::uint64_t sprites = 0;  // sprites that covered part of the surface
  std::uint64_t written = 0;  // pixels written, by sprites and lines
  std::uint64_t hidden = 0;   // pixels hidden by the room's occlusion
};

// Draws the sprites, then the lines, onto the surface that shows the room
// picture from (scrollX, scrollY) on. Sprites without a sheet, with a frame
// outside it, at depth 10 or less or at a position that is no finite
// number are left out, and so are lines with such an end or longer than
// 2000 pixels. The view has to have a colour cube; without one colours are
// only clamped.
SpriteDrawCounts drawRoomSprites(Surface& surface, const RoomView& view, int scrollX, int scrollY,
                                 std::span<const BillboardSprite> sprites, std::span<const GlowLine> lines,
                                 const std::vector<AlphaMapEntry>& alphaMap, const Palette& effectPalette);

}  // namespace halvex
