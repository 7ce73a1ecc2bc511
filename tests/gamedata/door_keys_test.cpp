// The door keys of door_key.sct and the ammunition of weapons.sct: the
// tables, their lookups, and the warnings that take the place of errors.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/gamedata/door_keys.h"
#include "engine/gamedata/item_tables.h"
#include "tests/gamedata/table_folder.h"
#include "tests/kit/demo_game.h"
#include "tests/kit/kit_game.h"
#include "tests/kit/kit_items.h"

namespace halvex {
namespace {

using namespace kit::cells;
using kit::TableCell;

// Checks how loadDoorKeysAndAmmo turns the door-key and ammunition table scripts into
// DoorKeyTables, and how findDoorKeyEntry and findAmmoEntry pick entries from the result. The
// helpers write a script whose global names a block. That block holds either door records, with
// area, room, door number and key item in cells 0 to 3, or a flat list of name and word pairs.
// Each test writes such scripts, or the demo game, into a folder, loads once and compares entries,
// lookups and warning lines.
std::vector<TableCell> door(const char* area, const char* room, std::int64_t number, std::int64_t keyItem) {
  return record(10, {{0, str(area)}, {1, str(room)}, {2, word(number)}, {3, word(keyItem)}});
}

kit::DataTableScript doorScript(const std::vector<std::vector<TableCell>>& records) {
  kit::DataTableScript script;
  script.setGlobal("door_key_table_p", "doors");
  script.records("doors", records);
  return script;
}

// The pairs stay flat, a name cell then a word cell each; callers add the end of the list
// themselves, for example with zeros(2).
kit::DataTableScript ammoScript(const std::vector<TableCell>& pairs) {
  kit::DataTableScript script;
  script.setGlobal("ammo_list_p", "ammo");
  script.block("ammo", pairs);
  return script;
}

TEST(DoorKeys, TheKitGame) {
  kit::TempFolder folder;
  kit::writeDemoGame(folder.path());
  const DoorKeyTables tables = loadDoorKeysAndAmmo(DataRoot(folder.path()));
  EXPECT_TRUE(tables.warnings.empty());

  ASSERT_EQ(tables.doorKeys.size(), 3u);  // then the store's (kit_items.h)
  const DoorKeyEntry& halle = tables.doorKeys[0];
  EXPECT_EQ(halle.area, "demo");
  EXPECT_EQ(halle.room, "halle");
  EXPECT_EQ(halle.door, 1);
  EXPECT_EQ(halle.keyItem, 4);
  EXPECT_EQ(halle.values, (std::array<float, 3>{150.0f, 0.0f, -2.0f}));
  EXPECT_EQ(halle.flags, 1);
  // A door is found by "area/room" and number: the path ignores case, the room must match whole
  // ("demo/hall" misses halle), and halle has only door 1, so door 0 finds nothing.
  EXPECT_EQ(findDoorKeyEntry(tables.doorKeys, "DEMO/HALLE", 1), &halle);
  EXPECT_EQ(findDoorKeyEntry(tables.doorKeys, "keller/kammer", 0), &tables.doorKeys[1]);
  EXPECT_EQ(findDoorKeyEntry(tables.doorKeys, "demo/halle", 0), nullptr);
  EXPECT_EQ(findDoorKeyEntry(tables.doorKeys, "demo/hall", 1), nullptr);
  const DoorKeyEntry& store = tables.doorKeys[2];
  EXPECT_EQ(findDoorKeyEntry(tables.doorKeys, kit::kKitStoreRoom, 0), &store);
  const kit::KitDoorKey& written = kit::kitStoreDoor();
  EXPECT_EQ(store.keyItem, written.key);
  EXPECT_EQ(store.values, (std::array<float, 3>{static_cast<float>(written.point.x),
                                                static_cast<float>(written.point.y),
                                                static_cast<float>(written.point.z)}));
  EXPECT_EQ(store.flags, written.flags);

  ASSERT_EQ(tables.ammo.size(), 5u);  // then the kit's Arrows, Knives and Fire (kit_items.h)
  EXPECT_EQ(tables.ammo[0].name, "Pfeile");  // written "Pfeile \t "
  EXPECT_EQ(tables.ammo[0].values, (std::array<std::int32_t, 4>{10, 20, 30, 40}));
  EXPECT_EQ(tables.ammo[1].name, "Bolzen");
  EXPECT_EQ(tables.ammo[1].values, (std::array<std::int32_t, 4>{}));
  EXPECT_EQ(findAmmoEntry(tables, "Pfeile"), &tables.ammo[0]);
  // Names are kept without their trailing blanks, yet findAmmoEntry compares exactly and with
  // case, unlike the door lookup.
  EXPECT_EQ(findAmmoEntry(tables, "Pfeile "), nullptr);
  EXPECT_EQ(findAmmoEntry(tables, "pfeile"), nullptr);
  EXPECT_EQ(findAmmoEntry(tables, "Bolzen"), &tables.ammo[1]);
}

TEST(DoorKeys, LookupsFindTheFirstOfTwoEntries) {
  TableFolder table;
  table.put(kDoorKeyFile, doorScript({
                              door("tessival", "vemhouse", 2, 10),
                              door("Tessival", "VemHouse", 2, 11),
                              door("tessival", "vemhouse", 3, 12),
                              record(10, {{0, str("tessival")}, {1, word(9)}, {2, word(4)}}),
                              record(10, {}),
                          }));
  table.put(kItemTableFile, ammoScript({str("Pfeil"), word(0), str("Pfeil"), word(0), zeros(2)}));
  const DoorKeyTables tables = loadDoorKeysAndAmmo(table.root);
  ASSERT_EQ(tables.doorKeys.size(), 4u);
  // The door lookup ignores case, so "Tessival/VemHouse" door 2 repeats the first record and the
  // earlier key 10 is returned; the empty record ends the table after four entries, and of the two
  // "Pfeil" pairs the first is found.
  EXPECT_EQ(findDoorKeyEntry(tables.doorKeys, "TESSIVAL/VEMHOUSE", 2)->keyItem, 10);
  EXPECT_EQ(findDoorKeyEntry(tables.doorKeys, "tessival/vemhouse", 3)->keyItem, 12);
  // A room word that is no address gives an empty room.
  EXPECT_EQ(tables.doorKeys[3].room, "");
  // An empty room still matches a path whose room part is empty.
  EXPECT_EQ(findDoorKeyEntry(tables.doorKeys, "Tessival/", 4), &tables.doorKeys[3]);
  EXPECT_EQ(findAmmoEntry(tables, "Pfeil"), &tables.ammo[0]);
}

TEST(DoorKeys, TablesEndAtTheirStopWordsAndLimits) {
  TableFolder table;
  // An area word 0 ends the table even with valid records after it; a
  // plain number does too.
  table.put(kDoorKeyFile, doorScript({door("a", "b", 1, 1), record(10, {{1, str("b")}}), door("c", "d", 2, 2)}));
  // Here the plain number 3 stands where a name should, so the list ends after Pfeil and Bolzen is
  // never read.
  table.put(kItemTableFile, ammoScript({str("Pfeil"), word(0), word(3), word(0), str("Bolzen"), word(0)}));
  DoorKeyTables tables = loadDoorKeysAndAmmo(table.root);
  EXPECT_EQ(tables.doorKeys.size(), 1u);
  EXPECT_EQ(tables.ammo.size(), 1u);

  // 257 door records and 65 ammunition pairs: reading stops at 256 and 64 entries, and cutting
  // them off gives no warning.
  std::vector<std::vector<TableCell>> doors(257, door("a", "b", 1, 1));
  doors.push_back(record(10, {}));
  table.put(kDoorKeyFile, doorScript(doors));
  std::vector<TableCell> pairs;
  for (int k = 0; k < 65; ++k) pairs.insert(pairs.end(), {str("Pfeil"), word(0)});
  pairs.push_back(zeros(2));
  table.put(kItemTableFile, ammoScript(pairs));
  tables = loadDoorKeysAndAmmo(table.root);
  EXPECT_EQ(tables.doorKeys.size(), 256u);
  EXPECT_EQ(tables.ammo.size(), 64u);
  EXPECT_TRUE(tables.warnings.empty());
}

// Each case checks the exact warning lines in order, door_key.sct first, that no door key was
// read, and how many ammunition entries survive.
TEST(DoorKeys, ProblemsBecomeWarnings) {
  struct Case {
    const char* what;
    std::function<void(const TableFolder&)> prepare;
    std::function<std::vector<std::string>(const TableFolder&)> warnings;
    std::size_t ammo;
  };
  const auto someAmmo = [](const TableFolder& t) { t.put(kItemTableFile, ammoScript({str("Pfeil"), word(0), zeros(2)})); };
  const std::vector<Case> cases = {
      {"both files missing", [](const TableFolder&) {},
       [](const TableFolder& t) {
         // A missing file's line names the full path tried, so the expected text is built from the
         // case's own folder.
         return std::vector<std::string>{"door_key.sct: Datei nicht lesbar: " + t.path(kDoorKeyFile),
                                         "weapons.sct: Datei nicht lesbar: " + t.path(kItemTableFile)};
       },
       0},
      {"no door keys, but the ammunition is read", someAmmo,
       [](const TableFolder& t) {
         return std::vector<std::string>{"door_key.sct: Datei nicht lesbar: " + t.path(kDoorKeyFile)};
       },
       1},
      {"an invalid door-key file",
       [&](const TableFolder& t) {
         // "kein SCT" is eight bytes, too few for a script, hence "Dateigröße 8"; the ammunition
         // file is still read.
         t.put(kDoorKeyFile, std::string("kein SCT"));
         someAmmo(t);
       },
       [](const TableFolder&) { return std::vector<std::string>{"door_key.sct: SCT: Dateigröße 8 unplausibel"}; },
       1},
      {"both globals unset",
       [](const TableFolder& t) {
         t.put(kDoorKeyFile, kit::DataTableScript());
         // An empty script leaves door_key_table_p unset, and ammo_list_p holding the plain value
         // 12 rather than a block address counts as unset too.
         t.put(kItemTableFile, kit::DataTableScript().setGlobalValue("ammo_list_p", 12));
       },
       [](const TableFolder&) {
         return std::vector<std::string>{"door_key.sct: door_key_table_p nicht gesetzt",
                                         "weapons.sct: ammo_list_p nicht gesetzt"};
       },
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh folder per case keeps one case's files out of the next.
    TableFolder table;
    c.prepare(table);
    const DoorKeyTables tables = loadDoorKeysAndAmmo(table.root);
    EXPECT_EQ(tables.warnings, c.warnings(table));
    EXPECT_TRUE(tables.doorKeys.empty());
    EXPECT_EQ(tables.ammo.size(), c.ammo);
  }
}

}  // namespace
}  // namespace halvex
