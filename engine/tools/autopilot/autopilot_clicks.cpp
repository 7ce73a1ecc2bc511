// The autopilot's clicks on the room: click zones, and the bell whose
// swing the command "ring" waits for.

#include <algorithm>
#include <cmath>

#include "common/files.h"
#include "engine/core/text_encoding.h"
#include "engine/tools/autopilot/autopilot.h"
#include "engine/world/click_zone_at.h"
#include "engine/world/dialogue_turn.h"
#include "engine/world/world.h"

namespace halvex {
namespace {

constexpr std::int32_t kViewWidth = 640;
constexpr std::int32_t kViewHeight = 480;
constexpr std::int32_t kOnScreenLimit = 3000;  // ticks to walk a zone into view
constexpr double kTicksPerSecond = 30.0;

// A picture position as whole pixels, held far outside any view when it
// lies beyond the integers.
std::int32_t pixel(float v) {
  constexpr float kFar = 1.0e9f;
  return static_cast<std::int32_t>(std::clamp(v, -kFar, kFar));
}

bool onView(const game::World& world, std::int32_t x, std::int32_t y) {
  const std::int64_t dx = std::int64_t{x} - world.scrollX;
  const std::int64_t dy = std::int64_t{y} - world.scrollY;
  return dx >= 0 && dx < kViewWidth && dy >= 0 && dy < kViewHeight;
}

}  // namespace

bool Autopilot::clickZone(std::int32_t zone) {
  if (!game::dialogueLetsPlayerAct(world.dialogue().state())) {
    return fail("Klickfläche " + std::to_string(zone) + ": Dialog sperrt die Eingabe");
  }
  if (world.room != nullptr) {
    // Copies: walking may change the room.
    const std::vector<game::ClickZone> zones = world.room->clickZones;
    for (const game::ClickZone& candidate : zones) {
      if (candidate.id != zone || world.room == nullptr) continue;
      float fx = 0.0f;
      float fy = 0.0f;
      float depth = 0.0f;
      if (!world.room->camera.project(candidate.centre, fx, fy, depth, game::kRoomCameraNear)) continue;
      const std::int32_t x = pixel(fx);
      const std::int32_t y = pixel(fy);
      if (!onView(world, x, y)) {
        world.queueCommand(game::makeWalkCommand(candidate.centre, true));
        tick();
        waitUntil(
            [this, x, y] {
              const game::Character* hero = world.selectedCharacter();
              return onView(world, x, y) || hero == nullptr || !hero->isMoving();
            },
            kOnScreenLimit);
      }
      if (onView(world, x, y) && game::clickZoneAt(world, x, y) == zone) {
        world.storyState.setClickedZone(zone);
        return true;
      }
    }
  }
  return fail("Klickfläche " + std::to_string(zone) + " ist in " + krv::latin1ToUtf8(currentRoomName()) +
              " nicht anklickbar");
}

std::int32_t Autopilot::bellFrame() const {
  for (const game::RoomAnimation* animation : world.roomAnimationsInDrawOrder()) {
    if (toLower(animation->name) != "bellring" || animation->frameCount < 1 || animation->stopped != 0) continue;
    // An animation without a frame time stands on its first frame.
    if (!(animation->msPerFrame > 0.0)) return 0;
    const double elapsed = static_cast<double>(world.tickCount - animation->startTick) * 1000.0 / kTicksPerSecond;
    const double frames = std::floor(elapsed / animation->msPerFrame);
    double frame = std::fmod(frames, static_cast<double>(animation->frameCount));
    if (!std::isfinite(frame)) return 0;
    if (frame < 0.0) frame += animation->frameCount;
    return static_cast<std::int32_t>(frame);
  }
  return -1;
}

}  // namespace halvex
