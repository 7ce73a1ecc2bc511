#pragma once
// The enemy and wandering generators that room scripts start: each runs a
// small generator script from the room script's data that says where
// enemies appear, which types in which order, how many per wave, how many
// waves, the pauses and conditions, and what the spawned enemies do.

#include <cstdint>
#include <vector>

#include "engine/core/vec3.h"

namespace halvex::game {

class World;

// Generator kinds.
inline constexpr std::int32_t kEnemyGenerator = 0;
inline constexpr std::int32_t kWanderingGenerator = 1;

struct EnemyGenerator {
  std::int32_t kind = kEnemyGenerator;
  std::int32_t number = 0;
  std::int32_t state = 0;
  std::int64_t startTick = 0;  // the World tick from which it runs
  std::int32_t placement = -1;  // 0 through doors, 1 at points, 2 around a party member
  std::vector<std::int32_t> doors;
  std::vector<Vec3> points;
  std::int32_t radiusMin = 0;
  std::int32_t radiusMax = 0;
  std::int32_t choice = 0;  // 0 the first, 1 in turn, else at random
  std::int32_t waves = 1;
  std::vector<std::int32_t> types;  // character template indexes
  std::int32_t batch = 0;           // enemies per wave
  std::int32_t typeChoice = 0;
  std::int32_t behaviour = 0;  // 0 attack a party member, 2 walk to a path point
  std::vector<Vec3> path;
  std::int32_t pathChoice = 0;
  std::int32_t delayMode = 0;
  std::int32_t delayMin = 0;
  std::int32_t delayMax = 0;
  std::int32_t trigger = 0;
  std::int32_t foeLimit = 0;
  std::int32_t triggerWord = 0;  // script data address
  std::int32_t chance = 100;     // percent, wandering generators
  std::int32_t countMode = -1;
  std::int32_t countMin = 0;
  std::int32_t countMax = 0;
  std::vector<std::vector<std::int32_t>> conditions;  // wake-up conditions, wandering generators
  std::int32_t wavesDone = 0;
  std::int32_t remaining = 0;  // spawns left in the current wave
  std::int32_t typeCursor = 0;
  std::int32_t delayLeft = 0;
  std::int32_t choiceCounter = 0;
  std::int32_t pathCounter = 0;
  std::uint32_t rng = 1;
  std::vector<std::int32_t> spawned;  // ids spawned and still alive
};

class EnemyGenerators {
 public:
  explicit EnemyGenerators(World& world) : world(world) {}

  // Drops every generator; numbering starts again at 1.
  void reset() {
    generators.clear();
    nextNumber = 1;
  }

  World& world;
  std::vector<EnemyGenerator> generators;  // in creation order
  std::int32_t nextNumber = 1;
};

}  // namespace halvex::game
