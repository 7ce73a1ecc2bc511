#include "engine/gamedata/game_data.h"
#include "engine/gamedata/room_script_census.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/reader_guard.h"
#include "fuzz/scratch_game.h"
#include "fuzz/sct_mend.h"

namespace halvex {

namespace {

// The only script of the game folder, a room script.
constexpr const char* kRoomScript = "levels/demo/gang/gang.sct";

}  // namespace

int fuzzCensus(const std::uint8_t* data, std::size_t size) {
  static const ScratchGame game("census");
  game.put(kRoomScript, mendSct(data, size));
  GameData tables;
  // Two enemy types, whose room uses the census counts.
  tables.templates.resize(2);
  tables.templates[1].index = 1;
  neverThrows([&] { runRoomScriptCensus(game.root(), tables); });
  const std::size_t seen = static_cast<std::size_t>(tables.census.files) + tables.warnings.size();
  expectResult(seen == 1, "Zählung: nicht genau ein Skript");
  return 0;
}

}  // namespace halvex
