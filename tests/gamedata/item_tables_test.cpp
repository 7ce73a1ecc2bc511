// The item table of weapons.sct with its categories, icons, texts, models
// and projectiles, and the global names of global.eng.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/formats/eng_text.h"
#include "engine/gamedata/extra_damage_tables.h"
#include "engine/gamedata/global_names.h"
#include "engine/gamedata/item_category.h"
#include "engine/gamedata/item_tables.h"
#include "tests/gamedata/table_folder.h"
#include "tests/kit/demo_game.h"
#include "tests/kit/eng_file.h"
#include "tests/kit/game_folder.h"
#include "tests/kit/kit_hall.h"
#include "tests/kit/messages.h"

namespace halvex {
namespace {

using namespace kit::cells;
using kit::TableCell;

// Wraps item records, and the labelled blocks they point to through ptr, into an item table script
// and writes the item scripts to the folder; blocks default to none.
void putItems(const TableFolder& table, const std::vector<std::vector<TableCell>>& records,
              const std::vector<std::pair<std::string, std::vector<TableCell>>>& blocks = {}) {
  putItemScripts(table, itemTableScript(records, blocks));
}

TEST(ItemTables, TheKitGame) {
  kit::TempFolder folder;
  kit::writeDemoGame(folder.path());
  GameData data;
  // Only loadItemTables fills this GameData, so just the item side of the catalogue is checked.
  loadItemTables(DataRoot(folder.path()), data);
  EXPECT_TRUE(data.warnings.empty());
  EXPECT_EQ(data.extraNames.size(), 5u);
  // damageRows reaches exactly to the kit's flyer shot row, which is therefore the last row.
  EXPECT_EQ(data.damageRows.size(), static_cast<std::size_t>(kit::kKitFlyerShotRow + 1));
  ASSERT_EQ(data.items.size(), 110u);  // up to the arrows 108 and 109 (kit_items.h)

  const ItemDef& orb = data.items[0];
  EXPECT_EQ(orb.index, 0);
  // Item 0 is the fire orb: its kind code 6 gives category 0, Kugel, as the category test below
  // confirms.
  EXPECT_EQ(orb.catMajor, 1);
  EXPECT_EQ(orb.catMinor, 2);
  EXPECT_EQ(orb.kindCode, 6);
  EXPECT_EQ(orb.category, 0);
  EXPECT_EQ(orb.element, 1);
  EXPECT_EQ(orb.name, "feuerkugel");
  EXPECT_EQ(orb.key, "ITEM_FIREORB");
  EXPECT_EQ(orb.displayName, "Feuerkugel");
  EXPECT_EQ(orb.iconSheet, "p_main");
  EXPECT_EQ(orb.iconIndex, 1);
  EXPECT_EQ(orb.value20, 0);  // word 20 is an address, but an orb has no damage
  EXPECT_FALSE(orb.hasDamage);
  EXPECT_EQ(orb.modelPath, "");

  const ItemDef& sword = data.items[2];
  EXPECT_EQ(sword.category, 3);
  EXPECT_EQ(sword.displayName, "Schwert");
  EXPECT_EQ(sword.text18, "Klinge");
  EXPECT_EQ(sword.reach, 2);
  EXPECT_TRUE(sword.hasDamage);
  EXPECT_EQ(sword.damage, (std::array<std::int32_t, 4>{3, 8, 1, 0}));
  EXPECT_EQ(sword.iconSheet, "p_pack");
  EXPECT_EQ(sword.iconIndex, 6);  // icon code 172, the sabre's
  EXPECT_EQ(sword.word23, -1);

  const ItemDef& bow = data.items[3];
  // The bow's kind code gives category 1, Fernwaffe; its word 20 is a plain number and so becomes
  // value20.
  EXPECT_EQ(bow.category, 1);
  EXPECT_EQ(bow.value20, 7);
  // Projectile numbers that have a name in the tables come back as that name, and the others as
  // "#" and the number, here 5.
  EXPECT_EQ(bow.projectiles, (std::vector<std::string>{"Pfeil", "Feuerpfeil", "#5"}));
  EXPECT_EQ(bow.iconSheet, "p_misc");
  EXPECT_EQ(bow.iconIndex, 0);

  const ItemDef& key = data.items[4];
  EXPECT_EQ(key.catMajor, -3);  // word 0 is 0xFFFD0003
  EXPECT_EQ(key.catMinor, 3);
  EXPECT_EQ(key.category, 9);
  // The expected name holds the single byte 0xFC, so display names are compared as the bytes
  // stored, not as a multi-byte sequence.
  EXPECT_EQ(key.displayName, "Schl\xFCssel zur Halle");
  EXPECT_EQ(key.iconSheet, "c_items");  // icon code 362
  EXPECT_EQ(key.iconIndex, 1);
  // Raw word 1 is 13, the kind code the category test maps to category 9, the value asserted
  // above.
  EXPECT_EQ(key.raw[1], 13);
}

TEST(ItemTables, Categories) {
  // Kind codes 14 to 16 all give Story, while 0, 17 and negative codes fall to category 14,
  // anderes; names exist only for categories 0 to 14.
  const std::vector<std::tuple<std::int32_t, std::uint8_t, std::string>> cases = {
      {6, 0, "Kugel"},       {2, 1, "Fernwaffe"},       {11, 2, "Wurfwaffe"},     {1, 3, "Handwaffe"},
      {3, 4, "Schild"},      {10, 5, "Spezialangriff"}, {4, 6, "Trank"},          {5, 7, "Phiole"},
      {8, 8, "Nahrung"},     {13, 9, "Schlüssel"},      {7, 10, "magische Waffe"}, {12, 11, "Ring/Amulett"},
      {9, 12, "Beschwörung"}, {14, 13, "Story"},         {15, 13, "Story"},        {16, 13, "Story"},
      {0, 14, "anderes"},    {17, 14, "anderes"},       {-6, 14, "anderes"},
  };
  for (const auto& [kindCode, category, name] : cases) {
    EXPECT_EQ(itemCategory(kindCode), category) << kindCode;
    EXPECT_EQ(itemCategoryName(category), name) << kindCode;
  }
  // A category above 14 is named "?", here 15 and 255.
  EXPECT_STREQ(itemCategoryName(15), "?");
  EXPECT_STREQ(itemCategoryName(255), "?");
}

TEST(ItemTables, Icons) {
  // The cases show each sheet covering a range of codes, with index (code − first code) / 2:
  // p_main from 2 (110 gives 55), p_pack from 160 (254 gives 47), c_items from 360 and p_misc from
  // 400; codes between the ranges, 0, negatives and large codes give no sheet and -1.
  const std::vector<std::tuple<std::int32_t, std::string, std::int32_t>> cases = {
      {2, "p_main", 1},    {110, "p_main", 55},  {112, "", -1},          {113, "", -1},
      {120, "", -1},       {160, "p_pack", 0},   {254, "p_pack", 47},    {256, "", -1},
      {360, "c_items", 0}, {384, "c_items", 12}, {386, "", -1},          {400, "p_misc", 0},
      {432, "p_misc", 16}, {434, "", -1},        {0, "", -1},            {-2, "", -1},
      {65534, "", -1},     {65536, "", -1},
  };
  for (const auto& [code, sheet, index] : cases) {
    const ItemIcon icon = itemIcon(code);
    EXPECT_EQ(icon.sheet, sheet) << code;
    EXPECT_EQ(icon.index, index) << code;
  }
}

TEST(ItemTables, WordsThatDependOnTheCategory) {
  TableFolder table;
  // Word 1 is the kind code and word 20 either an address or a plain number; what an address in
  // word 20 yields depends on the category.
  putItems(table,
           {
               record(24, {{1, word(1)}, {20, ptr("values")}}),   // hand weapon: damage
               record(24, {{1, word(7)}, {20, ptr("values")}}),   // magic weapon: damage
               record(24, {{1, word(11)}, {20, ptr("values")}}),  // throwing weapon: neither
               record(24, {{1, word(1)}, {20, word(-9)}}),        // a number is value20 in any category
               record(24, {{1, word(4)}, {23, word(25)}}),        // potion: word23
               record(24, {{1, word(5)}, {23, word(26)}}),        // phial: word23
               record(24, {{1, word(8)}, {23, word(27)}}),        // food: no word23
               // Words that are no addresses give no strings and no projectiles.
               record(24, {{8, word(5)}, {9, word(6)}, {11, word(7)}, {18, word(8)}}),
           },
           {{"values", {words({4, 5, 6, 7, 8})}}});
  GameData data;
  loadItemTables(table.root, data);
  ASSERT_EQ(data.items.size(), 8u);
  // Only the first four of the five words in values become the damage.
  const std::array<std::int32_t, 4> damage{4, 5, 6, 7};
  EXPECT_TRUE(data.items[0].hasDamage);
  EXPECT_EQ(data.items[0].damage, damage);
  EXPECT_TRUE(data.items[1].hasDamage);
  EXPECT_EQ(data.items[1].damage, damage);
  // A throwing weapon with an address in word 20 gets neither damage nor a value20, as an address
  // is not taken as value20.
  EXPECT_FALSE(data.items[2].hasDamage);
  EXPECT_EQ(data.items[2].value20, 0);
  EXPECT_FALSE(data.items[3].hasDamage);
  EXPECT_EQ(data.items[3].value20, -9);
  EXPECT_EQ(data.items[4].word23, 25);
  EXPECT_EQ(data.items[5].word23, 26);
  // Food leaves word23 at -1 though its word 23 holds 27; only potion and phial keep it.
  EXPECT_EQ(data.items[6].word23, -1);
  const ItemDef& plain = data.items[7];
  EXPECT_EQ(plain.name, "");
  EXPECT_EQ(plain.key, "");
  EXPECT_EQ(plain.text18, "");
  EXPECT_TRUE(plain.projectiles.empty());
  // The raw words still hold the numbers that the named fields ignored.
  EXPECT_EQ(plain.raw[11], 7);
}

TEST(ItemTables, Projectiles) {
  TableFolder table;
  // Each projectile list is read until -1 or until sixteen entries.
  putItems(table,
           {
               record(24, {{11, ptr("odd")}}),
               record(24, {{11, ptr("long")}}),
               record(24, {{11, ptr("none")}}),
           },
           {{"odd", {words({-3, 2, 0, 1, -1, 0})}},
            {"long", {words({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, -1})}},
            {"none", {word(-1)}}});
  GameData data;
  loadItemTables(table.root, data);
  ASSERT_EQ(data.items.size(), 3u);
  // Reading stops at the -1, so the 0 after it is not read; numbers 0 and 1 have names in this
  // folder's tables.
  EXPECT_EQ(data.items[0].projectiles, (std::vector<std::string>{"#-3", "#2", "Pfeil", "Feuerpfeil"}));
  ASSERT_EQ(data.items[1].projectiles.size(), 16u);  // at most 16
  EXPECT_EQ(data.items[1].projectiles[15], "#15");
  // A list that starts with -1 is empty.
  EXPECT_TRUE(data.items[2].projectiles.empty());
}

TEST(ItemTables, ModelsAreFoundWithoutRegardToCase) {
  TableFolder table;
  putItems(table, {
                      record(24, {{8, str("Schwert")}}),
                      record(24, {{8, str("Held")}}),
                      record(24, {{8, str("Nichts")}}),
                  });
  // The item name Schwert finds a model both in chars/items and in chars/schwert; the chars/items
  // one is chosen.
  table.put("chars/items/Schwert.CHR", "");
  table.put("chars/schwert/schwert.chr", "");
  table.put("chars/held/Held.CHR", "");
  table.put("chars/nichts/other.chr", "");
  GameData data;
  loadItemTables(table.root, data);
  ASSERT_EQ(data.items.size(), 3u);
  // Paths come back in lower case whatever the case on disk, as for Schwert.CHR and Held.CHR.
  EXPECT_EQ(data.items[0].modelPath, "chars/items/schwert.chr");
  EXPECT_EQ(data.items[1].modelPath, "chars/held/held.chr");
  // Only a file named after the item counts; other.chr in chars/nichts is not taken.
  EXPECT_EQ(data.items[2].modelPath, "");
}

// A name that would lead a model path out of the data folder names no
// model; the table is read on.
TEST(ItemTables, ANameThatWouldLeaveTheDataFolderHasNoModel) {
  TableFolder table;
  putItems(table, {
                      record(24, {{8, str("..")}}),
                      record(24, {{8, str("../held")}}),
                      record(24, {{8, str("held\\..\\..")}}),
                      record(24, {{8, str("Held")}}),
                  });
  // What the names lead to outside chars/items and chars/<name>.
  for (const char* path : {"chars/held/held.chr", "chars/held.chr", "held.chr"}) table.put(path, "");
  GameData data;
  loadItemTables(table.root, data);
  ASSERT_EQ(data.items.size(), 4u);
  // The first three names give no model, and reading goes on to the fourth record.
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(data.items[i].modelPath, "") << data.items[i].name;
  EXPECT_EQ(data.items[3].modelPath, "chars/held/held.chr");
}

TEST(ItemTables, TheTableEndsAtMinusOneOrAfter512Records) {
  TableFolder table;
  // 513 equal records, with -1 put into word 0 of record 2.
  std::vector<std::vector<TableCell>> records(513, record(24, {{1, word(8)}}));
  records[2] = record(24, {{0, word(-1)}, {1, word(8)}});
  putItems(table, records);
  GameData data;
  loadItemTables(table.root, data);
  // The -1 in word 0 ends the table after two items, the marked record not included.
  EXPECT_EQ(data.items.size(), 2u);

  records[2] = records[0];
  putItems(table, records);
  GameData full;
  loadItemTables(table.root, full);
  // Without the marker the 513th record is dropped at the cap of 512, and the spells still come
  // from the first eight items.
  EXPECT_EQ(full.items.size(), 512u);
  EXPECT_EQ(full.spells.size(), 8u);
}

TEST(ItemTables, WithoutGlobalTextsAWarningAndNoDisplayNames) {
  TableFolder table;
  putItems(table, {record(24, {{9, str("LIB_ENT")}})});
  {
    GameData data;
    loadItemTables(table.root, data);
    ASSERT_EQ(data.items.size(), 1u);
    EXPECT_EQ(data.items[0].displayName, "Bibliothek");  // the first of two records with the key
    EXPECT_TRUE(data.warnings.empty());
  }
  kit::EngFile wrongSize = kit::kitGlobalEng();
  // A wrong size field makes global.eng unreadable as ENG; items still load, with empty display
  // names and one warning rather than an error.
  wrongSize.sizeField = 5;
  table.folder.write("halvex/" + std::string(kGlobalTextFile), kit::writeEng(wrongSize));
  {
    GameData data;
    loadItemTables(table.root, data);
    ASSERT_EQ(data.items.size(), 1u);
    EXPECT_EQ(data.items[0].displayName, "");
    ASSERT_EQ(data.warnings.size(), 1u);
    EXPECT_TRUE(data.warnings[0].starts_with("global.eng: ENG: ")) << data.warnings[0];
  }
  // A missing global.eng is also only a warning, naming the path.
  std::remove(table.path(kGlobalTextFile).c_str());
  {
    GameData data;
    loadItemTables(table.root, data);
    EXPECT_EQ(data.items.size(), 1u);
    EXPECT_EQ(data.warnings, (std::vector<std::string>{"global.eng: Datei nicht lesbar: " +
                                                        table.path(kGlobalTextFile)}));
  }
}

TEST(ItemTables, EachMissingDataScriptThrows) {
  // The three data scripts are required: removing any one makes loadItemTables throw with the
  // unreadable-file message naming it, unlike global.eng above.
  for (const char* missing : {kExtraTemplatesFile, kDamageTableFile, kItemTableFile}) {
    TableFolder table;
    // putItems with no records still writes all three scripts, so only the removed one is missing.
    putItems(table, {});
    std::remove(table.path(missing).c_str());
    GameData data;
    EXPECT_EQ(kit::messageOf([&] { loadItemTables(table.root, data); }), "Datei nicht lesbar: " + table.path(missing))
        << missing;
  }
}

TEST(ItemTables, AnUnsetItemTableGivesNoItems) {
  TableFolder table;
  putItems(table, {});
  // The file is rewritten with an items block that no global is set to, unlike the damage table's
  // setGlobal in the spells tests; no items and no spells follow, while the extra templates from
  // putItems still load.
  table.put(kItemTableFile, kit::DataTableScript().block("items", record(24, {{1, word(6)}})));
  GameData data;
  loadItemTables(table.root, data);
  EXPECT_TRUE(data.items.empty());
  EXPECT_TRUE(data.spells.empty());
  EXPECT_EQ(data.extraNames.size(), 2u);
}

TEST(GlobalNames, TheFirstRecordOfAKeyCounts) {
  kit::TempFolder folder;
  kit::writeDemoGame(folder.path());
  const std::map<std::string, std::string> names = loadGlobalNames(DataRoot(folder.path()));
  EXPECT_EQ(names.at("LIB_ENT"), "Bibliothek");
  EXPECT_EQ(names.at("KEY_NAME"), "Schl\xFCssel");
  EXPECT_EQ(names.at("ITEM_BOW"), "Bogen");
  EXPECT_EQ(names.count("TALK_ELDER"), 0u);  // an event, not a text record
}

}  // namespace
}  // namespace halvex
