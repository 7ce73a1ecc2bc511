// The effect scripts of fxscrdef.sct: the tables, the steps of a script,
// its length and its state at a tick, and the per-folder cache.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "engine/gamedata/fx_script_defs.h"
#include "tests/gamedata/table_folder.h"
#include "tests/kit/demo_game.h"

namespace halvex {
namespace {

using namespace kit::cells;
using kit::TableCell;

// Every test starts and ends without cached definitions.
class FxScripts : public ::testing::Test {
 protected:
  // Tests how loadFxScriptDefs reads the eight script tables of the effect-script file, and how
  // entry and fxTableName address them. It also covers how fxScriptLength and fxScriptStateAt
  // evaluate a step list, and how fxScriptDefsFor keeps one loaded set per data folder. SetUp and
  // TearDown clear that cache so no test sees a set loaded by another. readMisc writes a
  // misc_fx_scripts list of script pointers ending in word 0, each script being a first word
  // followed by its steps.
  void SetUp() override { clearFxScriptDefsCache(); }
  void TearDown() override { clearFxScriptDefsCache(); }
};

// The scripts of misc_fx_scripts in one file.
FxScriptDefs readMisc(const std::vector<std::vector<TableCell>>& scripts) {
  TableFolder table;
  kit::DataTableScript script;
  script.setGlobal("misc_fx_scripts", "misc");
  std::vector<TableCell> pointers;
  // Each script gets its own block s0, s1, ..., and the list points to them in this order, which
  // is the order table 7 keeps.
  for (std::size_t i = 0; i < scripts.size(); ++i) {
    const std::string label = "s" + std::to_string(i);
    pointers.push_back(ptr(label));
    script.block(label, scripts[i]);
  }
  pointers.push_back(word(0));
  script.block("misc", pointers);
  table.put(kFxScriptFile, script);
  return loadFxScriptDefs(table.root);
}

FxScript steps(std::vector<FxStep> list) { return {0, std::move(list)}; }

TEST_F(FxScripts, TheKitGame) {
  kit::TempFolder folder;
  kit::writeDemoGame(folder.path());
  const FxScriptDefs& defs = fxScriptDefsFor(DataRoot(folder.path()));
  EXPECT_EQ(defs.tables[7].size(), 4u);
  EXPECT_EQ(defs.tables[6].size(), 1u);
  EXPECT_EQ(defs.tables[0].size(), 1u);
  for (std::uint8_t t = 1; t < 6; ++t) EXPECT_TRUE(defs.tables[t].empty()) << int(t);

  const FxScript* light = defs.entry(7, 0);
  ASSERT_NE(light, nullptr);
  EXPECT_EQ(light->first, 16);
  ASSERT_EQ(light->steps.size(), 2u);
  // A script lasts one tick past its latest step, so length 21 here means the last step is due at
  // tick 20.
  EXPECT_EQ(fxScriptLength(*light), 21);
  const FxScript* sound = defs.entry(7, 1);
  ASSERT_NE(sound, nullptr);
  ASSERT_EQ(sound->steps.size(), 1u);
  EXPECT_EQ(sound->steps[0].kind, 5);
  EXPECT_EQ(sound->steps[0].args, (std::vector<std::int32_t>{0x00010002}));
  EXPECT_EQ(fxScriptLength(*sound), 1);

  const FxScript* start = defs.entry(6, 0);
  ASSERT_NE(start, nullptr);
  ASSERT_EQ(start->steps.size(), 2u);
  EXPECT_EQ(start->steps[0].kind, 6);
  EXPECT_EQ(start->steps[0].args, (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
  EXPECT_EQ(start->steps[0].tick, 0);
  EXPECT_EQ(start->steps[1].kind, 7);
  EXPECT_EQ(start->steps[1].tick, 4);
  EXPECT_EQ(fxScriptLength(*start), 5);
}

TEST_F(FxScripts, StatesAtTicks) {
  // Steps (7, 3, tick 10) and (13, 2, tick 20): length 21.
  const FxScript script = steps({{7, {3}, 10}, {13, {2}, 20}});
  // Steps out of tick order: the later step in the list wins.
  const FxScript unordered = steps({{7, {1}, 10}, {7, {2}, 5}, {13, {4}, 0}});
  struct Case {
    const FxScript* script;
    std::int64_t t;
    std::int32_t value7, value13;
    bool finished;
  };
  // value7 and value13 hold the argument of the latest due kind-7 or kind-13 step, or -1 before
  // one is due, and finished turns true once t reaches the length. In the unordered script, steps
  // fall due by tick: at t 4 only the tick-0 kind-13 step is due. At t 10 both kind-7 steps are
  // due, and the later one in the list, with argument 2, wins; the script's length is 10 + 1 = 11.
  const std::vector<Case> cases = {
      {&script, 9, -1, -1, false},   {&script, 10, 3, -1, false},   {&script, 20, 3, 2, false},
      {&script, 21, 3, 2, true},     {&script, -1, -1, -1, false},  {&unordered, 4, -1, 4, false},
      {&unordered, 7, 2, 4, false},  {&unordered, 10, 2, 4, false}, {&unordered, 11, 2, 4, true},
  };
  for (const Case& c : cases) {
    const FxScriptState state = fxScriptStateAt(*c.script, c.t);
    EXPECT_EQ(state.value7, c.value7) << c.t;
    EXPECT_EQ(state.value13, c.value13) << c.t;
    EXPECT_EQ(state.finished, c.finished) << c.t;
  }
}

TEST_F(FxScripts, Lengths) {
  // With no steps the length is 0, so the script is finished already at tick 0.
  EXPECT_EQ(fxScriptLength(steps({})), 0);
  EXPECT_TRUE(fxScriptStateAt(steps({}), 0).finished);
  // A start step is due at tick 0, so the script lasts at least one tick.
  EXPECT_EQ(fxScriptLength(steps({{6, {1, 2, 3, 4, 5}, 0}})), 1);
  // A negative tick still gives tick plus one: -8 becomes -7.
  EXPECT_EQ(fxScriptLength(steps({{5, {1}, -8}})), -7);
  const std::int32_t last = std::numeric_limits<std::int32_t>::max();
  // The largest tick counts, not the last step's, and the sum is taken in 64 bits, so the largest
  // int32 value plus one stays positive.
  EXPECT_EQ(fxScriptLength(steps({{5, {1}, last}, {5, {1}, 3}})), std::int64_t{last} + 1);
}

TEST_F(FxScripts, StepLists) {
  const FxScriptDefs defs = readMisc({
      {word(1), words({-1, -1, -1})},
      // A lone -1 kind word ends the list.
      {word(2), words({-1, 5, 6}), words({7, 1, 2})},
      {word(3), words({6, 1, 2, 3, 4, 5}), words({9, 8, 7}), words({-1, -1, -1})},
      // No -1 within the first 2,000 words: the list ends there.
      {word(4), zeros(3000)},
  });
  ASSERT_EQ(defs.tables[7].size(), 4u);
  EXPECT_TRUE(defs.tables[7][0].steps.empty());
  EXPECT_EQ(defs.tables[7][0].first, 1);
  EXPECT_TRUE(defs.tables[7][1].steps.empty());

  // A step is a kind, one argument and a tick, except kind 6, which takes five arguments and no
  // tick word: 6, 1, 2, 3, 4, 5 is one step, and 9, 8, 7 reads as kind 9, argument 8, tick 7.
  const FxScript& mixed = defs.tables[7][2];
  ASSERT_EQ(mixed.steps.size(), 2u);
  EXPECT_EQ(mixed.steps[1].kind, 9);
  EXPECT_EQ(mixed.steps[1].args, (std::vector<std::int32_t>{8}));
  EXPECT_EQ(mixed.steps[1].tick, 7);

  // Steps start at words 1, 4, ..., 1999.
  const FxScript& endless = defs.tables[7][3];
  // Word 0 holds the first value, so 3,000 zeros give three-word kind-0 steps: (1999 − 1) / 3 + 1
  // = 667.
  EXPECT_EQ(endless.steps.size(), 667u);
  EXPECT_EQ(endless.steps.back().kind, 0);
}

TEST_F(FxScripts, AStepListThatRunsOffTheDataEndsAt2000Words) {
  // The last script of the file: its steps run into the names the script
  // machine appends and then into words outside the memory, which read 0.
  const FxScriptDefs defs = readMisc({{word(4), words({8, 1, 2})}});
  ASSERT_EQ(defs.tables[7].size(), 1u);
  const std::vector<FxStep>& list = defs.tables[7][0].steps;
  ASSERT_GT(list.size(), 600u);
  EXPECT_EQ(list[0].kind, 8);
  EXPECT_EQ(list.back().kind, 0);
}

TEST_F(FxScripts, EntriesAndTableNames) {
  kit::TempFolder folder;
  kit::writeDemoGame(folder.path());
  const FxScriptDefs& defs = fxScriptDefsFor(DataRoot(folder.path()));
  EXPECT_NE(defs.entry(7, 3), nullptr);
  EXPECT_EQ(defs.entry(7, 4), nullptr);
  EXPECT_EQ(defs.entry(8, 0), nullptr);
  EXPECT_EQ(defs.entry(255, 0), nullptr);
  EXPECT_EQ(defs.entry(0, -1), nullptr);
  EXPECT_EQ(defs.entry(1, 0), nullptr);  // an unset table

  const std::vector<std::string> names = {"area_fire_fx_scripts", "area_earth_fx_scripts",
                                          "area_light_fx_scripts", "area_acid_fx_scripts",
                                          "area_ice_fx_scripts", "area_lightning_fx_scripts",
                                          "char_gen_fx_scripts", "misc_fx_scripts"};
  for (std::uint8_t t = 0; t < 8; ++t) EXPECT_EQ(fxTableName(t), names[t]);
  EXPECT_EQ(fxTableName(8), "");
  EXPECT_EQ(fxTableName(9), "");
}

TEST_F(FxScripts, AtMost200ScriptsPerTable) {
  std::vector<std::vector<TableCell>> scripts(201, {word(0), words({-1, -1, -1})});
  // Each of the 201 scripts is a first word and a -1 step, so every one is valid; the table keeps
  // only the first 200.
  EXPECT_EQ(readMisc(scripts).tables[7].size(), 200u);
}

TEST_F(FxScripts, AMissingOrInvalidFileGivesEmptyTables) {
  TableFolder table;
  // The braced list is evaluated in order, so the first set is loaded with the file missing and
  // the second after the invalid file is written.
  for (const FxScriptDefs& defs : {loadFxScriptDefs(table.root), [&] {
         table.put(kFxScriptFile, std::string("kein SCT"));
         return loadFxScriptDefs(table.root);
       }()}) {
    for (const std::vector<FxScript>& scripts : defs.tables) EXPECT_TRUE(scripts.empty());
  }
}

TEST_F(FxScripts, TheFileIsReadOncePerFolder) {
  kit::TempFolder folder;
  kit::writeDemoGame(folder.path());
  kit::TempFolder other;
  const FxScriptDefs& first = fxScriptDefsFor(DataRoot(folder.path()));
  // Deleting the file after the first load shows that the second call returns the cached set
  // without reading again.
  ASSERT_EQ(std::remove((folder.path() + "/halvex/" + kFxScriptFile).c_str()), 0);
  const FxScriptDefs& second = fxScriptDefsFor(DataRoot(folder.path()));
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(second.tables[7].size(), 4u);

  // A folder without the file keeps its empty definitions as well.
  const FxScriptDefs& missing = fxScriptDefsFor(DataRoot(other.path()));
  EXPECT_NE(&missing, &first);
  EXPECT_TRUE(missing.tables[7].empty());

  clearFxScriptDefsCache();
  // Clearing the cache makes the folder be read anew, and with its file gone, table 7 is empty.
  EXPECT_TRUE(fxScriptDefsFor(DataRoot(folder.path())).tables[7].empty());
}

}  // namespace
}  // namespace halvex
