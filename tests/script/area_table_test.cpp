// The area table of levels.sct: the search for the candidate that reads as
// a table, the rows it reads, and the limit on room rows and names.

#include <gtest/gtest.h>

#include <string>

#include "engine/script/area_table.h"
#include "tests/kit/messages.h"
#include "tests/script/script_vm_rig.h"

namespace halvex {
namespace {

// findAreaTable throws this when no candidate reads as a table; the cases compare against it as
// text.
constexpr const char* kNoTable = "levels.sct: keine Gebietstabelle gefunden";

// The stored names: "Nord(Tor,Hof) Sued()".
std::string describe(const AreaTable& table) {
  std::string text;
  for (const AreaEntry& area : table) {
    if (!text.empty()) text += " ";
    text += area.name + "(";
    // The comma goes before every room except the first.
    for (std::size_t i = 0; i < area.rooms.size(); ++i) text += (i ? "," : "") + area.rooms[i].name;
    text += ")";
  }
  return text;
}

// The table's description, or the message when it throws.
std::string outcome(const std::string& text) {
  const SctFile file = vmtest::loadText(text);
  std::string result;
  const std::string message = kit::messageOf([&] { result = describe(findAreaTable(file)); });
  // An empty message means findAreaTable returned, so a single string can hold either outcome and
  // the cases compare one column.
  return message.empty() ? result : message;
}

// Data shared by the cases: the good table (areas Nord with Tor and Hof,
// Sued without rooms), a plain number list, an empty table, and a table
// whose second area's room list would end beyond the data.
constexpr const char* kAreaData = R"(
  data {
    good:      pointer nord  pointer nord_rooms  word 0 0
               pointer sued  pointer no_rooms    word 0 0
               word 0
    one:       pointer nord  pointer nord_rooms  word 0 0
               word 0
    numbers:   word 4 5 6 7 0
    empty:     word 0
    bad_area:  pointer nord  word 9 0 0  word 0
    bad_room:  pointer nord  pointer numbers  word 0 0  word 0
    nord_rooms: pointer tor  word 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15
               pointer hof   word 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0
               word 0
    no_rooms:  word 0
    nord:      string "Nord"
    sued:      string "Sued"
    tor:       string "Tor"
    hof:       string "Hof"
    cut:       pointer nord  pointer nord_rooms  word 0 0
               pointer sued  pointer last_rooms  word 0 0
               word 0
    last_rooms: pointer tor  word 1 2 3 4 5 6 7 8 9 10 11 12
  }
)";

// One candidate case: its label, the script text placed before kAreaData, and the expected
// description or message.
struct CandidateCase {
  const char* what;
  const char* script;
  const char* result;
};

TEST(AreaTable, TheFirstCandidateThatReadsAsATableWins) {
  // A candidate is a lone addr(...) assigned to a game variable at the top level of a script, and
  // a nested script counts as a script of its own. The variable's name and the operator don't
  // matter. A candidate fails on a zero first word, on a room list that ends past the data, or on
  // an area or room name field that is no data reference.
  const CandidateCase cases[] = {
      {"one candidate", "script { var(level_scene_names_pp) = addr(good) }", "Nord(Tor,Hof) Sued()"},
      {"an area row directly followed by 0", "script { var(level_scene_names_pp) = addr(one) }", "Nord(Tor,Hof)"},
      {"a plain number list is skipped",
       "script { var(PRE_CACHE) = addr(numbers);  var(level_scene_names_pp) = addr(one) }", "Nord(Tor,Hof)"},
      {"a table whose first word is 0 is skipped", "script { var(PRE_CACHE) = addr(empty);  var(item_table) = addr(one) }",
       "Nord(Tor,Hof)"},
      {"a room list ending beyond the data fails the whole candidate",
       "script { var(PRE_CACHE) = addr(cut);  var(item_table) = addr(one) }", "Nord(Tor,Hof)"},
      {"an area whose room list is no reference", "script { var(PRE_CACHE) = addr(bad_area) }", kNoTable},
      {"a room row whose name is no reference", "script { var(PRE_CACHE) = addr(bad_room) }", kNoTable},
      {"the operator is not looked at", "script { var(PRE_CACHE) += addr(one) }", "Nord(Tor,Hof)"},
      {"a later script", "script { word(x) = 1 }  script { var(PRE_CACHE) = addr(one) }", "Nord(Tor,Hof)"},
      {"a nested script is a script of its own", "script { if (1) { script { var(PRE_CACHE) = addr(one) } } }",
       "Nord(Tor,Hof)"},
      {"nested blocks are not searched", "script { if (1) { var(PRE_CACHE) = addr(one) } }", kNoTable},
      {"the value must be a lone address", "script { var(PRE_CACHE) = addr(one) + 0 }", kNoTable},
      {"the target must be a game variable", "script { word(x) = addr(one) }", kNoTable},
      {"no candidate at all", "script { var(PRE_CACHE) = 5 }", kNoTable},
  };
  for (const CandidateCase& test : cases) {
    SCOPED_TRACE(test.what);
    // The trailing data block declares x, which the cases that write word(x) refer to.
    EXPECT_EQ(outcome(std::string(test.script) + kAreaData + "data { x: word 0 }"), test.result);
  }
}

TEST(AreaTable, RowsHoldNamesAndInitialWords) {
  const SctFile file = vmtest::loadText(std::string("script { var(PRE_CACHE) = addr(good) }") + kAreaData);
  const AreaTable table = findAreaTable(file);
  ASSERT_EQ(table.size(), 2u);
  EXPECT_EQ(table[0].lowerName, "nord");
  ASSERT_EQ(table[0].rooms.size(), 2u);
  const RoomEntry& tor = table[0].rooms[0];
  EXPECT_EQ(tor.name, "Tor");
  EXPECT_EQ(tor.lowerName, "tor");
  // The 15 words after Tor's name pointer in nord_rooms become its initialWords in order, 1 to 15.
  for (std::size_t k = 0; k < 15; ++k) EXPECT_EQ(tor.initialWords[k], static_cast<std::int32_t>(k + 1));

  // readAreaTable on its own: out is replaced only on success.
  AreaTable out = table;
  // module gives the data word index of each label, so readAreaTable can start right at a label.
  kit::SctModule module;
  const SctFile same = vmtest::loadText(std::string("script { var(PRE_CACHE) = addr(good) }") + kAreaData, &module);
  // numbers does not read as a table, and an index equal to dataWordCount lies past the data; both
  // return false and leave out holding the good table.
  EXPECT_FALSE(readAreaTable(same, module.dataLabel("numbers"), out));
  EXPECT_FALSE(readAreaTable(same, same.dataWordCount(), out));
  EXPECT_EQ(describe(out), "Nord(Tor,Hof) Sued()");
  // A successful read replaces out completely: one has a single area, so Sued is gone.
  EXPECT_TRUE(readAreaTable(same, module.dataLabel("one"), out));
  EXPECT_EQ(describe(out), "Nord(Tor,Hof)");
}

TEST(AreaTable, ANameWithoutItsNulEndsTheSearch) {
  const std::string text = R"(
    script { var(PRE_CACHE) = addr(areas) }
    data { areas: pointer name  pointer rooms  word 0 0  word 0  rooms: word 0  name: chars "Nord" }
  )";
  // name is declared with chars, so it has no terminating NUL. It starts at data word 6, because
  // areas takes words 0 to 4 and rooms takes word 5. This read error is passed through instead of
  // the search going on to the no-table message.
  EXPECT_EQ(outcome(text), "SCT: Zeichenkette ab Datenwort 6 ohne Nullbyte");
}

TEST(AreaTable, DataRefWordsAreTheListedDataReferences) {
  kit::SctModule module;
  const SctFile file =
      vmtest::loadText("script {}  data { a: word 0  p: pointer a  b: word 2  q: pointer b  r: pointer a }", &module);
  for (std::uint32_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    // Words 1, 3 and 4 are the pointers p, q and r; a at 0 and b at 2 hold plain words, and 5 lies
    // past the data.
    EXPECT_EQ(isDataRefWord(file, i), i == 1 || i == 3 || i == 4);
  }
  // An index far past the data is refused as well.
  EXPECT_FALSE(isDataRefWord(file, 0xFFFFFFFFu));
}

// A table of `areas` areas that share one list of `rooms` rooms, each room
// named with nameLength letters. A broken table ends in an area row whose
// room list is no reference, so that it fails after every row was read.
std::string sharedRoomTable(const std::string& label, int areas, int rooms, int nameLength, bool broken) {
  std::string text = "data {\n" + label + ":\n";
  // Each area row is four words: the pointer to the shared name A, the pointer to the shared room
  // list, and two zeros.
  for (int i = 0; i < areas; ++i) text += "pointer " + label + "_area pointer " + label + "_rooms word 0 0\n";
  // A plain word 1 stands where the room-list pointer goes.
  if (broken) text += "pointer " + label + "_area word 1 0 0\n";
  text += "word 0\n" + label + "_rooms:\n";
  // Each room row is a name pointer followed by 15 zero words, 16 words in all.
  for (int i = 0; i < rooms; ++i) text += "pointer " + label + "_room zeros 15\n";
  text += "word 0\n" + label + "_area: string \"A\"\n";
  // Every room row points at this one string of nameLength r's.
  text += label + "_room: string \"" + std::string(static_cast<std::size_t>(nameLength), 'r') + "\"\n}\n";
  return text;
}

struct LimitCase {
  const char* what;
  std::string text;
  bool found;
};

TEST(AreaTable, AllCandidatesTogetherReadAtMost65536RoomRows) {
  const std::string small = sharedRoomTable("small", 1, 1, 1, false);
  // 1024 areas × 64 rooms is 65,536 rows, exactly the limit; 1025 areas give 65,600. The failing
  // candidate reads 625 × 64 = 40,000 rows, which leaves room for the small table. Read twice it
  // makes 80,000, and the small table is never reached. In the last case each row's name counts
  // even though they share one string: 1000 × 64 × 300 is 19,200,000 bytes, above 16,777,216.
  const LimitCase cases[] = {
      {"65,536 rows", "script { var(PRE_CACHE) = addr(t) }" + sharedRoomTable("t", 1024, 64, 1, false), true},
      {"65,600 rows", "script { var(PRE_CACHE) = addr(t) }" + sharedRoomTable("t", 1025, 64, 1, false), false},
      {"one failing candidate of 40,000 rows, then a table",
       "script { var(PRE_CACHE) = addr(t);  var(item_table) = addr(small) }" + sharedRoomTable("t", 625, 64, 1, true) +
           small,
       true},
      {"the same failing candidate twice, then a table",
       "script { var(PRE_CACHE) = addr(t);  var(PRE_CACHE) = addr(t);  var(item_table) = addr(small) }" +
           sharedRoomTable("t", 625, 64, 1, true) + small,
       false},
      {"64,000 rows with 300-byte names, over 16 MiB",
       "script { var(PRE_CACHE) = addr(t) }" + sharedRoomTable("t", 1000, 64, 300, false), false},
  };
  for (const LimitCase& test : cases) {
    SCOPED_TRACE(test.what);
    const SctFile file = vmtest::loadText(test.text);
    if (test.found) {
      // A found table only has to come back without throwing.
      EXPECT_NO_THROW(findAreaTable(file));
    } else {
      // Every other case must end in the no-table message and not in some other error.
      EXPECT_EQ(kit::messageOf([&] { findAreaTable(file); }), kNoTable);
    }
  }
}

}  // namespace
}  // namespace halvex
