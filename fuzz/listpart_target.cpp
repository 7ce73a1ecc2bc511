/*
 * Reads a command list part from the fuzz bytes and restores it into a settled market World,
 * marking each list as halted before more ticks run. It then checks that the lists' snapshot,
 * written and read back, writes again to exactly the same bytes.
 */
#include <memory>
#include <vector>

#include "engine/world/command_list_part.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/reader_guard.h"
#include "fuzz/world_game.h"

namespace halvex {

int fuzzListpart(const std::uint8_t* data, std::size_t size) {
  static const WorldGame game("listpart");
  if (size == 0) return 0;
  // The first byte picks the version and the rest is the part. If kFuzzListVersions were 3, a
  // first byte of 7 would give kFuzzFirstListVersion + 1.
  const std::int32_t version = kFuzzFirstListVersion + data[0] % kFuzzListVersions;
  std::vector<game::CommandListState> states;
  ByteReader reader(viewOf(data + 1, size - 1));
  if (!readerAccepts({"Spielstand: "}, [&] { states = game::readCommandListPart(reader, version); })) return 0;

  const std::unique_ptr<game::World> world = game.enterMarket(kFuzzSettleTicks);
  game::CommandLists& lists = world->commandLists;
  neverThrows([&] {
    lists.restore(states);
    for (const game::CommandListState& state : states) lists.reachedHalt(state.characterId);
    runTicks(*world, kFuzzTicksAfterLoad);
  });

  // What the lists are now writes and reads back whole (compared as bytes:
  // a target may be NaN).
  std::vector<std::uint8_t> bytes;
  game::writeCommandListPart(lists.snapshot(), bytes);
  ByteReader back(viewOf(bytes));
  std::vector<std::uint8_t> again;
  neverThrows([&] {
    game::writeCommandListPart(game::readCommandListPart(back, game::kFirstFullCommandListVersion), again);
  });
  // Requiring remaining() == 0 also demands that reading consumed every written byte.
  expectResult(again == bytes && back.remaining() == 0, "Befehlslisten: das Geschriebene liest sich anders");
  return 0;
}

}  // namespace halvex
