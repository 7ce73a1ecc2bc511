#pragma once
// What lies under the pointer in the room: the ray through it, the talk
// partner and the combat target there (the room point and the exit are
// screen_points.h's). The input schemes and the game session ask these
// once per tick.

#include <cstdint>

#include "engine/world/input_frame.h"
#include "engine/world/screen_points.h"
#include "engine/world/world.h"

namespace halvex::game {

// How far aimed actions and casts follow the pointer's ray to meet a
// collision zone.
inline constexpr float kPointerRayLength = 100000.0f;

// The ray of the room camera through the centre of the pointer's room
// pixel; a room must be loaded.
void pointerRay(const World& world, const InputFrame& frame, Vec3& origin, Vec3& direction);
// The same for the room pixel the pointer is at.
void pointerRay(const World& world, RoomPoint at, Vec3& origin, Vec3& direction);

// The character nearest to the camera whose upright box (its foot point to
// 220 units above) holds the room point and to whom the hero has something
// to say; 0 for none.
std::int32_t talkTargetAt(World& world, std::int32_t x, std::int32_t y);

// The character nearest to the camera, not dead, not removed, not in the
// party and drawn with a model, whose upright box (foot to head, widened
// and lengthened by slack pixels) holds the room point; 0 for none.
std::int32_t targetAtPoint(World& world, std::int32_t x, std::int32_t y, float slack);

}  // namespace halvex::game
