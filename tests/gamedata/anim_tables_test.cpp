// The general animation tables of gen_anim.sct at their edges, the search
// for an animation's file, and what the census counts of each call.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/gamedata/anim_kinds.h"
#include "engine/gamedata/anim_slots.h"
#include "engine/gamedata/gen_anim.h"
#include "engine/gamedata/room_script_census.h"
#include "tests/gamedata/table_folder.h"
#include "tests/kit/messages.h"

namespace halvex {
namespace {

using namespace kit::cells;
using kit::TableCell;
using Lines = std::vector<std::string>;

// gen_anim.sct with a movement table of rows (row 2 named "Walk") followed
// by the word `after`, and an attack table whose words are given.
kit::DataTableScript genAnim(bool movement, std::int64_t after, bool attacks, std::vector<TableCell> attackWords) {
  // The movement block has 165 rows, numbered 0 to 164, followed by the extra word; a non-zero
  // extra word draws a warning.
  kit::DataTableScript script;
  if (movement) {
    script.setGlobal("general_movement_anims_table_p", "moves");
    std::vector<TableCell> rows;
    // Each row is a name cell followed by four zero words, and only row 2 is named.
    for (int r = 0; r < 165; ++r) rows.insert(rows.end(), {r == 2 ? str("Walk") : word(0), zeros(4)});
    rows.push_back(word(after));
    script.block("moves", rows);
  }
  if (attacks) {
    script.setGlobal("attack_anims_table_pp", "attacks");
    // Padding the attack words to 140 fills five groups of 28. A pointer at word 1 therefore lands
    // in group 0, slot 1.
    attackWords.resize(140, word(0));
    script.block("attacks", attackWords);
    // The stoss block holds code 3, its name, and eight words. The third to fifth of these (4, 5,
    // 6) come back as word4, hitFrame and word6.
    script.block("stoss", {word(3), str("Stoss"), words({0, 0, 4, 5, 6, 0, 0, 0})});
  }
  return script;
}

// One loader run: the script, the exact warnings expected, and an optional check of the loaded
// data.
struct GenAnimCase {
  const char* what;
  kit::DataTableScript script;
  Lines warnings;
  std::function<void(const GameData&)> check;
};

TEST(GenAnim, TablesAtTheirEdges) {
  const std::vector<GenAnimCase> cases = {
      {"a movement table ended by 0 and one attack", genAnim(true, 0, true, {word(0), ptr("stoss")}), {},
       [](const GameData& data) {
         EXPECT_EQ(data.movementNames[2], "Walk");
         const AttackEntry& stoss = data.attackGroups[0][1];
         EXPECT_EQ(stoss.code, 3);
         EXPECT_EQ(stoss.name, "Stoss");
         EXPECT_EQ(stoss.word4, 4);
         EXPECT_EQ(stoss.hitFrame, 5);
         EXPECT_EQ(stoss.word6, 6);
       }},
      {"a movement table that goes on after row 164", genAnim(true, 77, false, {}),
       {"gen_anim: Bewegungstabelle endet nicht nach 165"}, nullptr},
      {"no movement table", genAnim(false, 0, false, {}), {},
       [](const GameData& data) {
         for (const std::string& name : data.movementNames) EXPECT_EQ(name, "");
       }},
      {"no attack table", genAnim(true, 0, false, {}), {},
       [](const GameData& data) {
         for (const std::vector<AttackEntry>& group : data.attackGroups) {
           for (const AttackEntry& entry : group) {
             EXPECT_EQ(entry.name, "");
             // Entries the table leaves unfilled carry -1 in word4, not 0.
             EXPECT_EQ(entry.word4, -1);
           }
         }
       }},
      {"plain numbers in the attack table",
       [] {
         // Zero words in the attack table pass quietly, while the plain numbers 12345 in slot 7
         // and -1 in slot 8 warn once each. Slot 7 stays an empty entry.
         std::vector<TableCell> words(8, word(0));
         words[7] = word(12345);
         words.push_back(word(-1));
         return genAnim(true, 0, true, words);
       }(),
       {"gen_anim: Angriffstabelle mit Zahl statt Zeiger", "gen_anim: Angriffstabelle mit Zahl statt Zeiger"},
       [](const GameData& data) {
         EXPECT_EQ(data.attackGroups[0][7].word4, -1);
         EXPECT_EQ(data.attackGroups[0][7].code, 0);
       }},
  };
  // Each case loads into a fresh folder and GameData. Whatever the tables hold, the loader always
  // yields 165 movement names and 5 groups of 28 attacks.
  for (const GenAnimCase& c : cases) {
    SCOPED_TRACE(c.what);
    TableFolder table;
    table.put(kGenAnimFile, c.script);
    GameData data;
    loadGenAnim(table.root, data);
    EXPECT_EQ(data.warnings, c.warnings);
    ASSERT_EQ(data.movementNames.size(), 165u);
    ASSERT_EQ(data.attackGroups.size(), 5u);
    for (const std::vector<AttackEntry>& group : data.attackGroups) ASSERT_EQ(group.size(), 28u);
    if (c.check) c.check(data);
  }
}

TEST(GenAnim, AMissingFileEndsTheBuild) {
  TableFolder table;
  GameData data;
  // The loader's failure message names the full path of the unreadable file.
  EXPECT_EQ(kit::messageOf([&] { loadGenAnim(table.root, data); }), "Datei nicht lesbar: " + table.path(kGenAnimFile));
}

TEST(AnimationSlots, FindAnimationFileTriesTheFolderThenTheGeneralAnims) {
  const AnimationFiles all = {"chars/troll/walk.anm", "chars/troll/walk.an2", "chars/troll/sit.an2",
                              "chars/anims/walk.anm", "chars/anims/sit.an2",  "chars/anims/run.anm",
                              "chars/anims/.anm"};
  struct Case {
    AnimationFiles files;
    const char* folder;
    const char* name;
    const char* file;
  };
  // Names match regardless of case, so Walk and WALK both find walk. The search tries
  // chars/<folder>/ first, .anm before .an2, then chars/anims/ with .anm only, so zwerg's sit is
  // not found. An empty folder goes straight to chars/anims, and an empty name finds nothing even
  // though chars/anims/.anm exists.
  const Case cases[] = {
      {all, "troll", "Walk", "chars/troll/walk.anm"},
      {{"chars/troll/walk.an2", "chars/anims/walk.anm"}, "troll", "WALK", "chars/troll/walk.an2"},
      {all, "troll", "run", "chars/anims/run.anm"},
      {all, "zwerg", "sit", ""},  // no .an2 in chars/anims
      {all, "", "walk", "chars/anims/walk.anm"},
      {{"chars//walk.anm", "chars//walk.an2"}, "", "walk", ""},
      {all, "troll", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.folder) + " " + c.name);
    EXPECT_EQ(findAnimationFile(c.files, c.folder, c.name), c.file);
  }
}

// Movement slot 0 is kind 1, 56 is 9, and 158 and 164 are 51. Slot 1, 165 and -1 give 0. Attack
// slot 1 is 56 and 27 is 64, while 19 and anything from 28 up give 0. Kind 0 is named '-', and
// kinds 65 and -1 read '?'.
TEST(AnimationSlots, Kinds) {
  EXPECT_EQ(movementSlotKind(0), 1);
  EXPECT_EQ(movementSlotKind(56), 9);
  EXPECT_EQ(movementSlotKind(158), 51);
  EXPECT_EQ(movementSlotKind(164), 51);
  EXPECT_EQ(movementSlotKind(1), 0);
  EXPECT_EQ(movementSlotKind(165), 0);
  EXPECT_EQ(movementSlotKind(-1), 0);
  EXPECT_EQ(attackSlotKind(1), 56);
  EXPECT_EQ(attackSlotKind(19), 0);
  EXPECT_EQ(attackSlotKind(27), 64);
  EXPECT_EQ(attackSlotKind(28), 0);
  EXPECT_EQ(attackSlotKind(65535), 0);
  EXPECT_EQ(movementKindName(0), "-");
  EXPECT_EQ(movementKindName(14), "ausweichen zurück");
  EXPECT_EQ(movementKindName(64), "spezialangriff");
  EXPECT_EQ(movementKindName(65), "?");
  EXPECT_EQ(movementKindName(-1), "?");
}

// Argument builders: a constant with its value, a data string with its text, and a default
// argument that is neither.
ScriptCallArg constant(std::int32_t value) { return {ScriptCallArgKind::Constant, value, {}}; }
ScriptCallArg text(const char* value) { return {ScriptCallArgKind::DataString, 4, value}; }
ScriptCallArg other() { return {}; }

// The census after the one call, as text.
std::string censusAfter(std::uint32_t function, std::vector<ScriptCallArg> arguments) {
  RoomScriptCensus census;
  countCensusCall(census, "a/b", ScriptCallRef{function, std::move(arguments)});
  std::string out;
  // Each map prints in key order as 'what key×count; ', followed by the level files and then the
  // item calls over those whose item was not a constant.
  const auto numbers = [&](const char* what, const std::map<std::int32_t, std::int32_t>& map) {
    for (const auto& [key, count] : map) {
      out += std::string(what) + " " + std::to_string(key) + "×" + std::to_string(count) + "; ";
    }
  };
  const auto names = [&](const char* what, const std::map<std::string, std::int32_t>& map) {
    for (const auto& [key, count] : map) out += std::string(what) + " " + key + "×" + std::to_string(count) + "; ";
  };
  numbers("item", census.itemNumbers);
  numbers("enemy", census.enemyTypes);
  names("char", census.characterNames);
  names("anim", census.animationNames);
  numbers("level", census.levels);
  for (const std::string& file : census.levelFiles) out += "file " + file + "; ";
  out += "calls " + std::to_string(census.itemCalls) + "/" + std::to_string(census.unfixedItemCalls);
  return out;
}

TEST(CensusCall, EachFunctionCountsItsArgument) {
  struct Case {
    std::uint32_t function;
    std::vector<ScriptCallArg> arguments;
    const char* census;
  };
  // Each function counts only the argument at its own position, so the same value elsewhere counts
  // nothing. An item call without a constant item counts only as an unfixed call. Names are
  // lowercased, so Held becomes held. set_char_lvl records the room path even when its level
  // argument is missing.
  const Case cases[] = {
      {6, {constant(1), constant(2), constant(3)}, "item 2×1; calls 1/0"},       // add_item_to_char
      {154, {constant(1), constant(2)}, "item 2×1; calls 1/0"},                  // put_item_in_position
      {174, {constant(1), constant(2)}, "item 2×1; calls 1/0"},                  // get_char_item_if_equiped
      {176, {constant(1), constant(2)}, "item 2×1; calls 1/0"},                  // get_char_item_if_exists
      {176, {constant(1)}, "calls 1/1"},                                         // its item missing
      {48, {constant(-1), constant(2)}, "item -1×1; calls 1/0"},                 // create_item
      {184, {other()}, "calls 1/1"},                                             // load_item
      {184, {text("x")}, "calls 1/1"},
      {150, {constant(3), constant(1)}, "enemy 3×1; calls 0/0"},                 // create_enemy_through_door
      {151, {constant(4)}, "enemy 4×1; calls 0/0"},                              // create_enemy
      {151, {other(), constant(4)}, "calls 0/0"},
      {147, {constant(1), text("Held")}, "char held×1; calls 0/0"},              // create_char
      {147, {text("Held"), other()}, "calls 0/0"},
      {188, {text("WACHE")}, "char wache×1; calls 0/0"},                         // load_char
      {300, {constant(1), text("Winken"), constant(0)}, "anim winken×1; calls 0/0"},  // play_char_anim
      {183, {text("Jubeln")}, "anim jubeln×1; calls 0/0"},                       // load_anim
      {183, {constant(7)}, "calls 0/0"},
      {266, {constant(1), constant(5)}, "level 5×1; file a/b; calls 0/0"},        // set_char_lvl
      {266, {constant(5)}, "file a/b; calls 0/0"},
      {7, {constant(1), constant(2)}, "calls 0/0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.function);
    EXPECT_EQ(censusAfter(c.function, c.arguments), c.census);
  }
}

TEST(CensusCall, ARoomPathIsListedOnceInTheOrderFirstSeen) {
  RoomScriptCensus census;
  const ScriptCallRef level{266, {constant(0), constant(2)}};
  // b/x calls twice: level 2 counts all four calls, while b/x is listed once, in its first place.
  for (const char* room : {"b/x", "a/y", "b/x", "map.sct"}) countCensusCall(census, room, level);
  EXPECT_EQ(census.levelFiles, (Lines{"b/x", "a/y", "map.sct"}));
  EXPECT_EQ(census.levels, (std::map<std::int32_t, std::int32_t>{{2, 4}}));
}

TEST(CensusCall, RoomPaths) {
  // The room path is what follows the first /levels/ folder, with the file name dropped unless the
  // script sits directly in levels, as map.sct does. A path without an exact /levels/ folder gives
  // no room.
  EXPECT_EQ(censusRoomPath("/levels/tessival/vemhouse/vemhouse.sct"), "tessival/vemhouse");
  EXPECT_EQ(censusRoomPath("/levels/map.sct"), "map.sct");
  EXPECT_EQ(censusRoomPath("/x/levels/a/levels/b/c.sct"), "a/levels/b");
  EXPECT_EQ(censusRoomPath("/chars/chartemp.sct"), std::nullopt);
  EXPECT_EQ(censusRoomPath("/levelsx/a.sct"), std::nullopt);
}

}  // namespace
}  // namespace halvex
