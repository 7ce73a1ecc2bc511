#pragma once
// The command lists: small programs in a room script's data that the
// script gives to single characters (walk, turn, play animations, wait,
// loop, call script functions, hold idle conversations). One state per
// character, run one step per tick in id order.

#include <cstdint>
#include <map>

namespace halvex::game {

class World;

// The field order is the order of the saved records.
struct CommandListState {
  std::int32_t characterId = 0;
  std::int32_t startAddress = 0;  // script data address; opcode 7 jumps back here
  std::int32_t listAddress = 0;   // of the list being run
  std::int32_t programCounter = 0;  // word index from the list address
  std::int32_t phase = 0;  // 0 restart, 1 execute, 2 wait for completion, 3 to 15 idle conversation
  std::int32_t counter = 0;
  std::int32_t cycleIndex = -1;
  std::int32_t rounds = 0;
  std::int32_t partner = 0;  // conversation partner's id, 0 none
  float targetX = 0.0f;      // where the last walk ends
  float targetY = 0.0f;
  float targetZ = 0.0f;
  std::uint8_t stopped = 0;  // after an unknown opcode: never run again
};

class CommandLists {
 public:
  explicit CommandLists(World& world) : world(world) {}

  // Drops every list; the room change and the World's reset do it.
  void clear() { states.clear(); }

  World& world;
  std::map<std::int32_t, CommandListState> states;  // by character id
};

}  // namespace halvex::game
