#include <memory>
#include <optional>
#include <vector>

#include "engine/script/script_vm.h"
#include "engine/script/sct_file.h"
#include "engine/world/generator_script_functions.h"
#include "fuzz/data_script.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/reader_guard.h"
#include "fuzz/world_game.h"
#include "tests/kit/kit_game.h"

namespace halvex {

namespace {

// Ticks run on the lists and generators started.
constexpr std::int64_t kTicks = 200;

std::int32_t wordAt(const std::uint8_t* p) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                                   (static_cast<std::uint32_t>(p[2]) << 16) |
                                   (static_cast<std::uint32_t>(p[3]) << 24));
}

// A control word names data word n (0 ≤ n < words) by n, any other
// address as it is.
std::int32_t addressOf(std::int32_t value, std::uint32_t words) {
  if (value < 0 || static_cast<std::uint32_t>(value) >= words) return value;
  return static_cast<std::int32_t>(kScriptDataBase + 4 * static_cast<std::uint32_t>(value));
}

}  // namespace

int fuzzScriptdata(const std::uint8_t* data, std::size_t size) {
  static const WorldGame game("scriptdata");
  constexpr std::size_t kControlBytes = 4 * kFuzzScriptControlWords;
  if (size < kControlBytes) return 0;
  std::int32_t control[kFuzzScriptControlWords];
  for (std::size_t i = 0; i < kFuzzScriptControlWords; ++i) control[i] = wordAt(data + 4 * i);

  // The file outlives the World, whose script machine points into it.
  const std::vector<std::uint8_t> bytes = dataScriptBytes(data + kControlBytes, size - kControlBytes);
  std::optional<SctFile> file;
  neverThrows([&] { file = loadSct(viewOf(bytes)); });
  const std::uint32_t words = file->dataWordCount();

  const std::unique_ptr<game::World> world = game.enterMarket();
  neverThrows([&] {
    world->commandLists.clear();
    world->enemyGenerators.reset();
    world->scriptVm->load(*file, kit::kKitMarket, "tessival");

    // The hero, the trader and the maid, in id order.
    std::size_t listed = 0;
    for (const auto& [id, character] : world->characters) {
      if (listed == kFuzzScriptLists) break;
      world->commandLists.start(id, addressOf(control[listed++], words), true);
    }
    const std::int32_t enemy[] = {addressOf(control[3], words), control[4]};
    const std::int32_t wandering[] = {addressOf(control[5], words), control[6]};
    game::runEnemyGenerator(*world, enemy, 2);
    game::runWanderingGenerator(*world, wandering, 2);
    runTicks(*world, kTicks);
  });
  return 0;
}

}  // namespace halvex
