// The autopilot's clicks on the room: click zones, and the bell whose
// swing the command "ring" waits for.

#include <optional>

#include "common/files.h"
#include "engine/core/text_encoding.h"
#include "engine/render/surface.h"
#include "engine/tools/autopilot/autopilot.h"
#include "engine/world/click_zone_at.h"
#include "engine/world/dialogue_turn.h"
#include "engine/world/screen_points.h"
#include "engine/world/world.h"

namespace halvex {
namespace {

constexpr std::int32_t kOnScreenLimit = 3000;  // ticks to walk a zone into view

bool onView(const game::World& world, game::RoomPoint point) {
  const game::FramePoint at = game::framePointOf(world, point);
  return at.x >= 0 && at.x < kFrameWidth && at.y >= 0 && at.y < kFrameHeight;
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
      const std::optional<game::RoomPoint> at = game::roomPicturePoint(world, candidate.centre);
      if (!at) continue;
      const game::RoomPoint point = *at;
      if (!onView(world, point)) {
        world.queueCommand(game::makeWalkCommand(candidate.centre, true));
        tick();
        waitUntil(
            [this, point] {
              const game::Character* hero = world.selectedCharacter();
              return onView(world, point) || hero == nullptr || !hero->isMoving();
            },
            kOnScreenLimit);
      }
      if (onView(world, point) && game::clickZoneAt(world, point.x, point.y) == zone) {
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
    // The frame the scene shows, counted from 0 within the swing.
    const std::int64_t frame = (animation->frameAt(world.tickCount) - 1) % animation->frameCount;
    return static_cast<std::int32_t>(frame < 0 ? frame + animation->frameCount : frame);
  }
  return -1;
}

}  // namespace halvex
