/*
 * Maps the enemy-generator script calls onto world.enemyGenerators. Each function takes its
 * arguments by position from the script's array, using 0 for any position at or past count, and
 * forwards them. The two queries turn their boolean results into 1 or 0.
 */
#include "engine/world/generator_script_functions.h"

#include "engine/world/world.h"

namespace halvex::game {
namespace {

// Checking i against count means a call with fewer arguments reads 0 instead of reading past the
// array.
std::int32_t argument(const std::int32_t* arguments, std::uint32_t count, std::uint32_t i) {
  return i < count ? arguments[i] : 0;
}

}  // namespace

std::int32_t runEnemyGenerator(World& world, const std::int32_t* arguments, std::uint32_t count) {
  return world.enemyGenerators.startEnemy(argument(arguments, count, 0), argument(arguments, count, 1));
}

std::int32_t runWanderingGenerator(World& world, const std::int32_t* arguments, std::uint32_t count) {
  return world.enemyGenerators.startWandering(argument(arguments, count, 0), argument(arguments, count, 1));
}

std::int32_t isGeneratorFinished(World& world, const std::int32_t* arguments, std::uint32_t count) {
  return world.enemyGenerators.isFinished(argument(arguments, count, 0)) ? 1 : 0;
}

std::int32_t isGeneratorSpawning(World& world, const std::int32_t* arguments, std::uint32_t count) {
  return world.enemyGenerators.isSpawning(argument(arguments, count, 0)) ? 1 : 0;
}

}  // namespace halvex::game
