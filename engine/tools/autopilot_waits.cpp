// The autopilot's waiting and the conditions its steps wait for.

#include <memory>

#include "engine/game/saving.h"
#include "engine/tools/autopilot.h"
#include "engine/world/world.h"

namespace halvex {
namespace {

constexpr std::int32_t kFreeTests = 60;  // consecutive tests in control that make the hero free

}  // namespace

bool Autopilot::fail(const std::string& text) {
  failureReason = text;
  return false;
}

// Tests before each of up to limit ticks and once after the last. A game end stops it with false
// and no reason set; a dead selected hero stops it with "Held tot".
bool Autopilot::waitUntil(const WaitCondition& condition, std::int32_t limit) {
  for (std::int32_t i = 0; i < limit; ++i) {
    const bool holds = condition();
    if (holds) return true;
    if (world.storyState.gameEnded != 0) return holds;
    const game::Character* hero = world.selectedCharacter();
    if (hero != nullptr && hero->dead != 0) return fail("Held tot");
    tick();
  }
  if (condition()) return true;
  return fail("nach " + std::to_string(limit) + " Takten nicht eingetreten");
}

bool Autopilot::heroInControl() const {
  return world.inputMode == game::kInputModeNormal && world.dialogue().state() == game::kDialogueNone &&
         world.storyState.filmName.empty();
}

WaitCondition Autopilot::freeCondition() const {
  auto inControl = std::make_shared<std::int32_t>(0);
  return [this, inControl] {
    *inControl = heroInControl() ? *inControl + (*inControl <= kFreeTests ? 1 : 0) : 0;
    return *inControl > kFreeTests;
  };
}

WaitCondition Autopilot::roomReachedCondition(const std::string& room) const {
  return [this, room] { return world.room != nullptr && world.room->name == room; };
}

WaitCondition Autopilot::roomStateCondition(const std::string& room, std::int32_t state) const {
  return [this, room, state] { return world.variables.getRoomWord(room, game::kRoomStateKey) == state; };
}

WaitCondition Autopilot::gameEndedCondition() const {
  return [this] { return world.storyState.gameEnded != 0; };
}

// Saving needs both canSaveGame's permission and the hero in control, so a save is never made
// mid-dialogue or during a film.
WaitCondition Autopilot::canSaveCondition() const {
  return [this] { return game::canSaveGame(world) && heroInControl(); };
}

}  // namespace halvex
