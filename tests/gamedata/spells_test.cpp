// The spells built from the first eight items: costs and level values,
// damage rows of the element, magic upgrades and sounds.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/gamedata/item_tables.h"
#include "engine/gamedata/spells.h"
#include "tests/gamedata/table_folder.h"
#include "tests/kit/demo_game.h"
#include "tests/kit/kit_orbs.h"

namespace halvex {
namespace {

using namespace kit::cells;
using kit::TableCell;
using Three = std::array<std::int32_t, 3>;

TEST(Spells, TheKitGame) {
  kit::TempFolder folder;
  kit::writeDemoGame(folder.path());
  GameData data;
  loadItemTables(DataRoot(folder.path()), data);
  // The first eight items give the spells; items 2 to 4 are no orbs.
  ASSERT_EQ(data.spells.size(), 8u);

  const SpellDef& fire = data.spells[0];
  EXPECT_EQ(fire.index, 0);
  EXPECT_EQ(fire.itemNumber, 0);
  EXPECT_EQ(fire.name, "feuerkugel");
  EXPECT_EQ(fire.key, "ITEM_FIREORB");
  EXPECT_EQ(fire.displayName, "Feuerkugel");
  EXPECT_EQ(fire.element, 1);
  // Word 20 of the item points to six cost words, three ranged then three area, followed by a
  // pointer to the level blocks, as the cost test below lays out.
  EXPECT_EQ(fire.rangedCost, (Three{1, 2, 3}));
  EXPECT_EQ(fire.areaCost, (Three{4, 5, 6}));
  EXPECT_EQ(fire.levelValues, (std::array<Three, 3>{Three{10, 11, 12}, Three{5, 3, 2}, Three{0, 0, 0}}));
  EXPECT_EQ(fire.orbSprite, "sprites/fireorb.spr");
  // The p_main icon index is the orb's icon code halved, as the icon table gives for p_main codes.
  EXPECT_EQ(fire.pMainIcon, kit::kKitFireOrbIcon / 2);
  // magic_upgrade_data is set: its words are read once, not for ever.
  EXPECT_EQ(fire.factors, (std::array<float, 3>{1.5f, 2.0f, 2.5f}));
  // Rows below 16 serve ranged casting and rows from 16 with word 2 of 1 or more serve area
  // casting, as the damage-row test shows; the three slots are filled in order and the last row
  // found repeats, so 0 and 2 give 0, 2, 2.
  EXPECT_EQ(fire.damageRows, (std::vector<std::int32_t>{0, 2, 16, 17}));
  EXPECT_EQ(fire.rangedRows, (Three{0, 2, 2}));
  EXPECT_EQ(fire.areaRows, (Three{16, 17, 17}));
  // FIREBAL.WAV sorts before the lower-case names; musik/fireplace.wav lies
  // in a subfolder.
  EXPECT_EQ(fire.sounds, (std::vector<std::string>{"sound/firebal.wav", "sound/firarea1.wav", "sound/fire1.wav",
                                                   "sound/fireball.wav", "sound/fireexp.wav"}));
  EXPECT_EQ(fire.projectiles, (std::vector<std::string>{"Feuerball", "Feuerpfeil"}));

  const SpellDef& ice = data.spells[1];
  EXPECT_EQ(ice.orbSprite, "sprites/iceorb.spr");
  EXPECT_EQ(ice.pMainIcon, kit::kKitIceOrbIcon / 2);
  EXPECT_EQ(ice.rangedCost, (Three{2, 3, 4}));
  EXPECT_EQ(ice.factors, fire.factors);
  // A single row fills all three ranged slots.
  EXPECT_EQ(ice.damageRows, (std::vector<std::int32_t>{1}));
  EXPECT_EQ(ice.rangedRows, (Three{1, 1, 1}));
  EXPECT_EQ(ice.sounds,
            (std::vector<std::string>{"sound/iblaunch.wav", "sound/ice2.wav", "sound/icea1.wav", "sound/iceplode.wav"}));

  const SpellDef& life = data.spells[2];
  EXPECT_EQ(life.orbSprite, "sprites/lifeorb.spr");
  EXPECT_EQ(life.pMainIcon, -1);  // the sword's icon lies in p_pack
  EXPECT_EQ(life.element, 0);
  EXPECT_TRUE(life.damageRows.empty());
  EXPECT_EQ(life.sounds, (std::vector<std::string>{"sound/lifeheal.wav", "sound/liferes.wav"}));
  // Spell 3 is built from the bow item, and its projectiles come with it though it is no orb.
  EXPECT_EQ(data.spells[3].projectiles, (std::vector<std::string>{"Pfeil", "Feuerpfeil", "#5"}));
  // Sprites go by position: spell 4 gets the earth orb sprite though item 4 is the key.
  EXPECT_EQ(data.spells[4].orbSprite, "sprites/earthorb.spr");
}

// Rows of the damage table a test sets: row number, element (word 10),
// word 2. Every other row has element 9.
struct RowSpec {
  // Row number, element and word 2, in that order, as the comment above names them.
  int row, element, word2;
};

// One item per case: its element, the rows set for it, and the damageRows, rangedRows and areaRows
// its spell should get.
struct ElementCase {
  const char* what;
  std::int32_t element;
  std::vector<RowSpec> rows;
  std::vector<std::int32_t> damageRows;
  Three rangedRows, areaRows;
};

TEST(Spells, DamageRowsOfTheElement) {
  // Each row number is named by one case only, so setting the rows of one case cannot disturb
  // another.
  const std::vector<ElementCase> cases = {
      {"only rows 16 and 17, both for area casting", 1, {{16, 1, 1}, {17, 1, 5}}, {16, 17}, {-1, -1, -1}, {16, 17, 17}},
      {"three ranged rows at most; a row 16 or above needs word 2 of 1 or more; row 31 is not scanned",
       2,
       {{3, 2, 1}, {5, 2, 0}, {7, 2, 0}, {9, 2, 0}, {20, 2, 0}, {21, 2, 1}, {31, 2, 1}},
       {3, 5, 7, 9, 20, 21},
       {3, 5, 7},
       {21, 21, 21}},
      {"one ranged row fills all three", 3, {{0, 3, 0}}, {0}, {0, 0, 0}, {-1, -1, -1}},
      {"element 0 takes no rows, not even those of element 0", 0, {{4, 0, 1}, {18, 0, 1}}, {}, {-1, -1, -1},
       {-1, -1, -1}},
  };
  std::vector<std::vector<TableCell>> items;
  kit::DataTableScript damage;
  damage.setGlobal("damage_table_pp", "rows");
  std::vector<TableCell> pointers;
  // Builds 32 rows of 12 words, setting word 2 and the element in word 10; rows no case names get
  // element 9, which no item asks for.
  for (int j = 0; j < 32; ++j) {
    int element = 9, word2 = 0;
    for (const ElementCase& c : cases) {
      for (const RowSpec& spec : c.rows) {
        if (spec.row != j) continue;
        element = spec.element;
        word2 = spec.word2;
      }
    }
    const std::string label = "row" + std::to_string(j);
    pointers.push_back(ptr(label));
    damage.block(label, record(12, {{2, word(word2)}, {10, word(element)}}));
  }
  // The pointer list ends with 0 after the 32 rows.
  pointers.push_back(word(0));
  damage.block("rows", pointers);
  // Word 4 of each item carries its case's element.
  for (const ElementCase& c : cases) items.push_back(record(24, {{4, word(c.element)}}));

  TableFolder table;
  putItemScripts(table, itemTableScript(items), damage);
  GameData data;
  loadItemTables(table.root, data);
  // All 32 rows are loaded, row 31 included, though the spells do not scan it.
  ASSERT_EQ(data.damageRows.size(), 32u);
  ASSERT_EQ(data.spells.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].what);
    EXPECT_EQ(data.spells[i].damageRows, cases[i].damageRows);
    EXPECT_EQ(data.spells[i].rangedRows, cases[i].rangedRows);
    EXPECT_EQ(data.spells[i].areaRows, cases[i].areaRows);
  }
}

TEST(Spells, CostsAndLevelValues) {
  TableFolder table;
  putItemScripts(table, itemTableScript(
                            {
                                record(24, {{20, ptr("costs")}}),
                                record(24, {{20, ptr("no_levels")}}),
                                record(24, {{20, word(7)}}),
                            },
                            {
                                {"costs", {words({1, 2, 3, 4, 5, 6}), ptr("levels")}},
                                // A level slot that is no address is skipped, not the end.
                                {"levels", {ptr("level0"), word(0), ptr("level2")}},
                                {"level0", {words({10, 11, 12})}},
                                {"level2", {words({30, 31, 32})}},
                                {"no_levels", {words({7, 8, 9, 10, 11, 12}), word(5)}},
                            }));
  GameData data;
  loadItemTables(table.root, data);
  ASSERT_EQ(data.spells.size(), 3u);
  EXPECT_EQ(data.spells[0].rangedCost, (Three{1, 2, 3}));
  EXPECT_EQ(data.spells[0].areaCost, (Three{4, 5, 6}));
  // The 0 in the middle leaves level 1 at zeros, and level 2 is still read.
  EXPECT_EQ(data.spells[0].levelValues, (std::array<Three, 3>{Three{10, 11, 12}, Three{0, 0, 0}, Three{30, 31, 32}}));
  EXPECT_EQ(data.spells[1].rangedCost, (Three{7, 8, 9}));
  EXPECT_EQ(data.spells[1].areaCost, (Three{10, 11, 12}));
  // A plain word where the level pointer should be gives all-zero level values, while the six
  // costs before it are still read.
  EXPECT_EQ(data.spells[1].levelValues, (std::array<Three, 3>{}));
  // A plain number in word 20 gives no costs.
  EXPECT_EQ(data.spells[2].rangedCost, (Three{0, 0, 0}));
  // Without magic_upgrade_data the factors stay 0.
  EXPECT_EQ(data.spells[0].factors, (std::array<float, 3>{}));
  // The sprite is set in this folder too, as it goes by the spell's position.
  EXPECT_EQ(data.spells[0].orbSprite, "sprites/fireorb.spr");
}

TEST(Spells, SoundNamesAreTheWavFilesDirectlyInTheSoundFolder) {
  TableFolder table;
  // Only .wav files directly in sound/ count, with the extension matched in any case (Ice2.Wav);
  // notes.txt, the musik subfolder, soundx and the top folder are left out, and the names lose
  // folder and extension and come back in lower case.
  for (const char* name : {"sound/fire1.wav", "sound/FIREBAL.WAV", "sound/musik/fireplace.wav", "sound/Ice2.Wav",
                           "sound/notes.txt", "soundx/fire9.wav", "fire8.wav"}) {
    table.put(name, "");
  }
  // Sorted by the paths as written: 'F' and 'I' before 'f'.
  EXPECT_EQ(listSoundNames(table.root), (std::vector<std::string>{"firebal", "ice2", "fire1"}));
}

TEST(Spells, EachElementTakesTheSoundsOfItsPrefixes) {
  TableFolder table;
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"firarea2", "sprites/fireorb.spr"}, {"ib1", "sprites/iceorb.spr"},     {"reslife", "sprites/lifeorb.spr"},
      {"thun3", "sprites/lningorb.spr"},   {"earthq", "sprites/earthorb.spr"}, {"acid", "sprites/acidorb.spr"},
      {"slow1", "sprites/timeorb.spr"},    {"lht2", "sprites/lightorb.spr"},
  };
  std::vector<std::vector<TableCell>> items;
  // One sound file and one empty item per case: each spell's position fixes both its sprite and
  // its sound prefix.
  for (const auto& [sound, orb] : cases) {
    table.put(std::string("sound/") + sound + ".wav", "");
    items.push_back(record(24, {}));
  }
  // zauber.wav fits no spell's prefix and appears in no list.
  table.put("sound/zauber.wav", "");
  putItemScripts(table, itemTableScript(items));
  GameData data;
  loadItemTables(table.root, data);
  ASSERT_EQ(data.spells.size(), 8u);
  for (std::size_t o = 0; o < cases.size(); ++o) {
    EXPECT_EQ(data.spells[o].orbSprite, cases[o].second);
    // Each spell gets exactly its own file, so no prefix takes another spell's sound.
    EXPECT_EQ(data.spells[o].sounds, (std::vector<std::string>{std::string("sound/") + cases[o].first + ".wav"}))
        << cases[o].first;
  }
}

}  // namespace
}  // namespace halvex
