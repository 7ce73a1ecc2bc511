// The room animations a room script starts, read from assembled scripts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/byte_view.h"
#include "engine/film/room_animation_scan.h"
#include "engine/script/sct_file.h"
#include "tests/kit/kit_market_lists.h"
#include "tests/kit/messages.h"
#include "tests/kit/sct_assembler.h"
#include "tests/kit/sct_module.h"
#include "tests/kit/sct_names.h"

namespace halvex {
namespace {

// Assembles the scripts followed by a data block holding the two names and a word, with any extra
// data entries inside that block, then loads the result and scans it.
std::vector<RoomAnimationDecl> scan(const std::string& scripts, const std::string& moreData = "") {
  const std::vector<std::uint8_t> bytes = kit::sctBytes(scripts + R"(
    data {
      fahne:  string "Fahne"
      tauben: string "Tauben"
      spot:   word 7
  )" + moreData + "\n}",
                                                        kit::scriptNames());
  return findRoomAnimations(loadSct(viewOf(bytes)));
}

// One line per declaration in the order found; the cases show -1 for a place or repeat count the
// scan could not take from a constant.
std::string text(const std::vector<RoomAnimationDecl>& found) {
  std::string out;
  for (const RoomAnimationDecl& d : found) {
    out += d.name + " " + std::to_string(d.x) + "," + std::to_string(d.y) + " repeat " + std::to_string(d.repeat) +
           " script " + std::to_string(d.script) + "\n";
  }
  return out;
}

TEST(RoomAnimationScan, ListsTheCallsWithTheirPlaces) {
  struct Case {
    const char* what;
    std::string scripts;
    std::string found;
  };
  // A place comes from plain constant assignments to SMACKER_X and SMACKER_Y earlier in the same
  // top-level script: a computed value or a compound operator leaves the earlier value (100 stays,
  // Y remains -1); the repeat count is the second argument when it is a constant; the script
  // number is the index of the top-level script; and only a plain address of a data string counts
  // as a name.
  const std::vector<Case> cases = {
      {"placed by both globals",
       "script { var(SMACKER_X) = 100; var(SMACKER_Y) = 50; call play_2d_anim(addr(fahne), 1, 0, 0) }",
       "Fahne 100,50 repeat 1 script 0\n"},
      {"a second top-level script starts unplaced",
       "script { var(SMACKER_X) = 100; var(SMACKER_Y) = 50 }  script { call play_2d_anim(addr(fahne), 0) }",
       "Fahne -1,-1 repeat 0 script 1\n"},
      {"computed values and other operators leave the place",
       "script { var(SMACKER_X) = 100; var(SMACKER_X) = word(spot); var(SMACKER_Y) = 5 + 5; var(SMACKER_X) += 3\n"
       "  call play_2d_anim(addr(fahne)) }",
       "Fahne 100,-1 repeat -1 script 0\n"},
      {"two calls after one pair of assignments",
       "script { var(SMACKER_X) = 4; var(SMACKER_Y) = 6; call play_2d_anim(addr(fahne), 1)\n"
       "  call play_2d_anim(addr(tauben), word(spot)) }",
       "Fahne 4,6 repeat 1 script 0\nTauben 4,6 repeat -1 script 0\n"},
      {"a call in another call's argument comes first",
       "script { call play_2d_anim(addr(fahne), call play_2d_anim(addr(tauben), 2)) }",
       "Tauben -1,-1 repeat 2 script 0\nFahne -1,-1 repeat -1 script 0\n"},
      {"an assignment in a condition's body holds on; the name must be an address",
       "script { if (word(spot) == 1) { var(SMACKER_X) = 9 } else { var(SMACKER_Y) = 8 }\n"
       "  call play_2d_anim(word(spot), 1)  call play_2d_anim(addr(fahne) + 0, 1)  call play_2d_anim(addr(tauben), 1) }",
       "Tauben 9,8 repeat 1 script 0\n"},
      {"a nested script is walked inside its top-level script only",
       "script { var(SMACKER_X) = 1; var(SMACKER_Y) = 2; script inner { call play_2d_anim(addr(fahne), 1) } }",
       "Fahne 1,2 repeat 1 script 0\n"},
      {"a call in a condition and in an assigned value",
       "script { while (call play_2d_anim(addr(fahne), 1) == 0) { break }\n  var(SMACKER_X) = call play_2d_anim(addr(tauben), 1) }",
       "Fahne -1,-1 repeat 1 script 0\nTauben -1,-1 repeat 1 script 0\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(text(scan(c.scripts)), c.found) << c.what;
}

// The kit market's films in the order its scripts start them: the fountain
// also once more, unplaced, from a script of its own.
TEST(RoomAnimationScan, TheKitMarketsFilms) {
  // The market script's film order: the fountain from script 0 with its place, and again from
  // script 3, unplaced.
  const std::vector<std::uint8_t> bytes = kit::writeSct(kit::kitMarketScript());
  EXPECT_EQ(text(findRoomAnimations(loadSct(viewOf(bytes)))),
            "Fahne 488,80 repeat 1 script 0\nTauben 560,40 repeat 0 script 0\nBrunnen 300,60 repeat 1 script 0\n"
            "Brunnen -1,-1 repeat 1 script 3\n");
}

TEST(RoomAnimationScan, ANameWithoutItsEndFails) {
  // The chars entry writes its four bytes with no zero after them, so the name read through
  // addr(cut) cannot end and the load or scan throws.
  EXPECT_EQ(kit::messageOf([] { scan("script { call play_2d_anim(addr(cut), 1) }", "cut: chars \"abcd\""); }),
            "SCT: Zeichenkette ab Datenwort 5 ohne Nullbyte");
}

}  // namespace
}  // namespace halvex
