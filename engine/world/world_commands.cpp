/*
 * Turns each player command into an action of the World. Movement and actions go to the selected
 * hero, and selection commands change the party's selection flags and leading index. Talk,
 * dialogue, magic and shot commands are handed to the dialogue, magic and combat parts. Movement,
 * exit, action and talk commands are dropped while the dialogue does not let the player act, and a
 * dead selected hero counts as no hero.
 */
#include <cmath>
#include <cstdint>

#include "engine/world/dialogue_turn.h"
#include "engine/world/world.h"

namespace halvex::game {
namespace {

// Commands that wait while a dialogue line, question or panel is up.
bool waitsForDialogue(std::uint8_t kind) {
  // Halt and the selection, dialogue, magic and shot commands are not listed, so they still work
  // during a conversation.
  return kind == kCommandWalk || kind == kCommandDirection || kind == kCommandExit || kind == kCommandAction ||
         kind == kCommandTalk;
}


// Drops any exit to take or door to unlock along with the path, so this walk triggers nothing
// later.
void stopWalking(Character& hero) {
  hero.clearPath();
  hero.exitToTake = -1;
  hero.doorToUnlock = -1;
}

void selectHero(std::vector<PartyMember>& party, std::int32_t& selectedIndex, const PlayerCommand& command) {
  const std::int32_t i = command.heroIndex;
  // An index outside the party is ignored.
  if (i < 0 || static_cast<std::size_t>(i) >= party.size()) return;
  PartyMember& member = party[static_cast<std::size_t>(i)];
  // With addToSelection the leading index stays and only the flag toggles: a selected member other
  // than the leader is deselected, while the leader stays selected and an unselected member is
  // added.
  if (command.addToSelection) {
    member.selected = member.selected != 0 && i != selectedIndex ? 0 : 1;
    return;
  }
  for (PartyMember& other : party) other.selected = 0;
  member.selected = 1;
  selectedIndex = i;
}

// The next selected entry after the selected index, round the party.
void selectNextHero(const std::vector<PartyMember>& party, std::int32_t& selectedIndex) {
  const auto n = static_cast<std::int64_t>(party.size());
  for (std::int64_t k = 1; k <= n; ++k) {
    // The double modulo keeps j in 0 to n-1 even for a negative index. For example, with n = 3 and
    // index 2, k = 1 gives 0. With only the current member selected the loop reaches it again at k
    // = n, and an empty party leaves the index as it is.
    const std::int64_t j = ((selectedIndex + k) % n + n) % n;
    if (party[static_cast<std::size_t>(j)].selected != 0) {
      selectedIndex = static_cast<std::int32_t>(j);
      return;
    }
  }
}

}  // namespace

void World::executeCommand(const PlayerCommand& command) {
  const std::uint8_t kind = command.kind;
  if (waitsForDialogue(kind) && !dialogueLetsPlayerAct(dialogue_->state())) return;
  // Kinds numbered from walk to exit cancel a pending walk towards a character to talk to.
  if (kind >= kCommandWalk && kind <= kCommandExit) dialogue_->clearPendingApproach();
  Character* hero = selectedCharacter();
  if (hero != nullptr && hero->dead != 0) hero = nullptr;

  switch (kind) {
    case kCommandWalk:
      if (hero == nullptr) return;
      hero->exitToTake = -1;
      hero->running = command.running ? 1 : 0;
      walkTo(*hero, command.point, false);
      return;
    case kCommandDirection:
      if (hero == nullptr) return;
      stopWalking(*hero);
      hero->running = command.running ? 1 : 0;
      hero->steering = Vec3{command.direction.x, 0.0f, command.direction.z};
      // A near-zero direction stops steering: (0.0005, 0.0004) sums to 0.0009, which is not above
      // 0.001.
      hero->steeringActive = std::fabs(command.direction.x) + std::fabs(command.direction.z) > 0.001f ? 1 : 0;
      return;
    case kCommandHalt:
      if (hero != nullptr) stopWalking(*hero);
      return;
    case kCommandExit:
      if (hero != nullptr && room != nullptr) takeExit(*hero, command);
      return;
    case kCommandAction:
      if (hero == nullptr) return;
      // With a point the action is ordered at that spot; without one only the target and action
      // are set.
      if (command.hasPoint) {
        combat_->command(hero->id, command.target, command.action, command.point);
      } else {
        combat_->setTarget(hero->id, command.target, command.action);
      }
      return;
    case kCommandSelectHero:
      selectHero(party, selectedIndex, command);
      return;
    case kCommandAllHeroes:
      for (PartyMember& member : party) member.selected = 1;
      return;
    case kCommandNextHero:
      selectNextHero(party, selectedIndex);
      return;
    case kCommandTalk:
      // Runs even when there is no living hero.
      dialogue_->approach(command.target);
      return;
    case kCommandDialogueOn:
      dialogue_->next();
      return;
    case kCommandAnswer:
      dialogue_->answer(command.answer ? 1 : 0);
      return;
    case kCommandCompanions:
      dialogue_->chooseCompanions(command.companions);
      return;
    case kCommandLeaveTrader:
      dialogue_->leaveTrader();
      return;
    case kCommandOrb:
    case kCommandCast:
      magic_->castCommand(command);
      return;
    case kCommandShotAllowance:
      // Every selected member gets the allowance, dead or alive.
      for (const PartyMember& member : party) {
        if (member.selected != 0) combat_->setShotAllowance(member.characterId, command.value);
      }
      return;
    default:
      return;
  }
}

}  // namespace halvex::game
