#pragma once
// What the World remembers across room changes: per room the characters
// that must be there again when the party comes back (chests, characters a
// script left behind), and per handle the values of companions who leave
// the party for a while.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/vec3.h"

namespace halvex::game {

class World;
struct Room;

struct RememberedCharacter {
  std::int32_t id = 0;
  std::int32_t handle = 0;
  std::string name;
  Vec3 position;
  float heading = 0.0f;
  std::uint8_t joinsParty = 0;
};

struct CompanionValues {
  std::int32_t id = 0;  // the character that holds them now
  std::int32_t maxHitPoints = 0;
  std::int32_t magicPoints = 0;
  std::int32_t maxMagicPoints = 0;
  std::int32_t orbElement = -1;  // -1 none
};

class RoomMemory {
 public:
  explicit RoomMemory(World& world) : world(world) {}

  // Forgets everything.
  void reset();
  // The room change calls leave for the room it leaves, before the new one
  // replaces it, and enter for the new room before the travellers arrive.
  void leave(const Room& room);
  void enter(const Room& room);

  World& world;
  std::map<std::string, std::vector<RememberedCharacter>> rooms;  // by room name
  std::map<std::int32_t, CompanionValues> companionValues;         // by handle
  std::vector<RememberedCharacter> pending;  // kept in the current room by a script
};

}  // namespace halvex::game
