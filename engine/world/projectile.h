#pragma once
// A missile of a ranged or thrown weapon in flight, with the shooter's
// stats at its launch (its damage is rolled from them when it hits).

#include <cstdint>

#include "engine/core/vec3.h"
#include "engine/gamedata/character_stats.h"

namespace halvex::game {

struct Projectile {
  std::int32_t id = 0;
  std::int32_t ownerId = 0;
  std::int32_t targetId = 0;  // the shooter's target at launch: always hittable
  std::int32_t itemId = 0;    // the shooter's ranged weapon: its item number
  bool byFoe = false;         // the shooter was a foe ('f') at launch
  CharacterStats stats;
  std::int64_t launchTick = 0;
  Vec3 position;
  Vec3 velocity;  // units per tick
};

}  // namespace halvex::game
