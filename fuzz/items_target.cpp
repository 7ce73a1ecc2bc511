/*
 * Writes the fuzz bytes into the chosen item files of a scratch kit game that holds the demo item
 * tables, texts and sounds. It then loads the item tables, accepting only SCT reader errors.
 */
#include "engine/gamedata/item_tables.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/reader_guard.h"
#include "fuzz/scratch_game.h"
#include "tests/kit/demo_tables.h"

namespace halvex {

namespace {

// The kit game's item tables, their texts and sound files.
const ScratchGame& withItemTables(ScratchGame& game) {
  kit::addDemoItemTables(game.kitGame());
  kit::addDemoItemTexts(game.kitGame());
  kit::addDemoSoundFiles(game.kitGame());
  return game;
}

struct ItemGame {
  ScratchGame game{"items"};
  // This runs after game is built because members initialize in declaration order, so the tables
  // exist before files is made.
  ChosenFiles files{withItemTables(game), kFuzzItemFiles};
};

}  // namespace

int fuzzItems(const std::uint8_t* data, std::size_t size) {
  static const ItemGame setup;
  if (!setup.files.put(data, size)) return 0;
  GameData tables;
  readerAccepts({"SCT: "}, [&] { loadItemTables(setup.game.root(), tables); });
  return 0;
}

}  // namespace halvex
