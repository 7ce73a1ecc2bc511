#pragma once
// The eight spells, each built from the item of its number (items 0 to 7
// are the orbs), the damage rows of its element, the magic upgrades and
// the sound files of its element.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/data_root.h"
#include "engine/gamedata/game_data.h"
#include "engine/gamedata/table_reader.h"

namespace halvex {

inline constexpr std::size_t kSpellCount = 8;

// Per spell number: the orb's sprite name and the prefixes of its sounds.
struct SpellElementRow {
  const char* orb;
  std::array<const char*, 4> prefixes;  // unused ones are null
};
const std::array<SpellElementRow, kSpellCount>& spellElementRows();

// The names (lower case, without ".wav") of the WAV files directly in the
// sound folder, in sorted order.
std::vector<std::string> listSoundNames(const DataRoot& dataRoot);

// magic_upgrade_data words 2, 6 and 10 as floats; 0 when it is unset.
std::array<float, 3> magicUpgradeFactors(TableReader& weapons);

// Spell o from item o. weapons is the item table's image: the costs and
// level values lie at the item's word 20.
SpellDef buildSpell(TableReader& weapons, const ItemDef& item, std::size_t o, const DamageTable& damageRows,
                    const std::vector<std::string>& soundNames, const std::array<float, 3>& factors);

}  // namespace halvex
