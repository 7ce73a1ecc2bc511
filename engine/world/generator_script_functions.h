#pragma once
// The script functions of the enemy generators, each taking the script's
// argument array and count:
//   164 run_enemy_generator (script address, delay) → the handle
//   165 run_wandering_generator (script address, delay) → the handle
//   9, 10 (handle) → 1 when finished, also for an unknown handle, else 0
//   290, 291 (handle) → 1 while spawning, else 0, also for an unknown one
// A missing argument counts as 0.

#include <cstdint>

namespace halvex::game {

class World;

std::int32_t runEnemyGenerator(World& world, const std::int32_t* arguments, std::uint32_t count);
std::int32_t runWanderingGenerator(World& world, const std::int32_t* arguments, std::uint32_t count);
std::int32_t isGeneratorFinished(World& world, const std::int32_t* arguments, std::uint32_t count);
std::int32_t isGeneratorSpawning(World& world, const std::int32_t* arguments, std::uint32_t count);

}  // namespace halvex::game
