#pragma once
// A missile of a ranged or thrown weapon in flight. The shooter's stats at
// launch stay with the combat system.

#include <cstdint>

#include "engine/core/vec3.h"

namespace halvex::game {

struct Projectile {
  std::int32_t id = 0;
  std::int32_t ownerId = 0;
  std::int32_t targetId = 0;
  std::int32_t itemId = 0;  // the shooter's ranged weapon: its item number
  bool byFoe = false;
  std::int64_t launchTick = 0;
  Vec3 position;
  Vec3 velocity;  // units per tick
};

}  // namespace halvex::game
