/*
 * Converts between room space, the room picture and the frame shown on screen. A point of the room
 * projects through the room camera into picture pixels, and taking off the World's scroll turns
 * those into frame points. screenToRoom goes the other way by scaling from the frame's view size
 * and adding the scroll. exitAtScreenPoint projects each exit's outline and, of the hits, picks
 * the one whose centre is nearest the camera.
 */
#include "engine/world/screen_points.h"

#include <algorithm>
#include <vector>

#include "engine/core/rect.h"
#include "engine/formats/room_camera.h"
#include "engine/world/floor_picking.h"
#include "engine/world/picture_outline.h"

namespace halvex::game {
namespace {

constexpr float kExitReach = 6.0f;  // pixels around an exit's outline that still hit

// Views are at least 1 wide; a frame without a size takes the World's.
std::int64_t scaled(std::int32_t value, std::int32_t roomSize, std::int32_t frameSize) {
  const std::int64_t from = frameSize > 0 ? frameSize : roomSize;
  // Value 100 with a room view of 640 and a frame view of 320 gives 200; the divisor is at least
  // 1.
  return static_cast<std::int64_t>(value) * roomSize / std::max<std::int64_t>(from, 1);
}

std::int32_t wholePixel(float value, PixelRounding rounding) {
  return rounding == PixelRounding::nearest ? roundFloatToInt(value) : clampFloatToInt(value);
}

}  // namespace

std::optional<RoomPoint> roomPicturePoint(const World& world, Vec3 point, float near, PixelRounding rounding) {
  if (world.room == nullptr) return std::nullopt;
  float x = 0.0f;
  float y = 0.0f;
  float depth = 0.0f;
  if (!world.room->camera.project(point, x, y, depth, near)) return std::nullopt;
  return RoomPoint{wholePixel(x, rounding), wholePixel(y, rounding)};
}

FramePoint framePointOf(const World& world, RoomPoint point) {
  // The subtraction is done in 64 bits and then clamped, so a scroll near the limits of int does
  // not wrap.
  return {clampToInt(std::int64_t{point.x} - world.scrollX), clampToInt(std::int64_t{point.y} - world.scrollY)};
}

std::optional<FramePoint> roomPointInFrame(const World& world, Vec3 point, float near, PixelRounding rounding) {
  const std::optional<RoomPoint> inPicture = roomPicturePoint(world, point, near, rounding);
  if (!inPicture) return std::nullopt;
  return framePointOf(world, *inPicture);
}

RoomPoint screenToRoom(const World& world, const InputFrame& frame, std::int32_t x, std::int32_t y) {
  const std::int64_t roomX = scaled(x, world.viewWidth, frame.viewWidth) + world.scrollX;
  const std::int64_t roomY = scaled(y, world.viewHeight, frame.viewHeight) + world.scrollY;
  return {static_cast<std::int32_t>(roomX), static_cast<std::int32_t>(roomY)};
}

std::int32_t exitAtScreenPoint(const World& world, std::int32_t x, std::int32_t y) {
  if (world.room == nullptr) return -1;
  const ImageCamera& camera = world.room->camera;
  // Samples the pixel's centre: pixel (10, 4) is tested at (10.5, 4.5).
  const PicturePoint pixel{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
  std::int32_t best = -1;
  float bestDepth = 0.0f;
  std::vector<PicturePoint> outline;
  for (const RoomExit& exit : world.room->exits) {
    if (exit.outline.size() < 3) continue;
    outline.clear();
    float depth = 0.0f;
    for (const Vec3& corner : exit.outline) {
      PicturePoint corner2d;
      // A corner that does not project ends the loop, and the size check below then skips this
      // exit.
      if (!camera.project(corner, corner2d.x, corner2d.y, depth, kRoomCameraNear)) break;
      outline.push_back(corner2d);
    }
    if (outline.size() != exit.outline.size() || !outlineHit(outline, pixel, kExitReach)) continue;
    // The centre's depth counts even where the centre itself would not project.
    PicturePoint centre;
    camera.project(exit.centre, centre.x, centre.y, depth, kRoomCameraNear);
    // The smaller centre depth wins; on a tie the exit earlier in the room's list is kept.
    if (best < 0 || depth < bestDepth) {
      best = exit.exitNumber;
      bestDepth = depth;
    }
  }
  return best;
}

}  // namespace halvex::game
