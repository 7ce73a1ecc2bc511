#pragma once
// Room-picture coordinates of a frame point and the exit under such a
// point: the first steps of finding what lies under the pointer
// (pointer_targets.h).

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

// The room-picture point of frame point (x, y): scaled from the frame's
// view size (the World's where the frame gives none) to the World's, in
// whole pixels, plus the World's scroll.
RoomPoint screenToRoom(const World& world, const InputFrame& frame, std::int32_t x, std::int32_t y);

// The door number of the exit under the room point, or -1: inside its
// projected outline or within 6 pixels of it; of several, the one whose
// centre lies nearest to the camera. Outlines of fewer than three corners
// or with a corner that does not project are never hit.
std::int32_t exitAtScreenPoint(const World& world, std::int32_t x, std::int32_t y);

}  // namespace halvex::game
