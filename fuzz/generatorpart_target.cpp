/*
 * Feeds the input as the saved enemy-generator part into a World in the kit market, through
 * checkThenApply with the generators' save and load. When the part applies, it queries every
 * generator's state and runs the World on.
 */
#include <memory>
#include <vector>

#include "engine/world/enemy_generators.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/reader_guard.h"
#include "fuzz/saved_part.h"
#include "fuzz/world_game.h"

namespace halvex {

int fuzzGeneratorpart(const std::uint8_t* data, std::size_t size) {
  static const WorldGame game("generatorpart");
  // A new World is made for each input and settled for kFuzzSettleTicks ticks, so no World state
  // carries over between inputs.
  const std::unique_ptr<game::World> world = game.enterMarket(kFuzzSettleTicks);
  game::EnemyGenerators& generators = world->enemyGenerators;
  const bool applied = checkThenApply(
      "Generatoren", {"Spielstand: "}, data, size,
      [&](std::vector<std::uint8_t>& bytes) { generators.save(bytes); },
      [&](const std::uint8_t* part, std::size_t length, bool apply) { generators.load(part, length, apply); });
  if (!applied) return 0;

  // The generators run on from the state read.
  neverThrows([&] {
    std::vector<std::int32_t> handles;
    for (const game::EnemyGenerator& generator : generators.generators) handles.push_back(generator.handle());
    for (const std::int32_t handle : handles) {
      generators.isSpawning(handle);
      generators.isFinished(handle);
    }
    runTicks(*world, kFuzzTicksAfterLoad);
  });
  return 0;
}

}  // namespace halvex
