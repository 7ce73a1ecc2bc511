/*
 * Decides which exits of the current room can be walked through and sends the hero towards one. It
 * also opens the room's exits once every living enemy left is out of the hero's reach. Each exit's
 * flags are a room word in the World's variables, and opening or closing changes only the open
 * bit. checkRoomCleared keeps its progress across calls in `clearance`, which resetExitFlags
 * starts afresh.
 */
#include <cstdint>

#include "engine/core/log.h"
#include "engine/world/engine_global_slot.h"
#include "engine/world/world.h"

namespace halvex::game {
namespace {

// Exit flag words lie four keys apart, so exit 2 uses kFirstExitFlagKey + 8.
std::int32_t exitFlagKey(std::int32_t n) { return kFirstExitFlagKey + 4 * n; }

// Only an open exit that is not closed can be walked through.
bool isOpen(std::int32_t word) { return (word & (kExitOpen | kExitClosed)) == kExitOpen; }

constexpr std::int32_t kProbeInterval = 32;  // ticks between two clearance probes
constexpr std::int32_t kRestrictedDoorLimit = 16;

}  // namespace

// With a combat system the kind letter decides; otherwise the character's own hostile flag does.
bool World::isEnemy(const Character& character) const {
  if (combatSystem_ != nullptr) return combatSystem_->kindLetterOf(character.id) == 'f';
  return character.hostile != 0;
}

std::int32_t World::exitFlags(std::int32_t n) const {
  // The unsigned comparison also rejects a negative exit number.
  if (room == nullptr || static_cast<std::uint32_t>(n) >= static_cast<std::uint32_t>(kExitCount)) return 0;
  return variables.getRoomWord(room->name, exitFlagKey(n));
}

// Closes every exit of the room by clearing only its open bit, and restarts the clearance probing.
void World::resetExitFlags() {
  clearance = RoomClearance{};
  if (room == nullptr) return;
  for (std::int32_t n = 0; n < kExitCount; ++n) {
    const std::int32_t word = variables.getRoomWord(room->name, exitFlagKey(n));
    if ((word & kExitOpen) != 0) variables.setRoomWord(room->name, exitFlagKey(n), word & ~kExitOpen);
  }
}

void World::collectLivingEnemies(std::vector<Character*>& out) {
  out.clear();
  for (auto& [id, character] : characters) {
    if (character.dead == 0 && character.removed == 0 && isEnemy(character)) out.push_back(&character);
  }
}

std::vector<Character*> World::livingEnemies() {
  std::vector<Character*> enemies;
  collectLivingEnemies(enemies);
  return enemies;
}

// Uses the first party member rather than the selected one, and overwrites walkPath_, which walkTo
// also fills. Without a hero or room every enemy counts as reachable.
bool World::heroCanReach(const Character& character) {
  const Character* hero = party.empty() ? nullptr : findCharacter(party.front().characterId);
  if (hero == nullptr || room == nullptr) return true;
  room->navMesh.findPath(hero->position, character.position, walkPath_);
  return walkPath_.found;
}

// The list is up to 16 words of the room script's data, ended early by a
// negative word or by the end of the data.
bool World::isDoorRestricted(std::int32_t door) {
  // The room script stores the list's address in an engine global; anything that is not a data
  // address means no restriction.
  const std::int32_t list = engineGlobal(worldGlobalSlots().doorRestriction);
  if (!scriptVm->isDataAddress(list)) return false;
  for (std::int32_t i = 0; i < kRestrictedDoorLimit; ++i) {
    const std::int64_t lastByte = std::int64_t{list} + 4 * std::int64_t{i} + 3;
    // Each word's last byte must also be inside the script data, and the 64-bit sum keeps the
    // check from overflowing.
    if (lastByte > INT32_MAX || !scriptVm->isDataAddress(static_cast<std::int32_t>(lastByte))) return false;
    const std::int32_t listed = scriptVm->wordAt(list, i);
    if (listed < 0) return false;
    if (listed == door) return true;
  }
  return false;
}

// Barred when there is no room or no such exit, the exit leads nowhere, its flags are not open, an
// item keeps it locked, or the script restricts it.
bool World::isExitBarred(std::int32_t door) {
  if (room == nullptr) return true;
  const RoomExit* exit = room->findExit(door);
  return exit == nullptr || exit->target.empty() || !isOpen(exitFlags(door)) || items_->isExitLocked(*this, door) ||
         isDoorRestricted(door);
}

void World::walkOrGoStraight(Character& character, Vec3 target) {
  // Falls back to a straight walk when the navigation mesh finds no path.
  if (!walkTo(character, target, false)) walkTo(character, target, true);
}

void World::takeExit(Character& hero, const PlayerCommand& command) {
  const RoomExit* exit = room->findExit(command.exit);
  if (exit == nullptr) return;
  const std::int32_t door = exit->exitNumber;
  // The clicked door is recorded even when the exit turns out to be barred.
  setEngineGlobal(worldGlobalSlots().clickedDoor, door);
  Vec3 unlockPoint;
  // Unlocking comes before the barred check, so a locked exit still draws the hero to its unlock
  // point.
  if (items_->canUnlockExit(*this, door, unlockPoint)) {
    hero.running = command.running ? 1 : 0;
    hero.exitToTake = -1;
    walkOrGoStraight(hero, unlockPoint);
    // Set after the walk because walkTo resets doorToUnlock to -1.
    hero.doorToUnlock = door;
    return;
  }
  if (isExitBarred(door)) {
    logLine("Takt %lld: Ausgang %d gesperrt", static_cast<long long>(tickCount), door);
    return;
  }
  hero.running = command.running ? 1 : 0;
  walkOrGoStraight(hero, exit->walkTarget);
  hero.exitToTake = door;
}

void World::checkRoomCleared() {
  // While the openAllDoors global is set, no probing happens.
  if (engineGlobal(worldGlobalSlots().openAllDoors) != 0) return;
  const std::int32_t probe = clearance.probeCount;
  clearance.probeCount = static_cast<std::int32_t>(static_cast<std::uint32_t>(probe) + 1u);
  // Only every 32nd call probes (counts 31, 63, 95 and so on), and none does once the room is
  // cleared.
  if (static_cast<std::uint32_t>(probe) % kProbeInterval != kProbeInterval - 1 || clearance.cleared != 0) return;

  collectLivingEnemies(enemies_);
  const auto count = static_cast<std::int64_t>(enemies_.size());
  // The room is cleared when every enemy tested in the last full pass was unreachable. With no
  // enemies and a zero count this happens at the first probe.
  if (count == clearance.unreachableCount) {
    if (room != nullptr) {
      for (std::int32_t n = 0; n < kExitCount; ++n) {
        const std::int32_t word = variables.getRoomWord(room->name, exitFlagKey(n));
        // Exits flagged as never opened by clearance stay as they are.
        if ((word & kExitNeverOpenedByClearance) == 0)
          variables.setRoomWord(room->name, exitFlagKey(n), word | kExitOpen);
      }
    }
    clearance.cleared = 1;
  }
  if (count == 0) return;
  // Killed enemies shorten the list, so the index may lie beyond it.
  clearance.probeIndex = static_cast<std::int32_t>(static_cast<std::uint32_t>(clearance.probeIndex) + 1u);
  // Passing the end starts a new pass, resetting the unreachable count.
  if (clearance.probeIndex < 0 || clearance.probeIndex >= count) {
    clearance.probeIndex = 0;
    clearance.unreachableCount = 0;
  }
  // One enemy is tested per probe. For example, with three unreachable enemies the count reaches 3
  // after a full pass, and the next probe clears the room.
  if (!heroCanReach(*enemies_[static_cast<std::size_t>(clearance.probeIndex)])) ++clearance.unreachableCount;
}

}  // namespace halvex::game
