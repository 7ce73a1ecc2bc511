#include "engine/game/pointer_targets.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/world/floor_picking.h"
#include "engine/world/picture_outline.h"

namespace halvex::game {
namespace {

constexpr float kTalkHeight = 220.0f;   // of a talk partner's box
constexpr float kTalkWidth = 0.225f;    // half-width per pixel of box height
constexpr float kTargetHeight = 230.0f;  // of a target's box when its model gives none
constexpr float kTargetWidth = 0.3f;
constexpr float kNarrowest = 8.0f;  // least half-width of a box

// A character's box in the picture: its foot and the point above it.
struct Box {
  PicturePoint foot;
  PicturePoint head;
  float depth = 0.0f;  // of the foot
};

bool projectBox(const ImageCamera& camera, Vec3 foot, float height, Box& box) {
  float headDepth = 0.0f;
  return camera.project(foot, box.foot.x, box.foot.y, box.depth, kPointerCameraNear) &&
         camera.project({foot.x, foot.y + height, foot.z}, box.head.x, box.head.y, headDepth, kPointerCameraNear);
}

// Whether the point lies in the box: across within the half-width (the
// larger of widthFactor × the box's picture height and 8 pixels, plus
// slack) of the box's middle, and between its ends widened by slack.
bool inBox(const Box& box, float widthFactor, float slack, float x, float y) {
  const float height = std::fabs(box.foot.y - box.head.y);
  const float halfWidth = std::max(widthFactor * height, kNarrowest) + slack;
  const float middle = (box.foot.x + box.head.x) * 0.5f;
  const float top = std::min(box.foot.y, box.head.y) - slack;
  const float bottom = std::max(box.foot.y, box.head.y) + slack;
  return x >= middle - halfWidth && x <= middle + halfWidth && y >= top && y <= bottom;
}

float modelHeight(const Character& character) {
  const CharacterAnimationSet* set = character.animationSet;
  return set != nullptr && set->folderRecord != nullptr ? set->folderRecord->height : 0.0f;
}

}  // namespace

void pointerRay(const World& world, const InputFrame& frame, Vec3& origin, Vec3& direction) {
  pointerRay(world, screenToRoom(world, frame, frame.mouseX, frame.mouseY), origin, direction);
}

void pointerRay(const World& world, RoomPoint at, Vec3& origin, Vec3& direction) {
  pixelRay(world.room->camera, static_cast<float>(at.x) + 0.5f, static_cast<float>(at.y) + 0.5f, origin, direction);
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

}  // namespace halvex::game
