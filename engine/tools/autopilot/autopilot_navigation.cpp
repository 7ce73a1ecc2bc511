// The autopilot's way from room to room: the search over the rooms' exits,
// the exit lists of rooms not loaded, and the step through one exit.

#include <cmath>
#include <deque>
#include <exception>
#include <limits>
#include <map>

#include "engine/core/text_encoding.h"
#include "engine/gamedata/door_keys.h"
#include "engine/rules/attack_codes.h"
#include "engine/rules/item_system.h"
#include "engine/tools/autopilot/autopilot.h"
#include "engine/world/world.h"

namespace halvex {
namespace {

// Limit on exits tried by one goToRoom call, counting successful and failed ones.
constexpr std::int32_t kMostExits = 80;        // exit attempts of one way
constexpr std::int32_t kIdleBeforeClick = 5;   // ticks in control before the exit is clicked again
constexpr std::int64_t kAttackPeriod = 8;      // ticks between two attacks on a blocking enemy
constexpr std::int32_t kKeyOpensDoor = 1;      // of a door record's flags

// The exits of a loaded room that have a target, in its order.
ExitList targetedExits(const std::vector<RoomExit>& exits) {
  ExitList list;
  for (const RoomExit& exit : exits) {
    // Exits with an empty target are left out, so the route search never follows them.
    if (!exit.target.empty()) list.emplace_back(exit.exitNumber, exit.target);
  }
  return list;
}

// Squared length, enough for comparing distances without a square root.
float squaredDistance(const Vec3& a, const Vec3& b) {
  const float dx = a.x - b.x;
  const float dy = a.y - b.y;
  const float dz = a.z - b.z;
  return dx * dx + dy * dy + dz * dz;
}

}  // namespace

// Empty when no room is loaded.
std::string Autopilot::currentRoomName() const { return world.room != nullptr ? world.room->name : std::string(); }

bool Autopilot::goToRoom(const std::string& target) {
  std::set<std::pair<std::string, std::int32_t>> failed;
  for (std::int32_t attempts = 0;;) {
    // Checked both before and after waitFree, because waiting can carry the hero through an exit.
    if (currentRoomName() == target) return true;
    if (!waitFree(kFreeLimit)) return false;
    if (currentRoomName() == target) return true;
    const std::int32_t door = findRouteToRoom(target, failed);
    if (door < 0) return fail("kein Weg von " + krv::latin1ToUtf8(currentRoomName()) + " nach " + target);
    const std::string from = currentRoomName();
    if (!useExit(door, kExitLimit)) {
      const game::Character* hero = world.selectedCharacter();
      if (hero != nullptr && hero->dead != 0) return false;
      printMessage("     Ausgang %d in %s geht nicht: %s\n", door, krv::latin1ToUtf8(from).c_str(),
                   failureReason.c_str());
      // A failed exit is remembered as a room and door pair, so the next search routes around it.
      failed.emplace(from, door);
    }
    if (++attempts >= kMostExits) return fail("nach 80 Räumen nicht in " + target);
  }
}

// A breadth-first search from the current room. firstDoor maps each reached room to the start
// room's door that leads there. For example, if start A reaches B by door 2 and B reaches C, then
// the search for C returns 2. The result is the first door of a route with the fewest rooms, or -1
// when no room or route exists.
std::int32_t Autopilot::findRouteToRoom(const std::string& target,
                                        const std::set<std::pair<std::string, std::int32_t>>& failedExits) {
  if (world.room == nullptr) return -1;
  const std::string start = world.room->name;
  const ExitList startExits = targetedExits(world.room->exits);
  std::deque<std::string> queue{start};
  std::map<std::string, std::int32_t> firstDoor{{start, -1}};
  while (!queue.empty()) {
    const std::string room = queue.front();
    queue.pop_front();
    const ExitList exits = room == start ? startExits : exitsOfRoom(room);
    std::set<std::int32_t> doorsSeen;
    for (const auto& [door, next] : exits) {
      // Only the first listed exit with a given number counts in each room.
      if (!doorsSeen.insert(door).second) continue;
      // Rooms already reached, including the start, are not queued again, which keeps the search
      // finite.
      if (failedExits.contains({room, door}) || firstDoor.contains(next)) continue;
      const std::int32_t first = room == start ? door : firstDoor.at(room);
      // The target is returned as soon as it is reached and is never queued.
      if (next == target) return first;
      firstDoor.emplace(next, first);
      queue.push_back(next);
    }
  }
  return -1;
}

const ExitList& Autopilot::exitsOfRoom(const std::string& room) {
  // The cache key includes the room's variant word, so a room whose variant changes has its exits
  // loaded anew.
  const std::int32_t variant = world.variables.getRoomWord(room, kRoomVariantKey);
  const ExitCacheKey key{room, variant};
  const auto cached = exitCache.find(key);
  if (cached != exitCache.end()) return cached->second;
  // The entry is created before loading, so a room that fails to load stays cached with no exits
  // and is reported once per key.
  ExitList& list = exitCache[key];
  try {
    const std::unique_ptr<game::Room> loaded = game::loadRoom(dataRoot, world.areaTable, room, variant);
    list = targetedExits(loaded->exits);
  } catch (const std::exception& error) {
    // The report stands on a line of its own, also after a line begun (the
    // header of "exits").
    if (!printBuffer.empty()) printMessage("\n");
    printMessage("     Wegsuche: %s Variante %d fehlt (%s)\n", krv::latin1ToUtf8(room).c_str(), variant, error.what());
  }
  return list;
}

// The wait ends successfully as soon as the room changes. Each tick, a barred exit that is not
// cleared suspends the automatic attack and strikes the nearest reachable enemy. A cleared exit
// that needs a key stops the wait as locked when the door record lacks kKeyOpensDoor or no member
// carries the key. Otherwise the exit is clicked again once the hero has had control long enough.
bool Autopilot::useExit(std::int32_t door, std::int32_t limit) {
  const std::string from = currentRoomName();
  const RoomExit* exit = world.room != nullptr ? world.room->findExit(door) : nullptr;
  if (exit == nullptr) return fail("kein Ausgang " + std::to_string(door));
  const std::string target = exit->target;
  const DoorKeyEntry* doorRecord = items.doorOfExit(world, door);
  const std::int32_t key = doorRecord != nullptr ? doorRecord->keyItem : -1;
  // The automatic attack setting is put back after the wait, whatever its outcome.
  const bool botFlag = playAssist.autoAttack;
  bool locked = false;
  std::int32_t freeCount = 0;
  const bool passed = waitUntil(
      [&] {
        if (currentRoomName() != from) return true;
        const bool cleared = (world.exitFlags(door) & game::kExitOpen) != 0;
        const bool blocked = world.isExitBarred(door) && !cleared;
        playAssist.autoAttack = botFlag && !blocked;
        if (blocked) attackNearestReachable();
        // Counts ticks in control up to kIdleBeforeClick + 1 = 6 and stays there. A click needs
        // more than 5, and losing control or clicking resets the count to 0.
        freeCount = heroInControl() ? freeCount + (freeCount <= kIdleBeforeClick ? 1 : 0) : 0;
        const bool needsKey = items.isExitLocked(world, door) && cleared;
        if (needsKey) {
          const DoorKeyEntry* record = items.doorOfExit(world, door);
          if (record == nullptr || (record->flags & kKeyOpensDoor) == 0 || findCarriedItem(record->keyItem) == nullptr) {
            locked = true;
            return true;
          }
        }
        const game::Character* hero = world.selectedCharacter();
        if (hero != nullptr && freeCount > kIdleBeforeClick && hero->doorToUnlock != door &&
            (hero->exitToTake != door || !hero->isMoving()) && (needsKey || !world.isExitBarred(door))) {
          world.queueCommand(game::makeExitCommand(door, true));
          freeCount = 0;
        }
        return false;
      },
      limit);
  playAssist.autoAttack = botFlag;
  if (locked) {
    return fail("Ausgang " + std::to_string(door) + " nach " + krv::latin1ToUtf8(target) + " verschlossen (Schlüssel " +
                std::to_string(key) + ")");
  }
  if (passed) return true;
  // A wait that ran out on an exit that is not barred fails without a new message.
  if (!world.isExitBarred(door)) return false;
  // The message lists every living enemy with its x and z truncated to whole numbers and whether
  // the hero can reach it.
  std::string text = "Ausgang " + std::to_string(door) + " gesperrt (Merker " + std::to_string(world.exitFlags(door)) +
                     "), Gegner:";
  for (game::Character* enemy : world.livingEnemies()) {
    const bool reachable = world.heroCanReach(*enemy);
    text += " " + krv::latin1ToUtf8(enemy->name) + " bei " + std::to_string(static_cast<long long>(enemy->position.x)) +
            "/" + std::to_string(static_cast<long long>(enemy->position.z)) +
            (reachable ? " erreichbar" : " unerreichbar");
  }
  return fail(text);
}

// Acts only in normal input mode, with no dialogue, no film, and on every eighth tick. It strikes
// the reachable living enemy nearest by squared distance. The strict less-than keeps the first of
// two equally near enemies.
void Autopilot::attackNearestReachable() {
  const game::Character* hero = world.selectedCharacter();
  if (hero == nullptr || world.inputMode != game::kInputModeNormal ||
      world.dialogue().state() != game::kDialogueNone || !world.storyState.filmName.empty() ||
      world.tickCount % kAttackPeriod != 0) {
    return;
  }
  const game::Character* nearest = nullptr;
  float best = std::numeric_limits<float>::infinity();
  for (game::Character* enemy : world.livingEnemies()) {
    const float distance = squaredDistance(enemy->position, hero->position);
    if (distance < best && world.heroCanReach(*enemy)) {
      best = distance;
      nearest = enemy;
    }
  }
  if (nearest != nullptr) world.queueCommand(game::makeActionCommand(game::kActionStrike, nearest->id));
}

}  // namespace halvex
