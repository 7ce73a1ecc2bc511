// The autopilot's waiting and the conditions its steps wait for.

#include <memory>

#include "engine/game/saving.h"
#include "engine/rules/attack_codes.h"
#include "engine/rules/item_system.h"
#include "engine/rules/unattended_play.h"
#include "engine/tools/autopilot/autopilot.h"
#include "engine/world/world.h"

namespace halvex {
namespace {

constexpr std::int32_t kFreeTests = 60;  // consecutive tests in control that make the hero free
constexpr std::int32_t kCalmTests = 90;  // consecutive tests in control after the last enemy
constexpr float kEnemyReach = 100000.0f;
constexpr std::int32_t kMissedTests = 600;  // consecutive tests without the cast's target
constexpr std::uint32_t kCastPeriod = 30;    // aid ticks between two casts

// Counts consecutive tests up to one past the mark, so it cannot overflow.
void countUpTo(std::int32_t& count, std::int32_t mark) {
  // With mark 60 the count stops at 61, the first value above the mark, which is what the
  // conditions test for.
  if (count <= mark) ++count;
}

}  // namespace

bool Autopilot::fail(const std::string& text) {
  failureReason = text;
  return false;
}

// Tests the condition before each tick, for up to limit ticks, and once more after the last tick.
// A game end stops it with false and leaves failureReason untouched. A dead selected hero stops it
// with "Held tot". A timeout records the limit in the reason.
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

// Control means normal input mode, no dialogue state and no film playing.
bool Autopilot::heroInControl() const {
  return world.inputMode == game::kInputModeNormal && world.dialogue().state() == game::kDialogueNone &&
         world.storyState.filmName.empty();
}

WaitCondition Autopilot::freeCondition() const {
  // The counter sits in a shared_ptr, so every copy of the returned condition shares it and each
  // freeCondition call starts again at zero. The condition holds only after 61 consecutive tests
  // in control; a single test out of control resets the count.
  auto inControl = std::make_shared<std::int32_t>(0);
  return [this, inControl] {
    if (heroInControl()) {
      countUpTo(*inControl, kFreeTests);
    } else {
      *inControl = 0;
    }
    return *inControl > kFreeTests;
  };
}

WaitCondition Autopilot::roomReachedCondition(const std::string& room) const {
  return [this, room] { return world.room != nullptr && world.room->name == room; };
}

WaitCondition Autopilot::roomStateCondition(const std::string& room, std::int32_t state) const {
  return [this, room, state] { return world.variables.getRoomWord(room, kRoomStateKey) == state; };
}

WaitCondition Autopilot::gameEndedCondition() const {
  return [this] { return world.storyState.gameEnded != 0; };
}

WaitCondition Autopilot::conversationStartedCondition() const {
  return [this] { return world.dialogue().state() != game::kDialogueNone; };
}

WaitCondition Autopilot::itemPickedUpCondition(std::int32_t item) const {
  return [this, item] {
    const ItemRecord* record = items.state.find(item);
    // A record that no longer exists also counts as picked up.
    return record == nullptr || record->place != ItemPlace::InRoom;
  };
}

WaitCondition Autopilot::chestEmptyCondition(std::int32_t chest) const {
  return [this, chest] { return !items.chestHasContents(world, chest); };
}

WaitCondition Autopilot::fightOverCondition() const {
  auto calm = std::make_shared<std::int32_t>(0);
  return [this, calm] {
    game::WorldCombat* combat = world.combatSystem();
    const game::Character* hero = world.selectedCharacter();
    const std::int32_t heroId = hero != nullptr ? hero->id : 0;
    // When no hero is selected, id 0 is passed. Any enemy that nearestEnemy finds, or a hero out
    // of control, resets the calm count; kCalmTests+1 consecutive calm tests end the fight wait.
    const bool enemy = combat != nullptr && combat->nearestEnemy(heroId, kEnemyReach, 0.0f, true) != 0;
    if (enemy || !heroInControl()) {
      *calm = 0;
    } else {
      countUpTo(*calm, kCalmTests);
    }
    return *calm > kCalmTests;
  };
}

// While the target lives, each test on an attack tick with the hero in control queues a strike, so
// waiting on this condition drives the fight. A missing or dead target ends the wait.
WaitCondition Autopilot::targetDownCondition(std::int32_t target) {
  return [this, target] {
    const game::Character* character = world.findCharacter(target);
    if (character == nullptr || character->dead != 0) return true;
    if (heroInControl() && game::isAttackTick(aidTicks())) {
      world.queueCommand(game::makeActionCommand(game::kActionStrike, target));
    }
    return false;
  };
}

// While the named figure can be found, each test with the hero in control on a multiple of
// kCastPeriod aid ticks queues a cast at it. The wait ends only after kMissedTests+1 consecutive
// tests without finding the figure, and finding it again resets that count.
WaitCondition Autopilot::castTargetGoneCondition(const std::string& name) {
  auto missed = std::make_shared<std::int32_t>(0);
  return [this, name, missed] {
    const game::Character* target = findCharacterByName(name);
    if (target == nullptr) {
      countUpTo(*missed, kMissedTests);
      return *missed > kMissedTests;
    }
    *missed = 0;
    if (heroInControl() && aidTicks() % kCastPeriod == 0) {
      world.queueCommand(game::initCastCommand(false, target->id, Vec3{}));
    }
    return false;
  };
}

WaitCondition Autopilot::canSaveCondition() const {
  return [this] { return game::canSaveGame(world) && heroInControl(); };
}

}  // namespace halvex
