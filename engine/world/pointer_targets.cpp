/*
 * Finds what lies under a room pixel by projecting world points through the room camera.
 * Characters become upright boxes from foot to head, and the one whose foot is nearest the camera
 * wins; cast targets are instead the head point nearest the pointer within a pixel reach.
 * PointerTargets wraps these finders: it converts the frame's pointer to a room point once and
 * keeps each answer in an optional, so repeated reads in one update cost one search and agree with
 * each other.
 */
#include "engine/world/pointer_targets.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/formats/room_camera.h"
#include "engine/world/click_zone_at.h"
#include "engine/world/floor_picking.h"
#include "engine/world/picture_outline.h"
#include "engine/world/world_magic.h"

namespace halvex::game {
namespace {

constexpr float kTalkHeight = 220.0f;   // of a talk partner's box
constexpr float kTalkWidth = 0.225f;    // half-width per pixel of box height
constexpr float kTargetHeight = 230.0f;  // of a target's box when its model gives none
constexpr float kTargetWidth = 0.3f;
constexpr float kNarrowest = 8.0f;  // least half-width of a box
constexpr float kCastNear = 1.0f;
constexpr float kCastReach = 28.0f;  // pixels from the pointer
constexpr float kFlattest = 0.000001f;  // rays flatter than this never meet a level plane

// A character's box in the picture: its foot and the point above it.
struct Box {
  PicturePoint foot;
  PicturePoint head;
  float depth = 0.0f;  // of the foot
};

// Both ends must project in front of the near plane; the box keeps the foot's depth, and the
// head's depth is dropped.
bool projectBox(const ImageCamera& camera, Vec3 foot, float height, Box& box) {
  float headDepth = 0.0f;
  return camera.project(foot, box.foot.x, box.foot.y, box.depth, kRoomCameraNear) &&
         camera.project({foot.x, foot.y + height, foot.z}, box.head.x, box.head.y, headDepth, kRoomCameraNear);
}

// Whether the point lies in the box: across within the half-width (the
// larger of widthFactor × the box's picture height and 8 pixels, plus
// slack) of the box's middle, and between its ends widened by slack.
bool inBox(const Box& box, float widthFactor, float slack, float x, float y) {
  const float height = std::fabs(box.foot.y - box.head.y);
  // Example: a box 200 pixels tall with factor 0.225 and no slack reaches 45 pixels each side of
  // its middle; a box only 20 tall would get 4.5, raised to 8.
  const float halfWidth = std::max(widthFactor * height, kNarrowest) + slack;
  const float middle = (box.foot.x + box.head.x) * 0.5f;
  const float top = std::min(box.foot.y, box.head.y) - slack;
  const float bottom = std::max(box.foot.y, box.head.y) + slack;
  return x >= middle - halfWidth && x <= middle + halfWidth && y >= top && y <= bottom;
}

float modelHeight(const Character& character) {
  const CharacterAnimationSet* set = character.animationSet;
  // Zero tells the caller to fall back to its default height.
  return set != nullptr && set->folderRecord != nullptr ? set->folderRecord->height : 0.0f;
}

}  // namespace

void pointerRay(const World& world, RoomPoint at, Vec3& origin, Vec3& direction) {
  // The half-pixel offset aims at the pixel's centre rather than its corner.
  pixelRay(world.room->camera, static_cast<float>(at.x) + 0.5f, static_cast<float>(at.y) + 0.5f, origin, direction);
}

bool pointerPlanePoint(const World& world, RoomPoint at, float height, Vec3& point) {
  const ImageCamera& camera = world.room->camera;
  const Vec3 ray = pixelDirection(camera, static_cast<float>(at.x) + 0.5f, static_cast<float>(at.y) + 0.5f);
  // The negated test also returns false when the component is NaN.
  if (!(std::fabs(ray.y) >= kFlattest)) return false;
  // Example: eye at height 500, plane at 0 and ray.y of −0.5 give t = 1000; a ray climbing away
  // from the plane gives a negative t and is rejected.
  const float t = (height - camera.eye.y) / ray.y;
  if (!(t > 0.0f)) return false;
  point = camera.eye + ray * t;
  return true;
}

std::int32_t talkTargetAt(World& world, std::int32_t x, std::int32_t y) {
  if (world.room == nullptr) return 0;
  const ImageCamera& camera = world.room->camera;
  std::int32_t best = 0;
  float bestDepth = 0.0f;
  for (const auto& [id, character] : world.characters) {
    Box box;
    if (!projectBox(camera, character.position, kTalkHeight, box) ||
        !inBox(box, kTalkWidth, 0.0f, static_cast<float>(x), static_cast<float>(y))) {
      continue;
    }
    // canTalkTo is asked only of characters nearer than the best so far; a tie in depth keeps the
    // earlier character.
    if ((best == 0 || box.depth < bestDepth) && world.canTalkTo(id)) {
      best = id;
      bestDepth = box.depth;
    }
  }
  return best;
}

std::int32_t targetAtPoint(World& world, std::int32_t x, std::int32_t y, float slack) {
  if (world.room == nullptr) return 0;
  const ImageCamera& camera = world.room->camera;
  std::int32_t best = 0;
  float bestDepth = 0.0f;
  for (const auto& [id, character] : world.characters) {
    if (character.dead != 0 || character.removed != 0 || character.inParty != 0 ||
        world.characterModelName(character).empty()) {
      continue;
    }
    const float height = modelHeight(character);
    Box box;
    // The model's own height sizes the box when it is known; otherwise the default height of 230
    // units is used.
    if (!projectBox(camera, character.position, height > 0.0f ? height : kTargetHeight, box) ||
        !inBox(box, kTargetWidth, slack, static_cast<float>(x), static_cast<float>(y))) {
      continue;
    }
    if (best == 0 || box.depth < bestDepth) {
      best = id;
      bestDepth = box.depth;
    }
  }
  return best;
}

std::int32_t castTargetAt(World& world, std::int32_t x, std::int32_t y) {
  const ImageCamera& camera = world.room->camera;
  const WorldMagic& magic = world.magic();
  const float px = static_cast<float>(x);
  const float py = static_cast<float>(y);
  std::int32_t aimed = 0;
  // Starting best at the reach makes it the cut-off: only a head strictly nearer than 28 pixels
  // can win, and each nearer one lowers the bar.
  float best = kCastReach;
  for (const auto& [id, character] : world.characters) {
    if (character.removed != 0 || magic.isDeadOrDying(id)) continue;
    const Vec3 head{character.position.x, character.position.y + kChestHeight, character.position.z};
    float hx = 0.0f;
    float hy = 0.0f;
    float depth = 0.0f;
    if (!camera.project(head, hx, hy, depth, kCastNear)) continue;
    // This is plain pixel distance with no depth test, so the head nearest the pointer wins even
    // when it lies behind another character.
    const float d = std::sqrt((hx - px) * (hx - px) + (hy - py) * (hy - py));
    if (d < best) {
      best = d;
      aimed = id;
    }
  }
  return aimed;
}

RoomPoint PointerTargets::roomPoint() {
  // The conversion from screen to room coordinates runs on first use only; every finder reads this
  // kept point.
  if (!roomPoint_) roomPoint_ = screenToRoom(world_, frame_, frame_.mouseX, frame_.mouseY);
  return *roomPoint_;
}

void PointerTargets::ray(Vec3& origin, Vec3& direction) { pointerRay(world_, roomPoint(), origin, direction); }

bool PointerTargets::planePoint(float height, Vec3& point) {
  return pointerPlanePoint(world_, roomPoint(), height, point);
}

std::int32_t PointerTargets::kept(std::optional<std::int32_t>& answer, Finder find) {
  // roomPoint() keeps its result, so calling it twice here converts at most once.
  if (!answer) answer = find(world_, roomPoint().x, roomPoint().y);
  return *answer;
}

std::int32_t PointerTargets::clickZone() {
  return kept(clickZone_, [](World& world, std::int32_t x, std::int32_t y) { return clickZoneAt(world, x, y); });
}

std::int32_t PointerTargets::exit() {
  return kept(exit_, [](World& world, std::int32_t x, std::int32_t y) { return exitAtScreenPoint(world, x, y); });
}

std::int32_t PointerTargets::talkPartner() { return kept(talkPartner_, talkTargetAt); }

std::int32_t PointerTargets::combatTarget(float slack) {
  // This bypasses kept because a Finder takes no slack; the first slack asked for fixes the kept
  // answer.
  if (!combatTarget_) combatTarget_ = targetAtPoint(world_, roomPoint().x, roomPoint().y, slack);
  return *combatTarget_;
}

std::int32_t PointerTargets::castTarget() { return kept(castTarget_, castTargetAt); }
std::int32_t PointerTargets::floorItem() { return kept(floorItem_, floorItemAt); }
std::int32_t PointerTargets::chest() { return kept(chest_, chestAt); }

}  // namespace halvex::game
