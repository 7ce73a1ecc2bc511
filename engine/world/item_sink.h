#pragma once
// The World's item interface: starting items of new characters, key doors
// and locked exits, the items and chests a pointer can find in the room,
// the item script functions, the items' tick, what combat asks of weapons
// and ammunition, and the item part of saved games.
// Every operation of this base does nothing and answers neutrally (a shot
// is always allowed, nothing is saved): the World's built-in sink is one
// of these.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/vec3.h"

namespace halvex {
struct GameVariables;
}

namespace halvex::game {

class World;
class GameApiImpl;
struct Character;

// An item lying on a room's floor.
struct FloorItem {
  std::int32_t id = 0;
  Vec3 position;
};

// The 26 script functions of the items (game_api_items.cpp): the World
// passes them along the item chain, the item sink first.
bool isItemScriptFunction(std::uint32_t function);

class ItemSink {
 public:
  virtual ~ItemSink() = default;

  // True when it took the call and wrote the script's result (left alone
  // otherwise). Position arguments decode with api.positionArg.
  virtual bool handleScriptCall(World& /*world*/, GameApiImpl& /*api*/, std::uint32_t /*function*/,
                                const std::int32_t* /*arguments*/, std::uint32_t /*count*/,
                                std::int32_t& /*result*/) {
    return false;
  }
  // The id of the room item placed, 0 when the name is none of its items,
  // -1 when refused.
  virtual std::int32_t placeRoomItem(World& /*world*/, const std::string& /*itemName*/, Vec3 /*position*/) {
    return 0;
  }
  virtual std::int32_t specialAttackCode(World& /*world*/, const Character& /*character*/) { return 0; }
  virtual void spendSpecialCharge(World& /*world*/, const Character& /*character*/) {}
  // Whether the character may shoot the ranged item type.
  virtual bool useAmmunition(World& /*world*/, const Character& /*character*/, std::int32_t /*rangedItemType*/) {
    return true;
  }
  // The item the character holds, preferring an equipped one.
  virtual bool heldItem(std::int32_t /*id*/, std::int32_t& /*itemType*/, std::int32_t& /*level*/) {
    return false;
  }
  // Once per tick, after the World's tick counter advanced.
  virtual void tick(World& /*world*/) {}
  // For created characters with a template index of 0 or more.
  virtual void giveStartingItems(World& /*world*/, std::int32_t /*id*/, std::int32_t /*templateIndex*/) {}
  // After every reset: marks the exits that a key locks in their flag words.
  virtual void markKeyDoors(GameVariables& /*variables*/) {}
  // The exit is locked and not yet unlocked.
  virtual bool isExitLocked(World& /*world*/, std::int32_t /*door*/) { return false; }
  // A locked exit whose key the party carries; point is where to walk.
  virtual bool canUnlockExit(World& /*world*/, std::int32_t /*door*/, Vec3& /*point*/) { return false; }
  // When the character arrives at the point of canUnlockExit.
  virtual void unlockExit(World& /*world*/, std::int32_t /*id*/, std::int32_t /*door*/) {}
  // The items lying on the floor of the named room.
  virtual std::vector<FloorItem> floorItems(const std::string& /*room*/) const { return {}; }
  // The character is a chest that is not open, not sealed and still holds
  // items.
  virtual bool chestHasContents(const World& /*world*/, std::int32_t /*chestId*/) const { return false; }
  // Appends the item part of a saved game; false when it writes none.
  virtual bool saveState(std::vector<std::uint8_t>& /*out*/) { return false; }
  // Throw the reader's errors.
  virtual void validateState(const std::uint8_t* /*data*/, std::size_t /*length*/) {}
  virtual void loadState(const std::uint8_t* /*data*/, std::size_t /*length*/) {}
  // Four item words of the character's equipment; false when not answered.
  virtual bool equipmentOf(World& /*world*/, const Character& /*character*/,
                           std::array<std::int32_t, 4>& /*out*/) {
    return false;
  }
  virtual void setShieldHits(World& /*world*/, Character& /*character*/, std::int32_t /*hits*/) {}
};

}  // namespace halvex::game
