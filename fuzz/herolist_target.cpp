/*
 * Loads charstat.sct from the mended input with the kit's character folders, and checks that the
 * hero rows stay within kHeroRowLimit.
 */
#include "engine/gamedata/hero_list.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/reader_guard.h"
#include "fuzz/scratch_game.h"
#include "fuzz/sct_mend.h"

namespace halvex {

namespace {

// The upper bound on hero rows a loaded charstat.sct may give; more rows fail the check.
constexpr std::size_t kHeroRowLimit = 64;

}  // namespace

int fuzzHerolist(const std::uint8_t* data, std::size_t size) {
  static const ScratchGame game("herolist");
  game.put(kHeroListFile, mendSct(data, size));
  GameData tables;
  tables.characterFolders = kitCharacterFolders();
  if (!readerAccepts({"SCT: "}, [&] { loadHeroList(game.root(), tables); })) return 0;
  expectResult(tables.heroRows.size() <= kHeroRowLimit, "charstat: zu viele Heldenzeilen");
  return 0;
}

}  // namespace halvex
