/*
 * Builds the kit's item table rows (24 words each) and the data that uses them: low rule rows,
 * rows from 19 on, and high rows placed at fixed indices with empty padding. It also provides the
 * item name texts, ammo rows, and the store room's script, which creates its floor items and its
 * locked or sealed chests. Further functions give the dockside trader's script lines and write the
 * money-capped game variant. Words used by every row include 0 (the slot code word), 1 (the kind),
 * 3 (the price), 8 (the name), 9 (the text key), 13 (the icon) and 20.
 */
#include "tests/kit/kit_items.h"

#include "tests/kit/demo_game.h"
#include "tests/kit/demo_tables.h"
#include "tests/kit/kit_arena.h"
#include "tests/kit/kit_game.h"
#include "tests/kit/kit_orbs.h"
#include "tests/kit/sct_assembler.h"
#include "tests/kit/sct_names.h"

namespace kit {
namespace {

using namespace cells;

constexpr std::int32_t kRowWords = 24;
constexpr std::int32_t kRangedMajor = 0x00030000;
// As a signed word this is −131072, with −2 in the upper half and 0 in the lower.
constexpr std::int32_t kBeltSlotWord = static_cast<std::int32_t>(0xFFFE0000u);  // slot code -2
constexpr std::int32_t kPotionSlotWord = 0x00090000;  // slot code 9: the status screen's POTIONS column
constexpr std::int32_t kShieldMajor = 0x00060000;                                 // the shields' status tile

// An all-zero row that keeps the rows after it at their indices.
std::vector<TableCell> emptyRow() { return {zeros(kRowWords)}; }

std::vector<TableCell> thrown(const char* name, const char* key, std::int32_t price) {
  return record(kRowWords, {{0, word(kRangedMajor)}, {1, word(11)}, {3, word(price)}, {8, str(name)}, {9, str(key)}});
}

// The trader's knives, with a name and a symbol a shop shows.
std::vector<TableCell> knives() {
  return record(kRowWords, {{0, word(kRangedMajor)}, {1, word(11)}, {3, word(4)}, {8, str("messer")},
                            {9, str(kKitKnivesKey)}, {13, word(kKitKnivesIcon)}});
}

// Word 20 and word 21 take wert20 and wert21. The icon and slot code default to 0.
std::vector<TableCell> potion(const char* name, const char* second, std::int32_t wert20, std::int32_t wert21,
                              std::int32_t price, std::int32_t icon = 0, std::int32_t slotWord = 0) {
  return record(kRowWords, {{0, word(slotWord)}, {1, word(4)}, {3, word(price)}, {8, str(name)}, {9, str(second)},
                            {13, word(icon)}, {20, word(wert20)}, {21, word(wert21)}});
}

std::vector<TableCell> plain(std::int32_t kind, const char* name, const char* key, std::int32_t wert20) {
  return record(kRowWords, {{1, word(kind)}, {8, str(name)}, {9, str(key)}, {20, word(wert20)}});
}

// Pads with empty rows up to index row and then appends. For example, size 21 and row 25 give
// empty rows 21 to 24, then the new row at 25. If the table is already longer than row, the cells
// go to its end instead.
void putAt(ItemRows& items, std::size_t row, std::vector<TableCell> cells) {
  while (items.size() < row) items.push_back(emptyRow());
  items.push_back(std::move(cells));
}

}  // namespace

// Eleven rows: three orbs, a gap, knives, longbow, a gap, throwing axe, bomb, and two gaps.
ItemRows kitRuleRowsBelowSixteen() {
  ItemRows rows = {kitOrbRow(*kitOrb(kKitAcidOrb)), kitOrbRow(*kitOrb(kKitTimeOrb)), kitOrbRow(*kitOrb(kKitLightOrb)),
                   emptyRow(),
                   knives(),
                   record(kRowWords, {{0, word(kRangedMajor)}, {1, word(2)}, {3, word(90)}, {8, str("langbogen")},
                                      {9, str("ITEM_LONGBOW")}}),
                   emptyRow(), thrown("wurfaxt", "ITEM_THROWING_AXE", 6), thrown("bombe", "ITEM_BOMBE", 9), emptyRow(),
                   emptyRow()};
  return rows;
}

// Twelve rows, padded with empty rows to 21.
ItemRows kitRuleRowsFrom19() {
  ItemRows rows = {
      record(kRowWords, {{0, word(0x00080000)}, {1, word(10)}, {4, word(1 << kKitSpecialBit)}, {8, str("kampfring")},
                         {9, str("ITEM_KAMPFRING")}}),
      record(kRowWords, {{0, word(0x00040000)}, {1, word(7)}, {8, str("donnerstab")}, {9, str("ITEM_DONNERSTAB")}}),
      potion("heiltrank", kKitHealingPotionKey, kKitHealing, 0, 30, kKitHealingPotionIcon, kPotionSlotWord),
      potion("manatrank", "M_POTION", kKitMagicRestored, 90, 40),
      potion("krafttrank", "ITEM_KRAFTTRANK", 0, kKitTimedTicks, 50),
      plain(5, "phiole", "ITEM_PHIOLE", 0),
      plain(8, "brot", "ITEM_BROT", kKitFoodHealing),
      plain(14, "siegel", "ITEM_SIEGEL", 0),
      record(kRowWords, {{0, word(kBeltSlotWord)}, {1, word(4)}, {3, word(20)}, {8, str("salbe")},
                         {9, str(kKitBeltPotionKey)}, {13, word(kKitBeltPotionIcon)}, {20, word(kKitBeltHealing)}}),
      plain(15, "kiesel", "ITEM_KIESEL", 0),
      record(kRowWords, {{0, word(kShieldMajor)}, {1, word(3)}, {3, word(60)}, {8, str("lederschild")},
                         {9, str("ITEM_BUCKLER")}, {13, word(kKitChestShieldIcon)}, {20, word(kKitShieldHits)}}),
      // The robbers' hand weapon, weaker than the sword (item 2), which they
      // cannot carry, since items 0 to 7 make a character a caster.
      record(kRowWords, {{1, word(1)}, {8, str("knueppel")}, {9, str("ITEM_CLUB")}, {15, word(2)},
                         {18, str("Klinge")}, {20, ptr("club_damage")}}),
  };
  while (rows.size() < 21) rows.push_back(emptyRow());
  return rows;
}

// Each putAt lands at its index only while the table is no longer than that index, so these calls
// rely on the constants rising in this order.
void appendKitHighRuleRows(ItemRows& items) {
  putAt(items, kKitHomeShield, plain(3, "holzschild", "ITEM_HOLZSCHILD", 0));
  putAt(items, kKitStoreKey,
        record(kRowWords, {{1, word(13)}, {8, str("lagerschluessel")}, {9, str("ITEM_STOREKEY")},
                                    {13, word(kKitStoreKeyIcon)}}));
  putAt(items, kKitSealBreaker,
        record(kRowWords, {{1, word(1)}, {3, word(70)}, {8, str("siegelbrecher")}, {9, str("ITEM_SIEGELBRECHER")},
                           {13, word(kKitUnsealingIcon)}}));
  putAt(items, halvex::kMagicPickUpItem, plain(0, "manastein", "ITEM_MANASTEIN", kKitPickUpMagic));
  putAt(items, halvex::kMoneyItem,
        record(kRowWords, {{1, word(0)}, {8, str("gold")}, {9, str(kKitMoneyKey)}, {13, word(kKitGoldIcon)}}));
  putAt(items, halvex::kArrowsItem, plain(0, "pfeile", "ITEM_PFEILE", 0));
  putAt(items, halvex::kFireArrowsItem, plain(0, "feuerpfeile", "ITEM_FEUERPFEILE", kKitFireArrowsPerItem));
}

// Each key matches word 9 of a row built above, paired with its shown name.
const std::vector<KitItemText>& kitRuleItemTexts() {
  static const std::vector<KitItemText> texts = {
      {kKitKnivesKey, "Messer"},
      {kKitHealingPotionKey, "Heiltrank"},
      {"M_POTION", "Manatrank"},
      {"ITEM_KRAFTTRANK", "Krafttrank"},
      {kKitBeltPotionKey, "Salbe"},
      {kKitMoneyKey, "Gold"},
      {"ITEM_BUCKLER", "Lederschild"},
      {"ITEM_CLUB", "Kn\xFC" "ppel"},
      {"ITEM_BOMBE", "Bombe"},
      {"ITEM_KAMPFRING", "Kampfring"},
      {"ITEM_DONNERSTAB", "Donnerstab"},
      {"ITEM_PHIOLE", "Phiole"},
      {"ITEM_BROT", "Brot"},
      {"ITEM_SIEGEL", "Siegel"},
      {"ITEM_KIESEL", "Kiesel"},
      {"ITEM_HOLZSCHILD", "Holzschild"},
      {"ITEM_STOREKEY", "Schl\xFC" "ssel zum Lager"},
      {"ITEM_SIEGELBRECHER", "Siegelbrecher"},
      {"ITEM_MANASTEIN", "Manastein"},
      {"ITEM_PFEILE", "Pfeile"},
      {"ITEM_FEUERPFEILE", "Feuerpfeile"},
  };
  return texts;
}

// Every row appends its name and a pointer to the ammo list, and adds a four-word block {cap, 0,
// per, 0} under that label. The Money row is added only when moneyCapped is set.
void addKitAmmoRows(DataTableScript& weapons, std::vector<TableCell>& ammo, bool moneyCapped) {
  struct Row {
    const char* name;
    const char* label;
    std::int32_t cap;
    std::int32_t per;
  };
  std::vector<Row> rows = {{"Arrows", "ammo_arrows", kKitArrowCap, kKitArrowsPerItem},
                           {"Knives", "ammo_knives", 0, kKitKnivesPerItem},
                           {"Fire", "ammo_fire", 30, 0}};
  if (moneyCapped) rows.push_back({"Money", "ammo_money", kKitVariantMoneyCap, 0});
  for (const Row& row : rows) {
    ammo.push_back(str(row.name));
    ammo.push_back(ptr(row.label));
    weapons.block(row.label, {words({row.cap, 0, row.per, 0})});
  }
}

// Each name is prefixed with "i" when the store script creates the item; for example, "saebel"
// becomes "isaebel".
const std::vector<KitFloorItem>& kitStoreItems() {
  static const std::vector<KitFloorItem> floor = {{"saebel", kKitSword, {-60, 0, 80}},
                                                  {"heiltrank", kKitHealingPotion, {-20, 0, 80}},
                                                  {"pfeile", halvex::kArrowsItem, {20, 0, 80}},
                                                  {"langbogen", kKitLongBow, {60, 0, 80}},
                                                  {"salbe", kKitBeltPotion, {120, 0, 100}},
                                                  {"kiesel", kKitBareItem, {-110, 0, 100}},
                                                  {"lagerschluessel", kKitStoreKey, {-150, 0, -60}}};
  return floor;
}

// The fields are: name, spot, direction, locked, key, sealed, contents. BKISTE1 opens with the
// store key, BKISTE2 is locked with key −1, and BKISTE3 is sealed.
const std::vector<KitChest>& kitStoreChests() {
  static const std::vector<KitChest> chests = {
      {"BKISTE1", {0, 0, -120}, 0, true, kKitStoreKey, false,
       {{kKitHealingPotion, 1}, {kKitFood, 1}, {kKitChargedItem, 1}}},
      {"BKISTE2", {-200, 0, -180}, 0, true, -1, false, {{kKitSealBreaker, 1}}},
      {"BKISTE3", {200, 0, -180}, 0, false, -1, true, {{halvex::kMoneyItem, 0x00050001}}},
      {"BKISTE4", {240, 0, -150}, 90, false, -1, false, {{halvex::kArrowsItem, 1}}},
  };
  return chests;
}

const KitDoorKey& kitStoreDoor() {
  static const KitDoorKey door = {"Ovlen", "Lager", 0, kKitStoreKey, {-240, 0, 20}, 1};
  return door;
}

namespace {

// The statements that make chest i and the data items they use.
void addChestLines(std::size_t i, std::string& init, std::string& data) {
  // Setting script_object to the chest's id makes the following var(4, …) writes apply to that
  // chest.
  const KitChest& chest = kitStoreChests()[i];
  const std::string n = std::to_string(i);
  const std::string id = "word(chest" + n + ")";
  init += "      " + id + " = call create_char(addr(chestSpot" + n + "), addr(chestName" + n + "), " +
          std::to_string(chest.direction) + ", 0)\n      var(script_object) = " + id + "\n";
  // A locked chest gets 4096 at var(4, 7, 24) and its key type at var(4, 6, 0).
  if (chest.locked) {
    init += "      var(4, 7, 24) = 4096\n      var(4, 6, 0) = " + std::to_string(chest.key) + "\n";
  }
  if (chest.sealed) init += "      var(4, 7, 28) = 4194304\n";
  for (const KitChestItem& item : chest.contents) {
    init += "      call add_item_to_char(" + id + ", " + std::to_string(item.type) + ", " +
            std::to_string(item.piecesWord) + ", 0)\n";
  }
  data += "      chestSpot" + n + ": word " + std::to_string(chest.spot.x) + " " + std::to_string(chest.spot.y) + " " +
          std::to_string(chest.spot.z) + "\n      chestName" + n + ": string \"" + chest.name + "\"\n";
}

}  // namespace

void addKitStoreRoom(MinimalGameFolder& game) {
  std::string init;
  std::string data;
  // The chests' ids come first: data words kKitStoreChestWord and on.
  for (std::size_t i = 0; i < kitStoreChests().size(); ++i) data += "      chest" + std::to_string(i) + ": word 0\n";
  data += "      errand: word 0\n      keyItem: word 0\n";
  for (std::size_t i = 0; i < kitStoreItems().size(); ++i) {
    const KitFloorItem& item = kitStoreItems()[i];
    const std::string n = std::to_string(i);
    // Only the store key's create_char result is kept, in keyItem, for the errand.
    const bool key = item.type == kKitStoreKey;
    init += std::string(key ? "      word(keyItem) = " : "      ") + "call create_char(addr(spot" + n + "), addr(name" + n +
            "), 0, 0)\n";
    data += "      spot" + n + ": word " + std::to_string(item.spot.x) + " " + std::to_string(item.spot.y) + " " +
            std::to_string(item.spot.z) + "\n      name" + n + ": string \"i" + item.name + "\"\n";
  }
  std::string chests;
  for (std::size_t i = 0; i < kitStoreChests().size(); ++i) addChestLines(i, chests, data);
  // The chest lines run after the floor items. Resetting script_object to 0 keeps any later var(4,
  // …) write off the last chest.
  init += chests + "      var(script_object) = 0\n";
  // Runs once when the errand word is set to 1: it calls fn_202 with the hero and the key item,
  // then writes 11 to var(4, 7, 20) of chest kKitLockedChest.
  const std::string errand = "      if (word(errand) == 1) {\n"
                             "        word(errand) = 2\n"
                             "        call fn_202(call get_vemur_char(), word(keyItem))\n"
                             "        var(script_object) = word(chest" + std::to_string(kKitLockedChest) + ")\n"
                             "        var(4, 7, 20) = 11\n"
                             "        var(script_object) = 0\n"
                             "      }\n";
  // The script bytes are built on the first call and reused for every later folder.
  static const std::vector<DataFile> files = {
      {kitGame().lager.script, sctBytes(kitRoomScriptText(init, data, errand), scriptNames())}};
  addDataFiles(game, files);
}

const KitTrader& kitDocksideTrader() {
  static const KitTrader trader = {"nKraemer", {120, 0, -200}, 270, {kKitLongBow, kKitHealingPotion, kKitKnives}};
  return trader;
}

// Each good becomes "type 0", and the list ends with "-1 0"; for example, goods {a, b, c} give
// "word a 0 b 0 c 0 -1 0". global_inventory_p is set to that list before the trader is created.
KitScriptLines kitDocksideTraderLines() {
  const KitTrader& trader = kitDocksideTrader();
  std::string goods = "word";
  for (const std::int32_t type : trader.goods) goods += " " + std::to_string(type) + " 0";
  KitScriptLines lines;
  lines.init = "        var(global_inventory_p) = addr(traderGoods)\n"
               "        call create_char(addr(traderSpot), addr(traderName), " +
               std::to_string(trader.direction) + ", 0)\n";
  lines.data = "      traderSpot: word " + std::to_string(trader.spot.x) + " " + std::to_string(trader.spot.y) + " " +
               std::to_string(trader.spot.z) + "\n      traderGoods: " + goods + " -1 0\n      traderName: string \"" +
               trader.name + "\"\n";
  return lines;
}

// Writes the demo game, then adds its item tables again with the flag set to true.
void writeKitMoneyVariant(const std::string& folder) {
  MinimalGameFolder game = writeDemoGame(folder);
  addDemoItemTables(game, true);
}

}  // namespace kit
