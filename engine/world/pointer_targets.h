#pragma once
// What lies under the pointer in the room, worked out in one place. Once
// per update the game session makes a PointerTargets of the frame; the
// room's click zones, the HUD, spell aiming and the input scheme read from
// it what they act on (the room point, the camera's ray through it and
// where that meets a level plane, the click zone, exit, talk partner,
// combat or spell target, floor item or chest there) instead of projecting
// the pointer themselves. The free functions are its parts for one room
// point (the room point itself and the exit are screen_points.h's).

#include <cstdint>
#include <optional>

#include "engine/core/vec3.h"
#include "engine/world/input_frame.h"
#include "engine/world/screen_points.h"
#include "engine/world/world.h"

namespace halvex::game {

// How far aimed actions and casts follow the pointer's ray to meet a
// collision zone.
inline constexpr float kPointerRayLength = 100000.0f;

// The ray of the room camera through the centre of the room pixel; a room
// must be loaded.
void pointerRay(const World& world, RoomPoint at, Vec3& origin, Vec3& direction);

// Where that ray meets the level plane at the height; false when it runs
// flatter than 0.000001 or meets the plane behind the camera. A room must
// be loaded.
bool pointerPlanePoint(const World& world, RoomPoint at, float height, Vec3& point);

// The character nearest to the camera whose upright box (its foot point to
// 220 units above) holds the room point and to whom the hero has something
// to say; 0 for none.
std::int32_t talkTargetAt(World& world, std::int32_t x, std::int32_t y);

// The character nearest to the camera, not dead, not removed, not in the
// party and drawn with a model, whose upright box (foot to head, widened
// and lengthened by slack pixels) holds the room point; 0 for none.
std::int32_t targetAtPoint(World& world, std::int32_t x, std::int32_t y, float slack);

// The character, not removed and not dead or dying, whose point 120 units
// above the feet lands nearest to the room point, within 28 pixels; 0 for
// none. A room must be loaded.
std::int32_t castTargetAt(World& world, std::int32_t x, std::int32_t y);

// The item on the room's floor (the World's item sink's) nearest to the
// camera whose point 20 units above it lands within 24 pixels of the room
// point each way; 0 for none or without a room.
std::int32_t floorItemAt(World& world, std::int32_t x, std::int32_t y);

// The chest (a character outside the party whose name begins with 'b' or
// 'B' and that still holds something) whose point 50 units above the feet
// lands within 40 pixels across and 45 up or down of the room point; of
// several, the last in the World's order. 0 for none or without a room.
std::int32_t chestAt(World& world, std::int32_t x, std::int32_t y);

class PointerTargets {
 public:
  // Of the frame's pointer; the World and the frame must outlive it. Each
  // answer is worked out when first asked for and then kept: the session
  // makes a new one for every update.
  PointerTargets(World& world, const InputFrame& frame) : world_(world), frame_(frame) {}

  RoomPoint roomPoint();
  // The camera's ray through the room point, and where it meets the level
  // plane at the height; a room must be loaded.
  void ray(Vec3& origin, Vec3& direction);
  bool planePoint(float height, Vec3& point);
  // The click zone's id, -1 for none or without a room.
  std::int32_t clickZone();
  // The door number, -1 for none or without a room.
  std::int32_t exit();
  std::int32_t talkPartner();
  // With the slack of the first call.
  std::int32_t combatTarget(float slack);
  // A room must be loaded.
  std::int32_t castTarget();
  std::int32_t floorItem();
  std::int32_t chest();

 private:
  using Finder = std::int32_t (*)(World& world, std::int32_t x, std::int32_t y);
  // The answer kept, else the finder's at the room point, then kept.
  std::int32_t kept(std::optional<std::int32_t>& answer, Finder find);

  World& world_;
  const InputFrame& frame_;
  std::optional<RoomPoint> roomPoint_;
  std::optional<std::int32_t> clickZone_;
  std::optional<std::int32_t> exit_;
  std::optional<std::int32_t> talkPartner_;
  std::optional<std::int32_t> combatTarget_;
  std::optional<std::int32_t> castTarget_;
  std::optional<std::int32_t> floorItem_;
  std::optional<std::int32_t> chest_;
};

}  // namespace halvex::game
