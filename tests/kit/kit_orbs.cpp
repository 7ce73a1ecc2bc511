/*
 * Keeps the kit's five orbs in one static table and turns it into game data. kitOrbRow gives an
 * orb's 24-word item row, addKitOrbBlocks adds the record, level and model blocks to a weapons
 * table, kitSpellDamageRow gives the element damage rows, and addKitSpellFiles adds the model and
 * sound files. The row's pointer words and the block names both come from itemLabel, so the same
 * item number ties them together.
 */
#include "tests/kit/kit_orbs.h"

#include "common/files.h"
#include "tests/kit/box_model.h"
#include "tests/kit/kit_sounds.h"

namespace kit {
namespace {

using namespace cells;

constexpr std::size_t kRowWordsKitOrbs = 24;
constexpr std::int64_t kOrbKindCode = 6;
constexpr std::int32_t kFirstModel = 2;  // after "Pfeil" and "Feuerpfeil"

std::string itemLabel(const KitOrb& orb, const std::string& part) {
  // Gives labels such as "orb5_levels" for the acid orb's level list; the item number keeps one
  // orb's blocks apart from another's.
  return "orb" + std::to_string(orb.item) + "_" + part;
}

// Required level, base, area base and radius of a row, with its element.
std::vector<std::int64_t> row(std::int64_t level, std::int64_t base, std::int64_t areaBase, std::int64_t radius,
                              std::int64_t element) {
  // Twelve words: level at 0, base at 1, area base at 2, radius at 6 and element at 10; all other
  // words are zero.
  return {level, base, areaBase, 0, 0, 0, radius, 0, 0, 0, element, 0};
}

// The element table's cast, impact and area sounds, element by element.
constexpr const char* kElementSounds[] = {
    "fireball", "fireexp",  "firarea1", "iblaunch",  "iceplode", "icea1",    "lifeheal", "liferes",
    "lcast",    "lstrike1", "thunstrk", "earth1",    "earthh1",  "eartha1",  "acidl1",   "acidhit1",
    "acida2",   "time1",    "slow",     "time2a",    "lightbeam", "lighthit", "lightpt1"};

}  // namespace

const std::vector<KitOrb>& kitOrbs() {
  // Fields run in this order: item, name, key, text, word 0, icon, ranged costs, area costs, level
  // values and models. The fire orb's second level has flags 2 for several shots, and its models
  // are kFirstModel and 1.
  static const std::vector<KitOrb> orbs = {
      {kKitFireOrb, "feuerkugel", "ITEM_FIREORB", "Feuerkugel", 0x00010002, kKitFireOrbIcon, {1, 2, 3}, {4, 5, 6},
       {{10, 11, 12}, {kKitFireShotInterval, kKitFireShots, 2}}, {kFirstModel, 1}},
      {kKitIceOrb, "eiskugel", "ITEM_ICEORB", "Eiskugel", 0, kKitIceOrbIcon, {2, 3, 4}, {5, 6, 7}, {{12, 1, 0}},
       {kFirstModel + 1}},
      {kKitAcidOrb, "saeurekugel", "ITEM_ACIDORB", "S\xE4urekugel", 0x00020000, 0, {3, 4, 5}, {6, 7, 8},
       {{9, 1, 0}, {6, 2, 2}}, {kFirstModel + 2}},
      {kKitTimeOrb, "zeitkugel", "ITEM_TIMEORB", "Zeitkugel", 0x00020000, 0, {4, 5, 6}, {8, 9, 10}, {{15, 1, 0}}, {}},
      {kKitLightOrb, "lichtkugel", "ITEM_LIGHTORB", "Lichtkugel", 0x00020000, 0, {2, 2, 2}, {5, 5, 5}, {{10, 1, 0}}, {}},
  };
  return orbs;
}

const KitOrb* kitOrb(std::int32_t item) {
  for (const KitOrb& orb : kitOrbs()) {
    // Searches the table in order. Items 2 to 4 and any number outside the table give null.
    if (orb.item == item) return &orb;
  }
  return nullptr;
}

std::vector<TableCell> kitOrbRow(const KitOrb& orb) {
  // Word 4 is item + 1, the element word that the damage rows carry in word 10. Word 20 points at
  // the orb's record block.
  std::vector<std::pair<std::size_t, TableCell>> set = {
      {0, word(orb.word0)}, {1, word(kOrbKindCode)}, {4, word(orb.item + 1)}, {8, str(orb.name)},
      {9, str(orb.key)},    {20, ptr(itemLabel(orb, "record"))}};
  // Words 11 and 13 join the set only when the orb has models or a nonzero icon.
  if (!orb.models.empty()) set.emplace_back(11, ptr(itemLabel(orb, "models")));
  if (orb.icon != 0) set.emplace_back(13, word(orb.icon));
  return record(kRowWordsKitOrbs, std::move(set));
}

void addKitOrbBlocks(DataTableScript& weapons) {
  for (const KitOrb& orb : kitOrbs()) {
    const auto& r = orb.rangedCost;
    const auto& a = orb.areaCost;
    // The record block holds the three ranged costs, then the three area costs, then a pointer to
    // the level list.
    weapons.block(itemLabel(orb, "record"), {words({r[0], r[1], r[2], a[0], a[1], a[2]}), ptr(itemLabel(orb, "levels"))});
    std::vector<TableCell> levels;
    for (std::size_t i = 0; i < orb.levels.size(); ++i) levels.push_back(ptr(itemLabel(orb, "level" + std::to_string(i))));
    // The list of level pointers ends with a 0 word.
    levels.push_back(word(0));
    weapons.block(itemLabel(orb, "levels"), levels);
    for (std::size_t i = 0; i < orb.levels.size(); ++i) {
      const auto& v = orb.levels[i];
      weapons.block(itemLabel(orb, "level" + std::to_string(i)), {words({v[0], v[1], v[2]})});
    }
    if (orb.models.empty()) continue;
    std::vector<TableCell> models;
    for (const std::int32_t n : orb.models) models.push_back(word(n));
    // The model list ends with −1, not with 0 like the level list.
    models.push_back(word(-1));
    weapons.block(itemLabel(orb, "models"), models);
  }
}

const std::vector<std::string>& kitSpellModelNames() {
  static const std::vector<std::string> names = {"Feuerball", "Eiszapfen", "Giftblase"};
  return names;
}

std::vector<std::int64_t> kitSpellDamageRow(int n) {
  // Each element word is item + 1, so fire is 1, ice 2, acid 6 and light 8.
  constexpr std::int64_t kFire = kKitFireOrb + 1;
  constexpr std::int64_t kIce = kKitIceOrb + 1;
  constexpr std::int64_t kAcid = kKitAcidOrb + 1;
  constexpr std::int64_t kLight = kKitLightOrb + 1;
  switch (n) {
    case 0:
      return row(100, kKitFireBoltBase, 0, 0, kFire);
    case 1:
      return row(101, 0, 0, 0, kIce);
    case 2:
      return row(102, 0, 0, 0, kFire);
    case 3:
      return row(1, kKitAcidBoltBase, 0, 0, kAcid);
    case 4:
      return row(1, kKitLightBoltBase, 0, 0, kLight);
    // kKitFireAreaRow is 16, so cases 16 to 19 are the area rows. Any other n, such as 5 to 15,
    // gives an empty row.
    case kKitFireAreaRow:
      return row(1, 0, kKitFireAreaBase, kKitFireAreaRadius, kFire);
    case kKitFireAreaRow + 1:
      return row(1, 0, kKitFireAreaBase, 5000, kFire);
    case kKitFireAreaRow + 2:
      return row(1, 0, 8, kKitAcidAreaRadius, kAcid);
    case kKitFireAreaRow + 3:
      return row(1, 0, 6, kKitLightAreaRadius, kLight);
    default:
      return {};
  }
}

void addKitSpellFiles(MinimalGameFolder& game) {
  // Built once on the first call. Every call still passes the whole list to addDataFiles.
  static const std::vector<DataFile> files = [] {
    std::vector<DataFile> made;
    float size = 8.0f;
    for (const std::string& name : kitSpellModelNames()) {
      // Each model is a cube centred on the origin, with half-size 8 for Feuerball, 12 for
      // Eiszapfen and 16 for Giftblase.
      made.push_back({"chars/items/" + halvex::toLower(name) + ".chr", writeChr(boxModel({{-1, {0, 0, 0}, {-size, -size, -size},
                                                                                      {size, size, size}}}))});
      size += 4.0f;
    }
    // Every element sound shares this one WAV: four mono samples at 22050 Hz.
    const std::vector<std::uint8_t> wav = pcmWav({0, 300, -300, 0}, 1, 22050);
    for (const char* sound : kElementSounds) made.push_back({std::string("sound/") + sound + ".wav", wav});
    return made;
  }();
  addDataFiles(game, files);
}

}  // namespace kit
