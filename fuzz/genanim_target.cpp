/*
 * Loads gen_anim.sct from the mended input in a scratch game. When the SCT reader accepts it, the
 * code checks the fixed counts of movement slots and attack groups, and the size of each group.
 */
#include "engine/gamedata/anim_kinds.h"
#include "engine/gamedata/gen_anim.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/reader_guard.h"
#include "fuzz/scratch_game.h"
#include "fuzz/sct_mend.h"

namespace halvex {

int fuzzGenanim(const std::uint8_t* data, std::size_t size) {
  static const ScratchGame game("genanim");
  game.put(kGenAnimFile, mendSct(data, size));
  GameData tables;
  // Only a load that fails with an SCT error is a normal end; the checks below run on loaded
  // tables only.
  if (!readerAccepts({"SCT: "}, [&] { loadGenAnim(game.root(), tables); })) return 0;
  expectResult(tables.movementNames.size() == kMovementSlotCount, "gen_anim: Zahl der Bewegungsplätze");
  expectResult(tables.attackGroups.size() == kAttackGroupCount, "gen_anim: Zahl der Angriffsgruppen");
  for (const std::vector<AttackEntry>& group : tables.attackGroups) {
    expectResult(group.size() == kAttackGroupSize, "gen_anim: Größe einer Angriffsgruppe");
  }
  return 0;
}

}  // namespace halvex
