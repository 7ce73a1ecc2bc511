/*
 * Checks TricodeList, which loads code and name pairs from halvex/chars/charstat.sct, finds a code
 * by name and a name by code, and checks the speakerKey and isPartyCode helpers. CharStat writes a
 * DataTableScript built by table() into a temporary game folder, so each load test goes from
 * script to file to TricodeList::load. The load tests check entry counts, upper-cased codes, the
 * kTricodeLimit cap and the exact messages thrown on bad input. The lookup tests build their lists
 * in memory.
 */
#include "engine/rules/tricode_list.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/kit/data_table_script.h"
#include "tests/kit/kit_dialogues.h"
#include "tests/kit/messages.h"
#include "tests/kit/temp_folder.h"

namespace halvex {
namespace {

using namespace kit::cells;

// A game folder whose charstat.sct is the script.
struct CharStat {
  // The bytes go to the path that load reads relative to the folder root; the missing-file case
  // uses an empty folder instead.
  explicit CharStat(const kit::DataTableScript& script) { folder.write("halvex/chars/charstat.sct", script.bytes()); }
  // Each call loads the file again, so one CharStat can be loaded by every case that needs it.
  TricodeList load() const { return TricodeList::load(DataRoot(folder.path())); }
  kit::TempFolder folder;
};

// Points the global tricode_names_pp at a block named codes that holds the cells in order; every
// caller ends the pairs with word(0).
kit::DataTableScript table(std::vector<kit::TableCell> cells) {
  kit::DataTableScript script;
  script.setGlobal("tricode_names_pp", "codes");
  script.block("codes", std::move(cells));
  return script;
}

TEST(TricodeList, LoadsTheKitTable) {
  std::vector<kit::TableCell> cells;
  // Each kit entry becomes a code cell and a name cell; an empty name is written as word 0 rather
  // than a string, and the checks below expect it to load back as an empty name.
  for (const kit::KitTricode& entry : kit::kitDialogue().tricodes) {
    cells.push_back(str(entry.code));
    cells.push_back(entry.name.empty() ? word(0) : str(entry.name));
  }
  cells.push_back(word(0));
  const TricodeList list = CharStat(table(cells)).load();
  ASSERT_EQ(list.entries.size(), kit::kitDialogue().tricodes.size());
  for (std::size_t i = 0; i < list.entries.size(); ++i) {
    // Codes load upper-cased, so the kit's code is compared after upperCase; names are compared
    // unchanged.
    EXPECT_EQ(list.entries[i].code, upperCase(kit::kitDialogue().tricodes[i].code));
    EXPECT_EQ(list.entries[i].name, kit::kitDialogue().tricodes[i].name);
  }
  EXPECT_EQ(list.entries.back().code, "ANO") << "codes are upper-cased";
}

TEST(TricodeList, ReadsAtMost2048Pairs) {
  std::vector<kit::TableCell> cells;
  // 2050 pairs, two more than the limit: the list stops at C2047, the 2048th pair, and the extra
  // pairs are dropped without an error.
  for (int i = 0; i < 2050; ++i) {
    cells.push_back(str("C" + std::to_string(i)));
    cells.push_back(str("NAME"));
  }
  cells.push_back(word(0));
  const TricodeList list = CharStat(table(cells)).load();
  ASSERT_EQ(list.entries.size(), kTricodeLimit);
  EXPECT_EQ(list.entries.back().code, "C2047");
}

TEST(TricodeList, Refusals) {
  kit::DataTableScript unset;
  // The case named not set gives tricode_names_pp the plain number 5 instead of the block's
  // address.
  unset.setGlobalValue("tricode_names_pp", 5);
  unset.block("codes", {word(0)});
  const struct {
    const char* name;
    kit::DataTableScript script;
    std::string message;
  } cases[] = {
      {"not set", unset, "charstat.sct: tricode_names_pp nicht gesetzt"},
      {"first word no address", table({word(3), str("NAME"), word(0)}), "charstat.sct: Kürzelliste leer"},
  };
  for (const auto& c : cases) {
    const CharStat charstat(c.script);
    // Each refused script must throw runtime_error, and the text messageOf returns must match the
    // listed message exactly.
    EXPECT_EQ(kit::messageOf<std::runtime_error>([&] { charstat.load(); }), c.message) << c.name;
  }
  kit::TempFolder empty;
  // With no charstat.sct at all, load also throws runtime_error; only the type is checked.
  EXPECT_THROW(TricodeList::load(DataRoot(empty.path())), std::runtime_error) << "a missing file";
}

TEST(TricodeList, CodesAndNames) {
  // XYZ has no name, ABC and ABD both have names that begin with ABCDE, and LOW's name is
  // lower-case.
  const TricodeList list{{{"XYZ", ""}, {"ABC", "ABCDE FG"}, {"ABD", "ABCDE"}, {"LOW", "lower"}}};
  const struct {
    std::string name;
    std::string code;
  } codes[] = {
      {"abcde", "ABC"}, {"ABCDE FG", "ABC"}, {"ABCD", ""},  // E goes on with a capital
      {"abcde fg h", ""}, {"", ""},  {"lower", ""},          // names are compared as stored
  };
  // A lower-case abcde is expected to find ABC ahead of ABD, and so is ABC's full name. The
  // shorter ABCD, the longer abcde fg h, the empty name and LOW's own lower-case name find
  // nothing.
  for (const auto& c : codes) EXPECT_EQ(list.codeOf(c.name), c.code) << c.name;
  EXPECT_EQ(list.nameOf("abc"), "ABCDE");
  // An entry without a name, an unknown code and LOW's code all give an empty name.
  EXPECT_EQ(list.nameOf("xyz"), "") << "an entry without a name";
  EXPECT_EQ(list.nameOf("QQQ"), "");
  EXPECT_EQ(list.nameOf("low"), "");
}

TEST(TricodeList, SpeakerKeysAndPartyCodes) {
  const struct {
    std::string name;
    std::string override;
    std::string key;
  } cases[] = {
      {"nmub2.", "", "MUB"}, {"HVEMUR", "", "VEMUR"}, {"Bkaro!*", "", "KARO"}, {"42", "", ""},
      {"H", "", ""},         {"nmub2.", "folder", "FOLDER"}, {"x\xE4y", "", "X\xE4Y"},
  };
  // A non-empty override replaces the name and is upper-cased. Otherwise the keys are upper-case
  // letters taken from the name, with digits and punctuation gone; the non-ASCII byte stays as it
  // is while x and y around it are upper-cased.
  for (const auto& c : cases) EXPECT_EQ(speakerKey(c.name, c.override), c.key) << c.name;
  // Party codes match in either case, and they must be exact: a four-letter code, the empty string
  // and the unlisted KAR all fail.
  for (const char* code : {"vmr", "ISM", "ner", "MUB", "pir", "RAV"}) EXPECT_TRUE(isPartyCode(code)) << code;
  for (const char* code : {"", "KAR", "VMRX"}) EXPECT_FALSE(isPartyCode(code)) << code;
}

}  // namespace
}  // namespace halvex
