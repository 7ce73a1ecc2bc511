/*
 * Builds one spell from its orb item. The item's fields are copied, and costs and level values are
 * read through the weapons image at the item's word 20. Damage rows are picked by element from the
 * first 31 rows, and sounds by name prefix; the sound list and factors come in ready-made.
 */
#include "engine/gamedata/spells.h"

#include "common/files.h"

namespace halvex {
namespace {

constexpr std::size_t kDamageRowScan = 31;
constexpr std::size_t kElementWord = 10;
constexpr std::size_t kAreaWord = 2;

// Puts j into the first slot still -1.
void fillNextSlot(std::array<std::int32_t, 3>& slots, std::int32_t j) {
  for (std::int32_t& slot : slots) {
    if (slot < 0) {
      slot = j;
      return;
    }
  }
}

// Slot i takes slot i-1's row when nothing filled it, so a spell with one ranged row at 5 ends
// with {5, 5, 5}; i must be 1 or 2.
void fillDown(std::array<std::int32_t, 3>& slots, std::size_t i) {
  if (slots[i] < 0) slots[i] = slots[i - 1];
}

void readCosts(TableReader& weapons, std::int32_t block, SpellDef& spell) {
  if (!weapons.isData(block)) return;
  for (std::size_t i = 0; i < 3; ++i) {
    spell.rangedCost[i] = weapons.word(block, static_cast<std::int64_t>(i));
    spell.areaCost[i] = weapons.word(block, static_cast<std::int64_t>(i) + 3);
  }
  const std::int32_t levels = weapons.word(block, 6);
  for (std::size_t i = 0; i < 3; ++i) {
    // The level table is tested on each pass but never changes; a level whose value block is no
    // data keeps zeros while later levels are still read.
    if (!weapons.isData(levels)) break;
    const std::int32_t values = weapons.word(levels, static_cast<std::int64_t>(i));
    if (!weapons.isData(values)) continue;
    for (std::size_t v = 0; v < 3; ++v) spell.levelValues[i][v] = weapons.word(values, static_cast<std::int64_t>(v));
  }
}

void pickDamageRows(const DamageTable& rows, SpellDef& spell) {
  for (std::size_t j = 0; j < kDamageRowScan && j < rows.size(); ++j) {
    // Element 0 matches no row, so a spell without an element gets no damage rows and keeps every
    // slot at -1.
    if (spell.element == 0 || rows[j][kElementWord] != spell.element) continue;
    const auto row = static_cast<std::int32_t>(j);
    spell.damageRows.push_back(row);
    // Rows before 16 fill the ranged slots in order; later rows are area rows only when their word
    // 2 is at least 1, yet every matching row goes into damageRows. With matches at 3, 20 and 22
    // where only 22 has word 2 set, ranged becomes {3, 3, 3} and area {22, 22, 22}.
    if (row < kFirstAreaRow) {
      fillNextSlot(spell.rangedRows, row);
    } else if (rows[j][kAreaWord] >= 1) {
      fillNextSlot(spell.areaRows, row);
    }
  }
  fillDown(spell.rangedRows, 1);
  fillDown(spell.areaRows, 1);
  fillDown(spell.rangedRows, 2);
  fillDown(spell.areaRows, 2);
}

void pickSounds(const SpellElementRow& row, const std::vector<std::string>& soundNames, SpellDef& spell) {
  for (const std::string& name : soundNames) {
    for (const char* prefix : row.prefixes) {
      // A sound is added once even when several prefixes match, and the order follows soundNames.
      if (prefix != nullptr && std::string_view(name).starts_with(prefix)) {
        spell.sounds.push_back("sound/" + name + ".wav");
        break;
      }
    }
  }
}

}  // namespace

const std::array<SpellElementRow, kSpellCount>& spellElementRows() {
  static const std::array<SpellElementRow, kSpellCount> rows = {{
      {"fireorb", {"fire", "firarea", "firebal", nullptr}},
      {"iceorb", {"ice", "ib", "ic", "freeze"}},
      {"lifeorb", {"life", "reslife", nullptr, nullptr}},
      {"lningorb", {"lstr", "lbeam", "lcast", "thun"}},
      {"earthorb", {"earth", nullptr, nullptr, nullptr}},
      {"acidorb", {"acid", nullptr, nullptr, nullptr}},
      {"timeorb", {"time", "slow", "fast", nullptr}},
      {"lightorb", {"light", "lite", "lht", nullptr}},
  }};
  return rows;
}

std::vector<std::string> listSoundNames(const DataRoot& dataRoot) {
  const std::string folder = toLower(dataRoot.path("sound"));
  std::vector<std::string> names;
  for (const std::string& file : dataRoot.listFiles("wav")) {
    const std::string path = toLower(file);
    const std::size_t cut = path.find_last_of("/\\");
    // Only files whose last separator sits exactly at the end of the lower-cased sound folder path
    // count; files in subfolders or elsewhere are skipped.
    if (cut == std::string::npos || path.compare(0, cut, folder) != 0 || cut != folder.size()) continue;
    const std::string fileName = path.substr(cut + 1);
    if (fileName.size() >= 4) names.push_back(fileName.substr(0, fileName.size() - 4));
  }
  return names;
}

std::array<float, 3> magicUpgradeFactors(TableReader& weapons) {
  std::array<float, 3> factors{};
  const std::int32_t upgrades = weapons.global("magic_upgrade_data");
  if (!weapons.isData(upgrades)) return factors;
  for (std::size_t k = 0; k < factors.size(); ++k) {
    // Factor k is word 2 + 4k, its bits read as a float.
    factors[k] = wordAsFloat(static_cast<std::uint32_t>(weapons.word(upgrades, 2 + 4 * static_cast<std::int64_t>(k))));
  }
  return factors;
}

SpellDef buildSpell(TableReader& weapons, const ItemDef& item, std::size_t o, const DamageTable& damageRows,
                    const std::vector<std::string>& soundNames, const std::array<float, 3>& factors) {
  const SpellElementRow& row = spellElementRows()[o];
  SpellDef spell;
  spell.index = item.index;
  spell.itemNumber = item.index;
  spell.name = item.name;
  spell.key = item.key;
  spell.displayName = item.displayName;
  spell.element = item.element;
  spell.projectiles = item.projectiles;
  if (item.iconSheet == "p_main") spell.pMainIcon = item.iconIndex;
  spell.orbSprite = std::string("sprites/") + row.orb + ".spr";
  readCosts(weapons, item.raw[20], spell);
  spell.factors = factors;
  pickDamageRows(damageRows, spell);
  pickSounds(row, soundNames, spell);
  return spell;
}

}  // namespace halvex
