#pragma once
// The companions offered in the last companion choice but not chosen: they
// go to the camp room and wait there. Their names and handles stand on the
// story state's history list meanwhile, and the hero rows of the game-data
// catalogue give each handle its place in the camp room.

#include <cstdint>
#include <vector>

#include "engine/core/vec3.h"
#include "engine/gamedata/game_data.h"

namespace halvex::game {

class World;

inline constexpr const char* kCampRoom = "ovlen/h_camptp";

// Where the companion with the handle stands in the camp room.
struct CampPosition {
  std::int32_t handle = 0;
  Vec3 position;
  float heading = 0.0f;
};

// The hero rows read as camp positions: words 1 to 3 the position, word 4
// the heading, each a float.
std::vector<CampPosition> campPositionsOf(const GameData& catalogue);

class Camp {
 public:
  explicit Camp(World& world) : world(world) {}

  void reset() { companionIds.clear(); }
  // The companion choice: the chosen leave the camp, the others are the
  // ones sendToCamp sends.
  void setCompanions(const std::vector<std::int32_t>& chosen, const std::vector<std::int32_t>& others);
  // Sends the companions of the last choice away: onto the history list
  // with their values remembered, walking to their camp position (door -1)
  // or out through the door.
  void sendToCamp(std::int32_t door);
  // At every room entry, after the room's initial script: in the camp
  // room, the companions waiting there get their values back, and those
  // not kept in the room are created as "n" + their folder's name.
  void onEnterRoom();

  World& world;
  std::vector<std::int32_t> companionIds;
};

}  // namespace halvex::game
