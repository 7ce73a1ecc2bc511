#include "tests/kit/kit_items.h"

#include "tests/kit/demo_game.h"
#include "tests/kit/demo_tables.h"
#include "tests/kit/kit_arena.h"
#include "tests/kit/kit_game.h"
#include "tests/kit/sct_assembler.h"
#include "tests/kit/sct_names.h"

namespace kit {
namespace {

using namespace cells;

constexpr std::int32_t kRowWords = 24;
constexpr std::int32_t kOrbMajor = 0x00020000;
constexpr std::int32_t kRangedMajor = 0x00030000;

std::vector<TableCell> emptyRow() { return {zeros(kRowWords)}; }

std::vector<TableCell> orb(std::int32_t element, const char* name) {
  return record(kRowWords, {{0, word(kOrbMajor)}, {1, word(6)}, {4, word(element)}, {8, str(name)}});
}

std::vector<TableCell> thrown(const char* name, std::int32_t price) {
  return record(kRowWords, {{0, word(kRangedMajor)}, {1, word(11)}, {3, word(price)}, {8, str(name)}});
}

std::vector<TableCell> potion(const char* name, const char* second, std::int32_t wert20, std::int32_t wert21,
                              std::int32_t price) {
  return record(kRowWords, {{1, word(4)}, {3, word(price)}, {8, str(name)}, {9, str(second)}, {20, word(wert20)},
                            {21, word(wert21)}});
}

std::vector<TableCell> plain(std::int32_t kind, const char* name, std::int32_t wert20) {
  return record(kRowWords, {{1, word(kind)}, {8, str(name)}, {20, word(wert20)}});
}

void putAt(ItemRows& items, std::size_t row, std::vector<TableCell> cells) {
  while (items.size() < row) items.push_back(emptyRow());
  items.push_back(std::move(cells));
}

}  // namespace

ItemRows kitRuleRowsBelowSixteen() {
  ItemRows rows = {orb(4, "erdkugel"), orb(5, "lichtkugel"), orb(6, "saeurekugel"), emptyRow(),
                   thrown("messer", 4),
                   record(kRowWords, {{0, word(kRangedMajor)}, {1, word(2)}, {3, word(90)}, {8, str("langbogen")}}),
                   emptyRow(), thrown("wurfaxt", 6), thrown("bombe", 9), emptyRow(), emptyRow()};
  return rows;
}

ItemRows kitRuleRowsFrom19() {
  ItemRows rows = {
      record(kRowWords, {{0, word(0x00080000)}, {1, word(10)}, {4, word(1 << kKitSpecialBit)}, {8, str("kampfring")}}),
      record(kRowWords, {{0, word(0x00040000)}, {1, word(7)}, {8, str("donnerstab")}}),
      potion("heiltrank", "", kKitHealing, 0, 30),
      potion("manatrank", "M_POTION", kKitMagicRestored, 90, 40),
      potion("krafttrank", "", 0, kKitTimedTicks, 50),
      plain(5, "phiole", 0),
      plain(8, "brot", kKitFoodHealing),
      plain(14, "siegel", 0),
  };
  while (rows.size() < 21) rows.push_back(emptyRow());
  return rows;
}

void appendKitHighRuleRows(ItemRows& items) {
  putAt(items, kKitMagicPickUp, plain(0, "manastein", kKitPickUpMagic));
  putAt(items, kKitMoney, plain(0, "gold", 0));
  putAt(items, kKitArrows, plain(0, "pfeile", 0));
  putAt(items, kKitFireArrows, plain(0, "feuerpfeile", kKitFireArrowsPerItem));
}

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

const std::vector<KitFloorItem>& kitStoreItems() {
  static const std::vector<KitFloorItem> floor = {{"saebel", kKitSword, {-60, 0, 80}},
                                                  {"heiltrank", kKitHealingPotion, {-20, 0, 80}},
                                                  {"pfeile", kKitArrows, {20, 0, 80}},
                                                  {"langbogen", kKitLongBow, {60, 0, 80}}};
  return floor;
}

void addKitStoreRoom(MinimalGameFolder& game) {
  std::string init;
  std::string data;
  for (std::size_t i = 0; i < kitStoreItems().size(); ++i) {
    const KitFloorItem& item = kitStoreItems()[i];
    const std::string n = std::to_string(i);
    init += "      call create_char(addr(spot" + n + "), addr(name" + n + "), 0, 0)\n";
    data += "      spot" + n + ": word " + std::to_string(item.spot.x) + " " + std::to_string(item.spot.y) + " " +
            std::to_string(item.spot.z) + "\n      name" + n + ": string \"i" + item.name + "\"\n";
  }
  static const std::vector<DataFile> files = {
      {kitGame().lager.script, sctBytes(kitRoomScriptText(init, data, ""), scriptNames())}};
  addDataFiles(game, files);
}

const KitTrader& kitDocksideTrader() {
  static const KitTrader trader = {"nKraemer", {120, 0, -200}, 270, {kKitLongBow, kKitHealingPotion, kKitKnives}};
  return trader;
}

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

void writeKitMoneyVariant(const std::string& folder) {
  MinimalGameFolder game = writeDemoGame(folder);
  addDemoItemTables(game, true);
}

}  // namespace kit
