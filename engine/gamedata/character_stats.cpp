/*
 * Copies a folder's stat words into CharacterStats in field order; the last two, kStatWord48 and
 * kStatWord52, land in height and hitRadius.
 */
#include "engine/gamedata/character_stats.h"

namespace halvex {

CharacterStats folderStats(const CharacterFolder& folder) {
  const auto& s = folder.stats;
  return CharacterStats{s[kStatLevel],     s[kStatStrength],     s[kStatDexterity], s[kStatRanged],
                        s[kStatWisdom],    s[kStatConstitution], s[kStatHp],        s[kStatMagic],
                        s[kStatArmourClass], s[kStatWord48],     s[kStatWord52]};
}

}  // namespace halvex
