#pragma once
// The script functions bound to the World: the room script and the command
// lists call them. Functions not implemented here keep the do-nothing
// answers of NullApi.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/script/null_api.h"

namespace halvex::game {

class World;

// Value spaces of the handles made here.
inline constexpr std::int32_t kLoadedAnimationBase = 0xD00000;  // + index into loadedAnimationNames
inline constexpr std::int32_t kSoundHandleBase = 0xE00000;      // + nextSoundHandle
inline constexpr std::int32_t kRoomAnimationBase = 0xF00000;    // + nextRoomAnimationHandle

class GameApiImpl : public NullApi {
 public:
  explicit GameApiImpl(World& world) : world(world) {}
  GameApiImpl(const GameApiImpl&) = delete;
  GameApiImpl& operator=(const GameApiImpl&) = delete;

  // The do-nothing part and the own part back to their start: no loaded
  // animation names, both handle counters at 1.
  void reset();

  World& world;
  std::uint32_t partyIterationIndex = 0;
  std::vector<std::string> loadedAnimationNames;  // lower case
  std::int32_t nextSoundHandle = 1;
  std::int32_t nextRoomAnimationHandle = 1;
};

}  // namespace halvex::game
