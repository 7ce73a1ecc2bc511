/*
 * Plays the character without input, once per world step. step first moves the dialogue on,
 * clicking a line once it has shown for 30 ticks and answering every question yes. When the
 * dialogue lets the player act, it notes room changes and runs tutorialStep, and fightStep runs
 * only when no tutorial case applies. topicStarted feeds both: a "system" topic stores an
 * instruction word for fightStep, and the tutorial event enables the tutorial cases.
 */
#include "engine/tools/session/combat_bot.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/rules/attack_codes.h"
#include "engine/rules/character_name_key.h"
#include "engine/rules/item_system.h"
#include "engine/rules/unattended_play.h"
#include "engine/world/dialogue_turn.h"
#include "engine/world/player_command.h"
#include "engine/world/world.h"

namespace halvex {
namespace {

using game::PlayerCommand;

constexpr std::int64_t kLineTicks = 30;       // a line is clicked on once it has been shown this long
constexpr std::int64_t kHouseWait = 40;       // then the house is left through kHouseInnerExit
constexpr std::int64_t kHouseReturnWait = 60;  // after the practice fight, through exit 0
constexpr std::int64_t kSwordCheckTicks = 5;   // after entering the inner room
constexpr std::int64_t kInnerExitTicks = 20;
constexpr std::int32_t kHouseInnerExit = 2;
constexpr std::int32_t kBackExit = 0;
constexpr std::int32_t kHouseEntered = 1;  // the house's word 8: the tutorial begins
constexpr std::int32_t kHouseFought = 3;   // the practice enemy is dead
constexpr std::int32_t kShieldSteps = 20;
constexpr float kEnemyReach = 3000.0f;

// Whether at least n ticks have passed from since to t; ticks come from
// saves, so the difference is taken without overflow.
bool reached(std::int64_t t, std::int64_t since, std::int64_t n) {
  // since must not lie after t; the unsigned subtraction avoids signed overflow for ticks far
  // apart. With t 100, since 70 and n 30 the answer is yes, while a since after t, as after a jump
  // back, gives no.
  return since <= t && static_cast<std::uint64_t>(t) - static_cast<std::uint64_t>(since) >= static_cast<std::uint64_t>(n);
}

std::int32_t houseWord(const game::World& world) {
  return world.variables.getRoomWord(kTutorialHouse, kRoomStateKey);
}

}  // namespace

void CombatBot::topicStarted(const std::string& event, const std::string& qualifier, const std::string& /*topic*/) {
  // Names are compared in lower case, so "System" matches as well.
  const std::string name = toLower(event);
  if (name == "system") {
    // Only the latest word is kept; fightStep consumes it once the hero is ready.
    pendingWord = game::instructionWord(qualifier);
  } else if (name == kTutorialEvent) {
    heroEventSeen = true;
  }
}

void CombatBot::step(game::World& world, std::vector<PlayerCommand>& commands) {
  // Without a selected character, a combat system or a room the bot issues nothing, dialogue
  // commands included.
  if (world.selectedCharacter() == nullptr || world.combatSystem() == nullptr || world.room == nullptr) return;
  const std::int64_t t = world.tickCount;

  const game::WorldDialogue& dialogue = world.dialogue();
  const std::uint8_t state = dialogue.state();
  if (state == game::kDialogueLine && reached(t, dialogue.lineStartTick(), kLineTicks)) {
    commands.push_back(commandOfKind(game::kCommandDialogueOn));
  } else if (state == game::kDialogueQuestion) {
    PlayerCommand answer = commandOfKind(game::kCommandAnswer);
    answer.answer = true;
    commands.push_back(answer);
  }
  // Room tracking and fighting wait while the dialogue holds the player.
  if (!game::dialogueLetsPlayerAct(state)) return;

  // Entering another room restarts the room timer and clears the per-room flags, so the inner
  // room's checks run again on each visit.
  if (world.room->name != lastRoom) {
    lastRoom = world.room->name;
    roomEnteredTick = t;
    swordChecked = false;
    innerExitSent = false;
  }
  // tutorialStep returning true means there is no fighting this step.
  if (!tutorialStep(world, t, commands)) fightStep(world, t, commands);
}

bool CombatBot::tutorialStep(game::World& world, std::int64_t t, std::vector<PlayerCommand>& commands) {
  if (lastRoom == kTutorialHouse && heroEventSeen && houseWord(world) == kHouseEntered) {
    // 0 means not started; the timer is stamped on the first step in which the house word reads 1.
    if (houseTimer1 == 0) houseTimer1 = t;
    if (!houseExitSent && reached(t, houseTimer1, kHouseWait)) {
      houseExitSent = true;
      commands.push_back(game::makeExitCommand(kHouseInnerExit, true));
    }
    return true;
  }
  // This case does not need the tutorial event.
  if (lastRoom == kTutorialHouse && houseWord(world) == kHouseFought) {
    if (houseTimer3 == 0) houseTimer3 = t;
    if (!houseReturnSent && reached(t, houseTimer3, kHouseReturnWait)) {
      houseReturnSent = true;
      commands.push_back(game::makeExitCommand(kBackExit, false));
    }
    return true;
  }
  if (lastRoom == kTutorialInnerRoom && heroEventSeen) {
    // Without an item system the sword check is skipped, but the exit still follows after 20
    // ticks.
    if (items != nullptr && !swordChecked && reached(t, roomEnteredTick, kSwordCheckTicks)) {
      swordChecked = true;
      checkShortSword(world);
    }
    if (!innerExitSent && reached(t, roomEnteredTick, kInnerExitTicks)) {
      innerExitSent = true;
      commands.push_back(game::makeExitCommand(kBackExit, true));
    }
    return true;
  }
  return false;
}

void CombatBot::checkShortSword(game::World& world) {
  const std::string key = characterNameKey(*world.selectedCharacter());
  bool hasSword = false;
  for (const ItemRecord* item : items->itemsCarriedBy(key)) hasSword = hasSword || item->type == kShortSwordType;
  if (!hasSword) {
    items->giveItem(key, kShortSwordType, 1, false);
    logLine("Autopilot: Kurzschwert fehlt im Rucksack, gegeben");
  }
  // Ids and types first: equipping changes the records.
  std::vector<std::pair<std::int32_t, std::int32_t>> unequipped;
  // A sword given just above is included in this second scan.
  for (const ItemRecord* item : items->itemsCarriedBy(key)) {
    if ((item->type == kShortSwordType || item->type == kTutorialShieldType) && !item->equipped) {
      unequipped.emplace_back(item->id, item->type);
    }
  }
  for (const auto& [id, type] : unequipped) {
    const bool done = items->equip(key, id);
    logLine("Autopilot: Gegenstand %d ausrüsten: %s", type, done ? "ja" : "nein");
  }
}

void CombatBot::fightStep(game::World& world, std::int64_t t, std::vector<PlayerCommand>& commands) {
  game::WorldCombat& combat = *world.combatSystem();
  const std::int32_t heroId = world.selectedCharacter()->id;
  // A hero outside the fight gets no commands.
  const game::Combatant* hero = combat.findCombatant(heroId);
  if (hero == nullptr) return;
  const bool idle = hero->state == game::kCombatReady;

  // The word waits until the hero is ready, so an order is not lost while the hero is busy.
  if (!pendingWord.empty() && idle) {
    if (pendingWord == game::kShieldWord) {
      shieldTicks = kShieldSteps;
    } else if (const std::int32_t action = game::instructionAction(pendingWord, false); action != game::kActionNone) {
      commands.push_back(game::makeActionCommand(static_cast<std::uint8_t>(action), 0));
    }
    pendingWord.clear();
  }
  // The shield is held by one command per step for 20 steps, alongside any strike.
  if (shieldTicks > 0) {
    commands.push_back(game::makeActionCommand(game::kActionShield, 0));
    --shieldTicks;
  }
  // A result of 0 means there is no enemy within 3000 units.
  const std::int32_t enemy = combat.nearestEnemy(heroId, kEnemyReach, 0.0f, false);
  // Strikes come only on attack ticks, with the hero ready and outside cut scenes.
  if (enemy != 0 && pendingWord.empty() && idle && game::isAttackTick(t) && world.inputMode != game::kInputModeCutScene) {
    commands.push_back(game::makeActionCommand(game::kActionStrike, enemy));
  }
}

}  // namespace halvex
