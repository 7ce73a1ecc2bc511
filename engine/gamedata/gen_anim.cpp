/*
 * Loads the movement names and the attack groups from the general animation script into the
 * catalogue. loadGenAnim opens the script once and runs both readers on the same TableReader. Each
 * reader sizes its list up front, so slots without data stay empty or default, and irregular data
 * adds a warning instead of stopping the load.
 */
#include "engine/gamedata/gen_anim.h"

#include "engine/gamedata/anim_kinds.h"

namespace halvex {
namespace {

void readMovementNames(TableReader& table, GameData& data) {
  const std::int32_t start = table.global("general_movement_anims_table_p");
  // Filling all 165 slots first keeps each name at its slot number, even when the loop stops
  // early.
  data.movementNames.assign(kMovementSlotCount, std::string());
  for (std::int64_t r = 0; r < kMovementSlotCount; ++r) {
    // Slot r's name pointer is word 5r; slot 2's pointer, for example, is word 10.
    const std::int32_t name = table.word(start, kMovementRowWords * r);
    if (!table.isData(name)) continue;
    std::optional<std::string> text = table.string(name);
    // A string that cannot be read stops the loop, so that slot and all later slots stay empty.
    if (!text) break;
    data.movementNames[static_cast<std::size_t>(r)] = std::move(*text);
  }
  // The word just past the last row, word 825 (5 × 165), must be 0.
  if (table.word(start, kMovementRowWords * kMovementSlotCount) != 0) {
    data.warnings.push_back("gen_anim: Bewegungstabelle endet nicht nach 165");
  }
}

void readAttackGroups(TableReader& table, GameData& data) {
  data.attackGroups.assign(kAttackGroupCount, std::vector<AttackEntry>(kAttackGroupSize));
  const std::int32_t start = table.global("attack_anims_table_pp");
  for (std::uint32_t g = 0; g < kAttackGroupCount; ++g) {
    for (std::uint32_t j = 0; j < kAttackGroupSize; ++j) {
      // Entry j of group g is word 28g + j; group 1, entry 3 is word 31.
      const std::int32_t entry = table.word(start, std::int64_t{kAttackGroupSize} * g + j);
      if (table.isData(entry)) {
        data.attackGroups[g][j] = readAttackEntry(table, entry);
      } else if (entry != 0) {
        data.warnings.push_back("gen_anim: Angriffstabelle mit Zahl statt Zeiger");
      }
    }
  }
}

}  // namespace

AttackEntry readAttackEntry(TableReader& table, std::int64_t address) {
  AttackEntry entry;
  for (std::size_t i = 0; i < entry.words.size(); ++i) {
    entry.words[i] = table.word(address, static_cast<std::int64_t>(i));
  }
  entry.code = entry.words[0];
  // An unreadable name gives an empty string rather than failing the entry.
  entry.name = table.string(entry.words[1]).value_or(std::string());
  entry.word4 = entry.words[4];
  entry.hitFrame = entry.words[5];
  entry.word6 = entry.words[6];
  return entry;
}

void loadGenAnim(const DataRoot& dataRoot, GameData& data) {
  ScriptDataImage image(dataRoot, kGenAnimFile);
  TableReader table(image);
  readMovementNames(table, data);
  readAttackGroups(table, data);
}

}  // namespace halvex
