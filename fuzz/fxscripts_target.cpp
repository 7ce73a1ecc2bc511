/*
 * Writes the mended input as the effect-script definitions file and loads them. It then samples
 * every script's state at edge and middle times, and looks up each table's entry one past its end.
 */
#include <limits>

#include "engine/gamedata/fx_script_defs.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/reader_guard.h"
#include "fuzz/scratch_game.h"
#include "fuzz/sct_mend.h"

namespace halvex {

namespace {

void runScript(const FxScript& script) {
  const std::int64_t length = fxScriptLength(script);
  // The times cover both int64 extremes, the values around 0 and those around the script's length;
  // with a length of 0, length - 1 is -1.
  const std::int64_t times[] = {std::numeric_limits<std::int64_t>::min(), -1, 0, 1, length / 2, length - 1, length,
                                std::numeric_limits<std::int64_t>::max()};
  for (const std::int64_t t : times) fxScriptStateAt(script, t);
}

}  // namespace

int fuzzFxscripts(const std::uint8_t* data, std::size_t size) {
  static const ScratchGame game("fxscripts");
  game.put(kFxScriptFile, mendSct(data, size));
  FxScriptDefs defs;
  neverThrows([&] { defs = loadFxScriptDefs(game.root()); });
  for (std::uint8_t t = 0; t < kFxTableCount; ++t) {
    const std::vector<FxScript>& table = defs.tables[t];
    for (const FxScript& script : table) runScript(script);
    defs.entry(t, static_cast<std::int32_t>(table.size()));
  }
  return 0;
}

}  // namespace halvex
