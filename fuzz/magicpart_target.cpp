#include <memory>
#include <vector>

#include "engine/rules/magic_system.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/reader_guard.h"
#include "fuzz/saved_part.h"
#include "fuzz/world_game.h"

namespace halvex {

int fuzzMagicpart(const std::uint8_t* data, std::size_t size) {
  static const WorldGame game("magicpart");
  game::WorldRules rules;
  rules.magic = [](game::World& world) { return std::make_unique<game::MagicSystem>(world); };
  const std::unique_ptr<game::World> world = game.enterMarket(kFuzzSettleTicks, rules);
  game::WorldMagic& magic = world->magic();
  const bool applied = checkThenApply(
      "Magie", {"Magie im Spielstand: "}, data, size, [&](std::vector<std::uint8_t>& bytes) { magic.writeState(bytes); },
      [&](const std::uint8_t* part, std::size_t length, bool apply) { magic.readState(viewOf(part, length), apply); });
  if (!applied) return 0;

  // The World goes on with the state: its effects follow characters, play
  // their scripts' sounds and end; lights are asked as the scene asks.
  neverThrows([&] {
    for (std::int64_t i = 0; i < kFuzzTicksAfterLoad; ++i) {
      magic.lightLevelFor(world->heroId);
      magic.sceneBrightness();
      world->tick();
    }
  });
  return 0;
}

}  // namespace halvex
