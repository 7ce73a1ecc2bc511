/*
 * Builds the item catalogue, and the spells made from its first items, from the weapons script.
 * loadItemTables must load the extra templates and the damage table before the items, because
 * readItems names projectiles through extraNames and buildSpell reads damageRows. The global names
 * come first so that each item can get its display text. readItems decodes each 24-word record
 * into an ItemDef, resolving strings, projectiles, the icon, word 20 and a model path, and it
 * stops at the first record whose strings fail.
 */
#include "engine/gamedata/item_tables.h"

#include <exception>
#include <map>

#include "common/files.h"
#include "engine/gamedata/extra_damage_tables.h"
#include "engine/gamedata/global_names.h"
#include "engine/gamedata/item_category.h"
#include "engine/gamedata/spells.h"
#include "engine/gamedata/table_reader.h"

namespace halvex {
namespace {

using NameTable = std::map<std::string, std::string>;

// 96 bytes per record, the stride between item records.
constexpr std::int64_t kItemRecordBytes = 4 * kItemRecordWords;
constexpr std::int64_t kItemLimit = 512;
constexpr std::uint32_t kProjectileLimit = 16;

// A failing global.eng becomes a warning and an empty table, so the items lack display names but
// loading goes on.
NameTable readGlobalNames(const DataRoot& dataRoot, GameData& data) {
  try {
    return loadGlobalNames(dataRoot);
  } catch (const std::exception& e) {
    data.warnings.push_back(std::string("global.eng: ") + e.what());
    return {};
  }
}

std::string projectileName(std::int32_t n, const std::vector<std::string>& extraNames) {
  if (n >= 0 && static_cast<std::size_t>(n) < extraNames.size()) return extraNames[static_cast<std::size_t>(n)];
  // A number outside extraNames is shown as "#" plus the number; with 64 names, 70 gives "#70" and
  // -2 gives "#-2".
  return "#" + std::to_string(n);
}

std::string findModel(const DataRoot& dataRoot, const std::string& name) {
  const std::string n = toLower(name);
  // The items folder is tried before the character's own folder; the first file that exists wins,
  // else the result is empty.
  for (const std::string& candidate : {"chars/items/" + n + ".chr", "chars/" + n + "/" + n + ".chr"}) {
    // A name such as ".." would lead out of the data folder: it names no
    // model, and the table is read on.
    if (!isContainedDataName(candidate)) continue;
    if (fileExists(dataRoot.path(candidate))) return candidate;
  }
  return {};
}

// The string fields; false when the names exceed the budget.
bool readTexts(TableReader& table, ItemDef& item) {
  std::optional<std::string> name = table.string(item.raw[8]);
  std::optional<std::string> key = table.string(item.raw[9]);
  std::optional<std::string> text18 = table.string(item.raw[18]);
  // Any failure makes readItems stop, so this item and every later one are dropped.
  if (!name || !key || !text18) return false;
  item.name = std::move(*name);
  item.key = std::move(*key);
  item.text18 = std::move(*text18);
  return true;
}

void readWord20(TableReader& table, ItemDef& item) {
  const std::int32_t word = item.raw[20];
  // A word that is no data address is kept as value20. An address is read as four damage words
  // only for hand and magic weapons; other items keep value20 0 and hasDamage false.
  if (!table.isData(word)) {
    item.value20 = word;
  } else if (item.category == kHandWeaponCategory || item.category == kMagicWeaponCategory) {
    for (std::size_t i = 0; i < item.damage.size(); ++i) item.damage[i] = table.word(word, static_cast<std::int64_t>(i));
    item.hasDamage = true;
  }
}

void readItems(const DataRoot& dataRoot, TableReader& table, const NameTable& names, GameData& data) {
  const std::int64_t start = table.global("item_table");
  for (std::int64_t l = 0; l < kItemLimit; ++l) {
    const std::int64_t record = start + kItemRecordBytes * l;
    // A record outside the data, or one whose word 0 is -1, ends the table.
    if (!table.isData(record) || table.word(record) == -1) break;
    ItemDef item;
    item.index = static_cast<std::int32_t>(l);
    for (std::size_t k = 0; k < kItemRecordWords; ++k) item.raw[k] = table.word(record, static_cast<std::int64_t>(k));
    const std::int32_t word0 = item.raw[0];
    // Word 0 splits into halves; 0x00020005 gives major 2 and minor 5, and the shift keeps the
    // sign of a negative word.
    item.catMajor = word0 >> 16;
    item.catMinor = word0 & 0xFFFF;
    item.kindCode = item.raw[1];
    item.category = itemCategory(item.kindCode);
    item.word2 = item.raw[2];
    item.word3 = item.raw[3];
    item.element = item.raw[4];
    item.hands = item.raw[5];
    item.nodeA = item.raw[6];
    item.nodeB = item.raw[7];
    if (!readTexts(table, item)) break;
    // An empty or unknown key leaves displayName empty, so shownName falls back to the record's
    // name.
    if (!item.key.empty()) {
      const auto found = names.find(item.key);
      if (found != names.end()) item.displayName = found->second;
    }
    if (table.isData(item.raw[11])) {
      // The list is read up to its -1 end mark, taking at most 16 numbers.
      for (const std::int32_t n : table.image().wordList(item.raw[11], -1, kProjectileLimit)) {
        item.projectiles.push_back(projectileName(n, data.extraNames));
      }
    }
    item.word12 = item.raw[12];
    item.iconCode = item.raw[13];
    ItemIcon icon = itemIcon(item.iconCode);
    item.iconSheet = std::move(icon.sheet);
    item.iconIndex = icon.index;
    item.reach = item.raw[15];
    readWord20(table, item);
    item.value21 = item.raw[21];
    // Other categories keep word23 at -1.
    if (item.category == kPotionCategory || item.category == kPhialCategory) item.word23 = item.raw[23];
    // Each named item costs up to two file-existence checks.
    if (!item.name.empty()) item.modelPath = findModel(dataRoot, item.name);
    data.items.push_back(std::move(item));
  }
}

}  // namespace

void loadItemTables(const DataRoot& dataRoot, GameData& data) {
  const NameTable names = readGlobalNames(dataRoot, data);
  loadExtraTemplates(dataRoot, data);
  loadDamageTable(dataRoot, data);

  ScriptDataImage image(dataRoot, kItemTableFile);
  TableReader weapons(image);
  readItems(dataRoot, weapons, names, data);
  const std::vector<std::string> soundNames = listSoundNames(dataRoot);
  // The upgrade factors come from the same weapons script as the items.
  const std::array<float, 3> factors = magicUpgradeFactors(weapons);
  // Spell o is built from item o, so a short item table yields fewer spells.
  for (std::size_t o = 0; o < kSpellCount && o < data.items.size(); ++o) {
    data.spells.push_back(buildSpell(weapons, data.items[o], o, data.damageRows, soundNames, factors));
  }
}

}  // namespace halvex
