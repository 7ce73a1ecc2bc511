// GameSession::start: how a game begins from the start options.

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/log.h"
#include "engine/game/game_session.h"
#include "engine/game/game_session_state.h"
#include "engine/game/item_start_options.h"
#include "engine/game/save_file.h"

namespace halvex::game {
namespace {

// Use counts that -orb-level asks for: level 3 and above, level 2, else.
constexpr std::int32_t kHighOrbUses = 60;
constexpr std::int32_t kMiddleOrbUses = 20;

// E.g. level 1 gives 0 uses, level 2 gives 20, level 5 gives 60.
std::int32_t orbUses(std::int32_t orbLevel) {
  if (orbLevel >= 3) return kHighOrbUses;
  return orbLevel == 2 ? kMiddleOrbUses : 0;
}

// An -enemy entry "name:x,z" as a name and a position at height y; false
// for an entry without ':' or without both numbers.
bool parseEnemy(const std::string& entry, float y, std::string& name, Vec3& position) {
  // E.g. "goblin:3.5,-2" gives the name "goblin" and the position (3.5, y, -2); only the first ':'
  // splits, and an empty name is kept.
  const std::size_t colon = entry.find(':');
  if (colon == std::string::npos) return false;
  float x = 0.0f;
  float z = 0.0f;
  if (std::sscanf(entry.c_str() + colon + 1, "%f,%f", &x, &z) != 2) return false;
  name = entry.substr(0, colon);
  position = {x, y, z};
  return true;
}

}  // namespace

// Exactly one of load, room or new game runs, in that priority; every later step runs after
// whichever it was.
void GameSession::start(const GameStartOptions& options) {
  GameSessionState& s = *state_;
  World& world = s.world;
  if (!options.loadFile.empty()) {
    const SaveGame save = readSaveFile(options.loadFile);
    loadState(save.sessionState);
    logLine("Schnappschuss %s geladen: %s, Takt %lld", options.loadFile.c_str(), save.roomName.c_str(),
            static_cast<long long>(save.tick));
  } else if (!options.room.empty()) {
    world.startInRoom(options.room, options.arrive, options.roomState);
  } else {
    // Only a new game clears the items; a load or a room start keeps them as they are.
    s.items.reset();
    world.startNewGame();
  }
  for (const std::string& hero : options.heroes) world.joinParty(hero);

  for (const std::int32_t element : options.orbs) world.magic().grantOrb(element, orbUses(options.orbLevel));
  // Besides granting the orbs, one command is queued for the first orb listed, at one level below
  // orbLevel and never below 0.
  if (!options.orbs.empty()) {
    PlayerCommand take;
    take.kind = kCommandOrb;
    take.orb = options.orbs.front();
    take.orbLevel = std::max(options.orbLevel - 1, 0);
    take.heroIndex = -1;
    world.queueCommand(take);
  }

  // Enemies are placed at the selected hero's height, or at 0 without one.
  const Character* hero = world.selectedCharacter();
  const float heroY = hero != nullptr ? hero->position.y : 0.0f;
  for (const std::string& entry : options.enemies) {
    std::string name;
    Vec3 position;
    if (!parseEnemy(entry, heroY, name, position)) continue;
    Vec3 onFloor;
    // The position is moved onto the floor when the room's nav mesh finds one there; otherwise the
    // parsed position is used as it is.
    if (world.room != nullptr && world.room->navMesh.placeOnFloor(position, onFloor)) position = onFloor;
    world.magic().spawnCharacter(name, position);
  }
  // Item options come last, after the party and enemies exist.
  applyItemOptions(options.itemOptions, world, s.items);
}

}  // namespace halvex::game
