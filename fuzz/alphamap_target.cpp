/*
 * Fuzzes the alpha-map loader: the mended input becomes the map file of a scratch game, and
 * loading must not throw or return more than kAlphaMapEntryLimit entries.
 */
#include <vector>

#include "engine/gamedata/alpha_map.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/reader_guard.h"
#include "fuzz/scratch_game.h"
#include "fuzz/sct_mend.h"

namespace halvex {

int fuzzAlphamap(const std::uint8_t* data, std::size_t size) {
  // The scratch game is made once; each input overwrites its file.
  static const ScratchGame game("alphamap");
  game.put(kAlphaMapFile, mendSct(data, size));
  std::vector<AlphaMapEntry> entries;
  neverThrows([&] { entries = loadAlphaMap(game.root()); });
  expectResult(entries.size() <= kAlphaMapEntryLimit, "alphamap: zu viele Einträge");
  return 0;
}

}  // namespace halvex
