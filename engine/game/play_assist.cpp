/*
 * tick first ends a film, then measures how long the dialogue's change count has stood still. It
 * queues at most one dialogue command per tick and resets that count afterwards. Next it counts
 * the tick and runs zone clicking and enemy removal. Healing and attacking run only when a combat
 * system exists.
 */
#include "engine/game/play_assist.h"

#include "engine/rules/attack_codes.h"
#include "engine/rules/unattended_play.h"
#include "engine/world/dialogue_turn.h"
#include "engine/world/player_command.h"
#include "engine/world/world.h"

namespace halvex::game {
namespace {

constexpr std::int32_t kLineTicks = 40;   // a line is clicked on after more ticks than this
constexpr std::int32_t kPanelTicks = 5;   // questions, the companion choice and traders
constexpr std::int32_t kZonePeriod = 100;
constexpr std::int32_t kZoneTick = 50;    // of each period
constexpr std::int32_t kHostilesSpared = 100;  // ticks
constexpr float kAttackReach = 100000.0f;

// Counters run for ever: past the largest value they wrap.
std::int32_t counted(std::int32_t n) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(n) + 1u); }

}  // namespace

void PlayAssist::tick(World& world) {
  // Films are recorded in the order they come up, before being finished.
  if (skipFilms && !world.storyState.filmName.empty()) {
    skippedFilms.push_back(world.storyState.filmName);
    world.finishFilm();
  }

  const WorldDialogue& dialogue = world.dialogue();
  const std::int32_t changes = dialogue.changeCount();
  // Any change restarts the count. A line then is clicked on the 41st unchanged tick, when
  // sameChangeTicks reaches 41.
  if (changes != lastChange) {
    lastChange = changes;
    sameChangeTicks = 0;
  } else {
    sameChangeTicks = counted(sameChangeTicks);
  }
  const std::uint8_t state = dialogue.state();
  PlayerCommand command;
  // The four states exclude each other, so only one branch fires.
  if (state == kDialogueLine && sameChangeTicks > kLineTicks) {
    command = commandOfKind(kCommandDialogueOn);
  } else if (state == kDialogueQuestion && sameChangeTicks > kPanelTicks) {
    command = commandOfKind(kCommandAnswer);
    command.answer = questionAnswer;
  } else if (state == kDialogueCompanionChoice && sameChangeTicks > kPanelTicks) {
    command = commandOfKind(kCommandCompanions);
    command.companions = dialogue.candidates();
  } else if (state == kDialogueTrader && sameChangeTicks > kPanelTicks) {
    command = commandOfKind(kCommandLeaveTrader);
  }
  if (command.kind != kCommandNone) {
    world.queueCommand(command);
    // The reset stops the same command from being queued every tick while the dialogue has not yet
    // reacted; it comes again only after the threshold.
    sameChangeTicks = 0;
  }

  // Counted before the checks below, so the first tick is 1: zones are clicked at ticks 50, 150,
  // 250 and so on, and hostiles are removed from tick 101 on.
  tickCount = counted(tickCount);

  // Only outside a dialogue; every zone of the room is marked at once.
  if (clickZones && tickCount % kZonePeriod == kZoneTick && state == kDialogueNone && world.room != nullptr) {
    for (const ClickZone& zone : world.room->clickZones) world.storyState.setClickedZone(zone.id);
  }
  if (removeHostiles && tickCount > kHostilesSpared) {
    for (auto& [id, character] : world.characters) {
      if (character.hostile != 0) character.removed = 1;
    }
  }

  WorldCombat* combat = world.combatSystem();
  if (combat == nullptr) return;
  if (healParty) {
    for (const PartyMember& member : world.party) {
      const Character* character = world.findCharacter(member.characterId);
      // Only living members below their maximum are healed, by their maximum.
      if (character != nullptr && character->dead == 0 && character->hitPoints < character->maxHitPoints) {
        combat->heal(member.characterId, character->maxHitPoints);
      }
    }
  }
  const Character* hero = world.selectedCharacter();
  // Also requires the normal input mode, a dialogue state that lets the player act and a selected
  // hero.
  if (autoAttack && world.inputMode == kInputModeNormal && dialogueLetsPlayerAct(state) && isAttackTick(tickCount) &&
      hero != nullptr) {
    const std::int32_t enemy = combat->nearestEnemy(hero->id, kAttackReach, 0.0f, true);
    // An enemy id of 0 means none was found, so nothing is queued.
    if (enemy != 0) world.queueCommand(makeActionCommand(kActionStrike, enemy));
  }
}

}  // namespace halvex::game
