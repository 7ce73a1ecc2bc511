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
struct Character;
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
  // replaces it: the room keeps the characters a script kept there that
  // did not join the party, and its chests. enter, for the new room before
  // the travellers arrive, creates them again (once); those kept as party
  // members join again while there is room.
  void leave(const Room& room);
  void enter(const Room& room);
  // Keeps the character in the current room; a party member's values are
  // remembered too. Nothing for the dead and for chests.
  void keepInRoom(const Character& character);
  // The values a companion takes along when it comes back: hit points
  // maximum, magic, magic maximum and its orb, under its handle.
  void rememberValues(const Character& character);
  // Gives the character the values remembered under its handle: the typed
  // words (kind 3) of the character that held them, hit points from word
  // 28, the maxima and magic, and the orb when no other party member holds
  // its element.
  void restoreValues(Character& character);
  // Erases every other chest of the same handle standing less than a unit
  // away.
  void removeDuplicateChests(const Character& character);
  // Whether a room keeps the character.
  bool remembers(std::int32_t id) const;

  World& world;
  std::map<std::string, std::vector<RememberedCharacter>> rooms;  // by room name
  std::map<std::int32_t, CompanionValues> companionValues;         // by handle
  std::vector<RememberedCharacter> pending;  // kept in the current room by a script
};

}  // namespace halvex::game
