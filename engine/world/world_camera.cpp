#include <algorithm>
#include <cstdlib>

#include "engine/core/rect.h"
#include "engine/formats/room_camera.h"
#include "engine/world/world.h"

namespace halvex::game {
namespace {

constexpr std::int32_t kFollowLowering = 11;  // the hero stands 11/20 down the view
constexpr std::int32_t kFollowLoweringOf = 20;
constexpr std::int64_t kForcedStep = 16;       // pixels per tick of a forced scroll without speed
constexpr std::int64_t kFastScrollEnd = 120;   // a forced scroll with speed ends this near

// The scroll that puts a projected pixel `offset` pixels into the view. A
// far or odd point may project beyond the range of int32: the pixel
// saturates there, as does the scroll.
std::int32_t scrollTowards(float pixel, std::int64_t offset) {
  return clampToInt(std::int64_t{roundFloatToInt(pixel)} - offset);
}

// Keeps the view on a larger picture; centres it on a smaller one (the
// scroll is then negative).
std::int32_t limited(std::int32_t target, std::int32_t pictureSize, std::int32_t viewSize) {
  if (pictureSize > viewSize) return std::clamp(target, 0, pictureSize - viewSize);
  return (pictureSize - viewSize) / 2;
}

std::int64_t distance(std::int32_t a, std::int32_t b) { return std::llabs(std::int64_t{b} - a); }

}  // namespace

void World::updateCamera(bool atOnce) {
  if (room == nullptr) return;
  std::int32_t targetX = scrollX;
  std::int32_t targetY = scrollY;
  float x = 0.0f;
  float y = 0.0f;
  float depth = 0.0f;
  if (forcedScroll.active != 0) {
    const Character* followed = forcedScroll.followId != 0 ? findCharacter(forcedScroll.followId) : nullptr;
    if (followed != nullptr) scrollCentring(followed->position, forcedScroll.targetX, forcedScroll.targetY);
    targetX = forcedScroll.targetX;
    targetY = forcedScroll.targetY;
  } else if (const Character* hero = selectedCharacter();
             hero != nullptr && room->camera.project(hero->position, x, y, depth, kRoomCameraNear)) {
    targetX = scrollTowards(x, viewWidth / 2);
    targetY = scrollTowards(y, std::int64_t{viewHeight} * kFollowLowering / kFollowLoweringOf);
  }
  targetX = limited(targetX, room->pictureWidth, viewWidth);
  targetY = limited(targetY, room->pictureHeight, viewHeight);

  if (atOnce) {
    scrollX = targetX;
    scrollY = targetY;
  } else {
    scrollX = scrollStep(scrollX, targetX);
    scrollY = scrollStep(scrollY, targetY);
  }
  if (forcedScroll.active != 0) {
    const std::int64_t tolerance = forcedScroll.speed > 0 ? kFastScrollEnd : 0;
    if (distance(scrollX, targetX) <= tolerance && distance(scrollY, targetY) <= tolerance) forcedScroll.active = 0;
  }
}

bool World::scrollCentring(Vec3 point, std::int32_t& x, std::int32_t& y) const {
  float px = 0.0f;
  float py = 0.0f;
  float depth = 0.0f;
  if (room == nullptr || !room->camera.project(point, px, py, depth, kRoomCameraNear)) return false;
  x = scrollTowards(px, viewWidth / 2);
  y = scrollTowards(py, viewHeight / 2);
  return true;
}

std::int32_t World::scrollStep(std::int32_t current, std::int32_t target) const {
  if (current == target) return current;
  const std::int64_t d = distance(current, target);
  std::int64_t step = 0;
  if (forcedScroll.active != 0 && forcedScroll.speed > 0) {
    // ((tick + 1) × s >> 16) − (tick × s >> 16), the whole pixels the
    // 16.16 speed adds up to in this tick. With tick × s = 65536 k + r it
    // is (r + s) >> 16, and r, the product modulo 65536, follows from the
    // product modulo 2^64, so no tick is too large.
    const auto s = static_cast<std::uint64_t>(forcedScroll.speed);
    const std::uint64_t r = (static_cast<std::uint64_t>(tickCount) * s) & 0xFFFFu;
    step = std::min(static_cast<std::int64_t>((r + s) >> 16), d);
  } else if (forcedScroll.active != 0) {
    step = std::min(d, kForcedStep);
  } else {
    step = std::max<std::int64_t>(1, d / 4);
  }
  return static_cast<std::int32_t>(target > current ? current + step : current - step);
}

}  // namespace halvex::game
