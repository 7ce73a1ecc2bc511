#pragma once
// The companions offered in the last companion choice but not chosen: they
// go to the camp room and wait there.

#include <cstdint>
#include <vector>

namespace halvex::game {

class World;

inline constexpr const char* kCampRoom = "ovlen/h_camptp";

class Camp {
 public:
  explicit Camp(World& world) : world(world) {}

  void reset() { companionIds.clear(); }
  // At every room entry, after the room's initial script.
  void onEnterRoom() {}

  World& world;
  std::vector<std::int32_t> companionIds;
};

}  // namespace halvex::game
