#pragma once
// Room-picture coordinates of a frame point and the exit under such a
// point: the first steps of finding what lies under the pointer
// (pointer_targets.h).

#include <cstdint>
#include <optional>

#include "engine/core/vec3.h"
#include "engine/formats/room_camera.h"
#include "engine/world/input_frame.h"
#include "engine/world/world.h"

namespace halvex::game {

struct RoomPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
};

// A point of the frame: a room-picture point less the World's scroll.
struct FramePoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
};

// The developer tools' listings project points nearer to the camera than
// the room view shows.
inline constexpr float kListingCameraNear = 1.0f;

// How a projected position becomes whole pixels: truncated towards zero or
// rounded to the nearest, halves away from zero; both saturate at the
// limits of int.
enum class PixelRounding { towardZero, nearest };

// The room-picture point of a point of the current room: projected with the
// room camera, beyond near, in whole pixels. Empty without a room or when
// the point does not project.
std::optional<RoomPoint> roomPicturePoint(const World& world, Vec3 point, float near = kRoomCameraNear,
                                          PixelRounding rounding = PixelRounding::towardZero);

// The frame point of a room-picture point: the World's scroll taken off in
// 64 bits, brought back into the range of int.
FramePoint framePointOf(const World& world, RoomPoint point);

// A point of the current room in the frame: roomPicturePoint, then
// framePointOf.
std::optional<FramePoint> roomPointInFrame(const World& world, Vec3 point, float near = kRoomCameraNear,
                                           PixelRounding rounding = PixelRounding::towardZero);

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
