// The character tables: the hero list and handle names of charstat.sct,
// the templates of chartemp.sct, the extra templates and the damage table.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/gamedata/character_templates.h"
#include "engine/gamedata/extra_damage_tables.h"
#include "engine/gamedata/hero_list.h"
#include "tests/gamedata/table_folder.h"
#include "tests/kit/demo_game.h"
#include "tests/kit/kit_arena.h"
#include "tests/kit/kit_hall.h"
#include "tests/kit/messages.h"

namespace halvex {

// These are defined in halvex itself rather than in the unnamed namespace below, so gtest's
// argument-dependent lookup finds them when it prints failing values.
void PrintTo(const TemplateItem& item, std::ostream* out) {
  *out << "(" << item.item << ", " << item.equipped << ", " << item.flags << ", " << item.extra << ")";
}
void PrintTo(const HeroRow& row, std::ostream* out) {
  *out << "(" << row.handleId << ": " << row.words[0] << " " << row.words[1] << " " << row.words[2] << " "
       << row.words[3] << ")";
}

namespace {

using namespace kit::cells;
using kit::TableCell;

// Builds GameData holding only named, otherwise empty character folders. Loaders match names
// against them, and the order given here is the index the checks read back.
GameData withFolders(std::initializer_list<const char*> names) {
  GameData data;
  for (const char* name : names) data.characterFolders.emplace_back().name = name;
  return data;
}

TEST(HeroList, TheKitGame) {
  kit::TempFolder folder;
  kit::writeDemoGame(folder.path());
  // Indices 0 to 4 follow this list: held, magierin, wache, zauberer, vemur.
  GameData data = withFolders({"held", "magierin", "wache", "zauberer", "vemur"});
  loadHeroList(DataRoot(folder.path()), data);

  // 0x30000 and 0x80000 are heroes, but their words 1 to 3 are 0: no row.
  // 0x50000 is the kit game's camp position (-100, 0, 30) facing 90 degrees.
  EXPECT_EQ(data.heroRows,
            (std::vector<HeroRow>{{0x10000, {1, 2, 0, 5}},
                                  {0x50000, {std::bit_cast<std::int32_t>(-100.0f), 0, std::bit_cast<std::int32_t>(30.0f),
                                             std::bit_cast<std::int32_t>(90.0f)}}}));
  const CharacterFolder& held = data.characterFolders[0];
  // Held gets handle 0x80000 and counts as a hero even though, as noted above, that id yields no
  // hero row.
  EXPECT_EQ(held.handleId, 0x80000);
  EXPECT_EQ(held.handleName, "Held");
  EXPECT_EQ(held.displayName, "Der Held");
  EXPECT_TRUE(held.isHero);
  const CharacterFolder& vemur = data.characterFolders[4];
  EXPECT_EQ(vemur.handleId, 0x10000);
  EXPECT_EQ(vemur.handleName, "Vemur");  // not the later "VEMUR", which lower-cases alike
  EXPECT_EQ(vemur.displayName, "Vemur");
  EXPECT_TRUE(vemur.isHero);
  const CharacterFolder& magierin = data.characterFolders[1];
  EXPECT_EQ(magierin.handleId, 0x30000);
  EXPECT_EQ(magierin.handleName, "Magierin");
  EXPECT_EQ(magierin.displayName, "");  // word 4 is no data address
  EXPECT_TRUE(magierin.isHero);
  const CharacterFolder& wache = data.characterFolders[2];
  EXPECT_EQ(wache.handleId, 0x20000);
  EXPECT_EQ(wache.displayName, "Torwache");
  EXPECT_FALSE(wache.isHero);
  // zauberer matches no handle name, so its id stays -1.
  EXPECT_EQ(data.characterFolders[3].handleId, -1);
  EXPECT_TRUE(data.warnings.empty());
}

TEST(HeroList, TheListsEndAtTheirStopWordsAndLimits) {
  TableFolder table;
  kit::DataTableScript script;
  script.setGlobal("valid_hero_list_p", "heroes").setGlobal("handle_names_p", "handles");
  // 65 hero records, but the hero list reads at most 64.
  std::vector<TableCell> heroes;
  // Record k carries handle id k * 0x10000 and a 1 after it. The zero record after 65 of them
  // would end the list, but the limit of 64 ends it first.
  for (int k = 1; k <= 65; ++k) heroes.push_back(words({k * 0x10000, 1, 0, 0, 0, 0, 0}));
  heroes.push_back(zeros(7));
  script.block("heroes", heroes);
  // 513 handle names: the 512th names wache, the 513th held.
  std::vector<TableCell> handles;
  // Each handle record is seven words: a name pointer and six zeros. After 511 records pointing at
  // the other block, Wache is record 512 and gets 512 * 0x10000; Held, record 513, is past the
  // limit and keeps -1.
  for (int k = 1; k <= 511; ++k) handles.insert(handles.end(), {ptr("other"), zeros(6)});
  handles.insert(handles.end(), {str("Wache"), zeros(6), str("Held"), zeros(6)});
  script.block("handles", handles);
  script.block("other", {text("niemand")});
  table.put(kHeroListFile, script);

  GameData data = withFolders({"held", "wache"});
  loadHeroList(table.root, data);
  ASSERT_EQ(data.heroRows.size(), 64u);
  EXPECT_EQ(data.heroRows.back().handleId, 64 * 0x10000);
  EXPECT_EQ(data.characterFolders[0].handleId, -1);
  EXPECT_EQ(data.characterFolders[1].handleId, 512 * 0x10000);
}

TEST(HeroList, AHandleIdZeroAndANameThatIsNoAddressEndTheLists) {
  TableFolder table;
  kit::DataTableScript script;
  script.setGlobal("valid_hero_list_p", "heroes").setGlobal("handle_names_p", "handles");
  // The zero record after the first hero ends the list, so 0x20000 behind it is never read and one
  // row results.
  script.block("heroes", {words({0x10000, 1, 0, 0, 0, 0, 0}), zeros(7), words({0x20000, 1, 0, 0, 0, 0, 0}), zeros(7)});
  // Held is the first name and gets 0x10000. The next record starts with 7, which is no data
  // address, so it ends the list before Wache, which keeps -1.
  script.block("handles", {str("Held"), zeros(6), words({7, 0, 0, 0, 0, 0, 0}), str("Wache"), zeros(6), zeros(7)});
  table.put(kHeroListFile, script);

  GameData data = withFolders({"held", "wache"});
  loadHeroList(table.root, data);
  EXPECT_EQ(data.heroRows.size(), 1u);
  EXPECT_EQ(data.characterFolders[0].handleId, 0x10000);
  EXPECT_EQ(data.characterFolders[1].handleId, -1);
}

TEST(HeroList, UnsetGlobalsGiveNothingAndAMissingFileThrows) {
  TableFolder table;
  // The file loads but sets neither global, so both lists stay empty. An empty folder makes the
  // loader throw, and the message names the file path it expected.
  table.put(kHeroListFile, kit::DataTableScript().block("unused", {word(1)}));
  GameData data = withFolders({"held"});
  loadHeroList(table.root, data);
  EXPECT_TRUE(data.heroRows.empty());
  EXPECT_EQ(data.characterFolders[0].handleId, -1);

  TableFolder empty;
  EXPECT_EQ(kit::messageOf([&] { loadHeroList(empty.root, data); }),
            "Datei nicht lesbar: " + empty.path(kHeroListFile));
}

// One template's body (the words between its name pointer and its name)
// and what the loader makes of it.
struct BodyCase {
  const char* what;
  // The words between a template's name pointer and its name. The empty body shows that -1 in
  // kind, the effects, aiFirst and levelAi means not found.
  std::vector<std::int64_t> body;
  std::int32_t kind, effectA, effectB;
  std::vector<TemplateItem> items;
  std::vector<std::int32_t> aiWords;
  std::int32_t aiFirst, levelAi;
};

TEST(CharacterTemplates, Bodies) {
  // Traced for the first case: 1, 40, 41 give kind and the two effects. 0 1 0 9 and 7 1 2 5 are
  // four-word items, and 8 0 4 is a three-word item padded with 0. Then -1 ends the items. 3 9 7 4
  // are AI words read as pairs: aiFirst is 3, and 4, the value paired with key 7, is levelAi.
  const std::vector<BodyCase> cases = {
      {"tuples of 3 and of 4 words, then AI keys",
       {1, 40, 41, 0, 1, 0, 9, 8, 0, 4, 7, 1, 2, 5, -1, 3, 9, 7, 4},
       1, 40, 41, {{0, 1, 0, 9}, {8, 0, 4, 0}, {7, 1, 2, 5}}, {3, 9, 7, 4}, 3, 4},
      {"a value 7 is no key", {1, 2, 3, -1, 3, 7, 7, 1}, 1, 2, 3, {}, {3, 7, 7, 1}, 3, 1},
      {"-1 words between the AI pairs", {1, 2, 3, -1, -1, 7, 5}, 1, 2, 3, {}, {-1, 7, 5}, -1, 5},
      {"a lone AI word is not scanned", {1, 2, 3, -1, 7}, 1, 2, 3, {}, {7}, 7, -1},
      {"a key 7 without its value", {1, 2, 3, -1, 4, 4, 7}, 1, 2, 3, {}, {4, 4, 7}, 4, -1},
      {"fewer than three words end the tuples, and one of them is skipped", {1, 2, 3, 20, 1}, 1, 2, 3, {}, {1}, 1, -1},
      {"an orb item without its fourth word", {1, 2, 3, 5, 1, 0}, 1, 2, 3, {{5, 1, 0, -1}}, {}, -1, -1},
      {"negative item numbers take 3 words", {1, 2, 3, -5, 1, 0, 6, 1, 0, 2, -1}, 1, 2, 3,
       {{-5, 1, 0, 0}, {6, 1, 0, 2}}, {}, -1, -1},
      {"a body of one word", {9}, 9, -1, -1, {}, {}, -1, -1},
      {"an empty body", {}, -1, -1, -1, {}, {}, -1, -1},
  };
  TableFolder table;
  kit::DataTableScript script;
  script.setGlobal("character_templates_pp", "templates");
  std::vector<TableCell> pairs;
  // Each case becomes block t<i>: a pointer to its name, the body words, then the name "Xt<i>".
  // The templates block lists (pointer, 0) pairs ended by two zeros, so each body is exactly the
  // words between pointer and name.
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const std::string block = "t" + std::to_string(i);
    pairs.push_back(ptr(block));
    pairs.push_back(word(0));
    std::vector<TableCell> cells = {ptr(block + "_name")};
    for (const std::int64_t w : cases[i].body) cells.push_back(word(w));
    cells.push_back(label(block + "_name"));
    cells.push_back(text("X" + block));
    script.block(block, cells);
  }
  pairs.push_back(zeros(2));
  script.block("templates", pairs);
  table.put(kCharacterTemplatesFile, script);

  GameData data;
  loadCharacterTemplates(table.root, data);
  ASSERT_EQ(data.templates.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const BodyCase& c = cases[i];
    const CharacterTemplate& t = data.templates[i];
    SCOPED_TRACE(c.what);
    EXPECT_EQ(t.index, static_cast<std::int32_t>(i));
    EXPECT_EQ(t.name, "Xt" + std::to_string(i));
    EXPECT_EQ(t.words, std::vector<std::int32_t>(c.body.begin(), c.body.end()));
    EXPECT_EQ(t.kind, c.kind);
    EXPECT_EQ(t.effectA, c.effectA);
    EXPECT_EQ(t.effectB, c.effectB);
    EXPECT_EQ(t.items, c.items);
    EXPECT_EQ(t.aiWords, c.aiWords);
    EXPECT_EQ(t.aiFirst, c.aiFirst);
    EXPECT_EQ(t.levelAi, c.levelAi);
  }
}

TEST(CharacterTemplates, ABodyWithoutANameAfterItRunsForAtMost127Words) {
  TableFolder table;
  kit::DataTableScript script;
  script.setGlobal("character_templates_pp", "templates");
  script.block("templates", {ptr("before"), word(0), ptr("last"), word(0), zeros(2)});
  script.block("name", {text("Xtroll")});
  // The name lies before the block: 127 words after word 0.
  script.block("before", {ptr("name"), words({1, 2, 3, -1}), zeros(100), words({5, 6}), zeros(100)});
  // No name at all, and the data memory ends after 5 words.
  script.block("last", {word(5), words({4, 5, 6, -1, 8})});
  table.put(kCharacterTemplatesFile, script);

  // "Xtroll" gives folder name troll, which matches folder index 0.
  GameData data = withFolders({"troll"});
  loadCharacterTemplates(table.root, data);
  ASSERT_EQ(data.templates.size(), 2u);
  const CharacterTemplate& before = data.templates[0];
  EXPECT_EQ(before.name, "Xtroll");
  EXPECT_EQ(before.folderIndex, 0);
  ASSERT_EQ(before.words.size(), 127u);
  EXPECT_EQ(before.words[104], 5);
  EXPECT_EQ(before.words[105], 6);
  EXPECT_EQ(before.words[126], 0);

  // The image's memory holds the file's data and, after it, the names
  // the script machine appends (the level name and the room name).
  const CharacterTemplate& last = data.templates[1];
  EXPECT_EQ(last.name, "");
  EXPECT_EQ(last.kindLetter, 0);
  EXPECT_EQ(last.folderIndex, -1);
  // first skips the name-pointer word. count is what is left of the memory from there, and the
  // ASSERT_LT shows it stays under the cap.
  const std::uint32_t first = script.module().dataLabel("last") + 1;
  const std::uint32_t count = memoryWords(script, kCharacterTemplatesFile) - first;
  ASSERT_LT(count, 127u);
  ASSERT_EQ(last.words.size(), count);
  for (std::uint32_t i = 0; i < count; ++i) {
    EXPECT_EQ(last.words[i], memoryWord(script, kCharacterTemplatesFile, first + i)) << i;
  }
  EXPECT_EQ(last.kind, 4);
  EXPECT_EQ(last.aiFirst, 8);
}

TEST(CharacterTemplates, FolderNames) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Mgoblin_1!!", "goblin_1"},
      {"X", "x"},
      {"!", ""},
      {"", ""},
      {"xTROLL", "troll"},
      {"Ktroll 2", "troll 2"},
      {"A__", "__"},
      {"Q!!", ""},
      // Bytes of 0x80 and above are neither letters nor digits.
      {"Ztroll\xE4", "troll"},
      {"Z\xE4troll", "\xE4troll"},
  };
  // The cases show the first byte dropped, trailing bytes other than letters, digits and
  // underscores cut, and the rest lower-cased. Inner spaces and a leading high byte stay.
  for (const auto& [name, folder] : cases) EXPECT_EQ(templateFolderName(name), folder) << name;
}

TEST(CharacterTemplates, TheKitGameWithItsFoldersAndSecondNames) {
  kit::TempFolder folder;
  kit::writeDemoGame(folder.path());
  // Wwache matches wache at index 2. Mgoblin_1!! yields goblin_1, which matches no folder even
  // though goblin is listed.
  GameData data = withFolders({"goblin", "held", "wache"});
  loadCharacterTemplates(DataRoot(folder.path()), data);
  // The kit's four, six placeholders, the arena's fighters, the tower's
  // caster, the hall's.
  ASSERT_EQ(data.templates.size(), static_cast<std::size_t>(kit::kKitTemplateCount));

  const CharacterTemplate& guard = data.templates[0];
  EXPECT_EQ(guard.name, "Wwache");
  EXPECT_EQ(guard.kindLetter, 'W');
  EXPECT_EQ(guard.folder, "wache");
  EXPECT_EQ(guard.folderIndex, 2);
  EXPECT_EQ(guard.secondName, "Wache am Tor");
  EXPECT_EQ(guard.kind, 1);
  EXPECT_EQ(guard.effectA, 40);
  EXPECT_EQ(guard.effectB, 41);
  EXPECT_EQ(guard.items, (std::vector<TemplateItem>{{0, 1, 0, 3}, {2, 1, 0, 0}}));
  EXPECT_EQ(guard.aiWords, (std::vector<std::int32_t>{5, 2, -1, 7, 4}));
  EXPECT_EQ(guard.levelAi, 4);
  EXPECT_EQ(guard.roomUses, 0);

  const CharacterTemplate& goblin = data.templates[1];
  EXPECT_EQ(goblin.name, "Mgoblin_1!!");
  EXPECT_EQ(goblin.folder, "");  // goblin_1 is no folder
  EXPECT_EQ(goblin.folderIndex, -1);
  EXPECT_EQ(goblin.secondName, "");
  EXPECT_EQ(goblin.words, (std::vector<std::int32_t>{2, -1, -1, -1}));
  EXPECT_TRUE(goblin.items.empty());
  EXPECT_TRUE(goblin.aiWords.empty());

  // The arena's foe: its style word and the sabre it wears.
  const CharacterTemplate& grunt = data.templates[3];
  EXPECT_EQ(grunt.name, "fsgrunt");
  EXPECT_EQ(grunt.secondName, "S\xF6ldner");
  EXPECT_EQ(grunt.effectB, 3);
  EXPECT_EQ(grunt.items, (std::vector<TemplateItem>{{16, 1, 0, 0}}));
}

TEST(CharacterTemplates, AtMost1024AndAMissingFileThrows) {
  TableFolder table;
  kit::DataTableScript script;
  script.setGlobal("character_templates_pp", "templates");
  std::vector<TableCell> pairs;
  // All 1025 pairs point at the same block. The loader stops at 1024, so the last template has
  // index 1023.
  for (int e = 0; e < 1025; ++e) pairs.insert(pairs.end(), {ptr("one"), word(0)});
  pairs.push_back(zeros(2));
  script.block("templates", pairs);
  script.block("one", {ptr("one_name"), words({1, 2, 3}), label("one_name"), text("Xeins")});
  table.put(kCharacterTemplatesFile, script);
  GameData data;
  loadCharacterTemplates(table.root, data);
  ASSERT_EQ(data.templates.size(), 1024u);
  EXPECT_EQ(data.templates.back().index, 1023);

  TableFolder empty;
  EXPECT_EQ(kit::messageOf([&] { loadCharacterTemplates(empty.root, data); }),
            "Datei nicht lesbar: " + empty.path(kCharacterTemplatesFile));
}

TEST(ExtraAndDamageTables, TheKitGame) {
  kit::TempFolder folder;
  kit::writeDemoGame(folder.path());
  GameData data;
  loadExtraTemplates(DataRoot(folder.path()), data);
  loadDamageTable(DataRoot(folder.path()), data);
  EXPECT_EQ(data.extraNames, (std::vector<std::string>{"Pfeil", "Feuerpfeil", "Feuerball", "Eiszapfen", "Giftblase"}));
  // The kit's damage rows run up to and include its flyer shot row.
  ASSERT_EQ(data.damageRows.size(), static_cast<std::size_t>(kit::kKitFlyerShotRow + 1));
  EXPECT_EQ(data.damageRows[1], (DamageRow{101, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0}));
  EXPECT_EQ(data.damageRows[2][10], 1);
}

TEST(ExtraAndDamageTables, StopTestsAndLimits) {
  TableFolder table;
  kit::DataTableScript extras;
  extras.setGlobal("extra_templates", "extras");
  std::vector<TableCell> records;
  // 65 three-word records with no end record. The limit of 64 ends the list, so the last name is
  // E63.
  for (int k = 0; k < 65; ++k) records.insert(records.end(), {str("E" + std::to_string(k)), zeros(2)});
  extras.block("extras", records);
  table.put(kExtraTemplatesFile, extras);

  kit::DataTableScript damage;
  damage.setGlobal("damage_table_pp", "rows");
  std::vector<TableCell> rows;
  // 257 pointers to the same twelve-word row; the table keeps the first 256.
  for (int k = 0; k < 257; ++k) rows.push_back(ptr("row"));
  damage.block("rows", rows);
  damage.block("row", {words({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12})});
  table.put(kDamageTableFile, damage);

  GameData data;
  loadExtraTemplates(table.root, data);
  loadDamageTable(table.root, data);
  ASSERT_EQ(data.extraNames.size(), 64u);
  EXPECT_EQ(data.extraNames.back(), "E63");
  EXPECT_EQ(data.damageRows.size(), 256u);

  // A name word that is a plain number ends the extras; a row address that
  // is none ends the damage table; a row runs on past the end of the data
  // memory in zeros.
  kit::DataTableScript shortExtras;
  shortExtras.setGlobal("extra_templates", "extras");
  // The third record starts with the plain number 3, which ends the list before Bolzen.
  shortExtras.block("extras", {str("Pfeil"), zeros(2), words({3, 0, 0}), str("Bolzen"), zeros(2)});
  table.put(kExtraTemplatesFile, shortExtras);
  kit::DataTableScript shortDamage;
  shortDamage.setGlobal("damage_table_pp", "rows");
  // 12 is no address, so the table ends after one row. That row holds only 1 and 2, so the rest of
  // its twelve words come from the memory after it and then zeros; ASSERT_LT shows the memory ends
  // before row + 12.
  shortDamage.block("rows", {ptr("row"), word(12), ptr("row")});
  shortDamage.block("row", {words({1, 2})});
  table.put(kDamageTableFile, shortDamage);

  GameData shortData;
  loadExtraTemplates(table.root, shortData);
  loadDamageTable(table.root, shortData);
  EXPECT_EQ(shortData.extraNames, (std::vector<std::string>{"Pfeil"}));
  ASSERT_EQ(shortData.damageRows.size(), 1u);
  const std::uint32_t row = shortDamage.module().dataLabel("row");
  const std::uint32_t memory = memoryWords(shortDamage, kDamageTableFile);
  ASSERT_LT(memory, row + 12);
  for (std::uint32_t i = 0; i < 12; ++i) {
    EXPECT_EQ(shortData.damageRows[0][i], memoryWord(shortDamage, kDamageTableFile, row + i)) << i;
  }
  EXPECT_EQ(shortData.damageRows[0][0], 1);
  EXPECT_EQ(shortData.damageRows[0][11], 0);
}

TEST(ExtraAndDamageTables, UnsetGlobalsGiveEmptyTablesAndMissingFilesThrow) {
  TableFolder table;
  // extra_templates holds the plain value 5 rather than an address, and damage_table_pp is unset.
  // Both tables come out empty rather than throwing.
  table.put(kExtraTemplatesFile, kit::DataTableScript().setGlobalValue("extra_templates", 5));
  table.put(kDamageTableFile, kit::DataTableScript());
  GameData data;
  loadExtraTemplates(table.root, data);
  loadDamageTable(table.root, data);
  EXPECT_TRUE(data.extraNames.empty());
  EXPECT_TRUE(data.damageRows.empty());

  TableFolder empty;
  EXPECT_EQ(kit::messageOf([&] { loadExtraTemplates(empty.root, data); }),
            "Datei nicht lesbar: " + empty.path(kExtraTemplatesFile));
  EXPECT_EQ(kit::messageOf([&] { loadDamageTable(empty.root, data); }),
            "Datei nicht lesbar: " + empty.path(kDamageTableFile));
}

}  // namespace
}  // namespace halvex
