#pragma once
// What lies under the pointer in the room: room-picture coordinates of a
// frame point, the exit, the talk partner and the combat target there. The
// input schemes and the game session ask these once per tick.

#include <cstdint>

#include "engine/world/input_frame.h"
#include "engine/world/world.h"

namespace halvex::game {

// Points nearer to the camera than this do not project, as in the room view.
inline constexpr float kPointerCameraNear = 10.0f;

struct RoomPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
};

// How far aimed actions and casts follow the pointer's ray to meet a
// collision zone.
inline constexpr float kPointerRayLength = 100000.0f;

// The room-picture point of frame point (x, y): scaled from the frame's
// view size (the World's where the frame gives none) to the World's, in
// whole pixels, plus the World's scroll.
RoomPoint screenToRoom(const World& world, const InputFrame& frame, std::int32_t x, std::int32_t y);

// The ray of the room camera through the centre of the pointer's room
// pixel; a room must be loaded.
void pointerRay(const World& world, const InputFrame& frame, Vec3& origin, Vec3& direction);

// The door number of the exit under the room point, or -1: inside its
// projected outline or within 6 pixels of it; of several, the one whose
// centre lies nearest to the camera. Outlines of fewer than three corners
// or with a corner that does not project are never hit.
std::int32_t exitAtScreenPoint(const World& world, std::int32_t x, std::int32_t y);

// The character nearest to the camera whose upright box (its foot point to
// 220 units above) holds the room point and to whom the hero has something
// to say; 0 for none.
std::int32_t talkTargetAt(World& world, std::int32_t x, std::int32_t y);

// The character nearest to the camera, not dead, not removed, not in the
// party and drawn with a model, whose upright box (foot to head, widened
// and lengthened by slack pixels) holds the room point; 0 for none.
std::int32_t targetAtPoint(World& world, std::int32_t x, std::int32_t y, float slack);

}  // namespace halvex::game
