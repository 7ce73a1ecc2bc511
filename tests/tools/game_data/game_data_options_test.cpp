// The game-data dump's command line as one table of cases.

#include "engine/tools/game_data/game_data_options.h"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "common/files.h"
#include "tests/tools/option_table.h"

namespace halvex {
namespace {

// Prints every field on one line. checkOptionTable compares whole option sets by this text, so a
// failing case shows all fields, not only the differing one. The bool sheet prints as 0 or 1.
std::string describe(const GameDataOptions& o) {
  std::ostringstream text;
  text << "data=" << o.dataFolder << " view=" << o.view << " anim=" << o.animSeconds << " sheet=" << o.sheet
       << " page=" << o.page << " scale=" << o.scale << " quit=" << o.quitSeconds << " shot=" << o.shotFile
       << " at=" << o.shotAtSeconds;
  return text.str();
}

// Takes args by value and puts "korvel" in front as the program's name, because GameDataOptions
// reads from the second argument on. The table lists only the options.
GameDataOptions parsed(std::vector<std::string> args) {
  args.insert(args.begin(), "korvel");
  return GameDataOptions(args);
}

TEST(GameDataOptions, CommandLines) {
  const auto same = [](GameDataOptions&) {};
  // Each case is the arguments, its changes to the defaults and the expected error text. Anim
  // seconds below 0.1, including 0 and nan, read as 0.1, and "inf" reads as the largest double. A
  // page below 1 keeps page 0. A scale below 1 keeps 1, and an overlarge scale stops at
  // 2147483647.
  const std::vector<test::OptionCase<GameDataOptions>> cases = {
      {{"-gamedata"}, same, ""},
      // "-quit" is no view: the view stays "all".
      {{"-gamedata", "-quit", "2.5"}, [](GameDataOptions& o) { o.quitSeconds = 2.5; }, ""},
      {{"-gamedata", "items"}, [](GameDataOptions& o) { o.view = "items"; }, ""},
      {{"-data", "spiel", "-gamedata", "Held", "-gamedata-sheet", "-gamedata-page", "1", "-shot", "p%d.bmp",
        "-shot-at", "0.5", "-background"},
       [](GameDataOptions& o) {
         o.dataFolder = "spiel";
         o.view = "Held";
         o.sheet = true;
         o.page = 1;
         o.shotFile = "p%d.bmp";
         o.shotAtSeconds = 0.5;
       },
       ""},
      {{"-gamedata", "a", "-gamedata", "b"}, [](GameDataOptions& o) { o.view = "b"; }, ""},
      // Limits of the numbers; text that is no number reads as 0.
      {{"-gamedata-anim-s", "0"}, [](GameDataOptions& o) { o.animSeconds = 0.1; }, ""},
      {{"-gamedata-anim-s", "0.05"}, [](GameDataOptions& o) { o.animSeconds = 0.1; }, ""},
      {{"-gamedata-anim-s", "nan"}, [](GameDataOptions& o) { o.animSeconds = 0.1; }, ""},
      {{"-gamedata-anim-s", "0.1"}, [](GameDataOptions& o) { o.animSeconds = 0.1; }, ""},
      {{"-gamedata-anim-s", "inf"}, [](GameDataOptions& o) { o.animSeconds = std::numeric_limits<double>::max(); }, ""},
      {{"-gamedata-anim-s", "3.5s"}, [](GameDataOptions& o) { o.animSeconds = 3.5; }, ""},
      {{"-gamedata-page", "0"}, same, ""},
      {{"-gamedata-page", "-3"}, same, ""},
      {{"-gamedata-page", "zwei"}, same, ""},
      {{"-gamedata-page", "2"}, [](GameDataOptions& o) { o.page = 2; }, ""},
      {{"-scale", "0"}, same, ""},
      {{"-scale", "-5"}, same, ""},
      {{"-scale", "2"}, [](GameDataOptions& o) { o.scale = 2; }, ""},
      {{"-scale", "99999999999"}, [](GameDataOptions& o) { o.scale = 2147483647; }, ""},
      {{"-quit", "x"}, same, ""},
      // Failures.
      {{"-gamedata", "-data"}, same, "Wert fehlt nach -data"},
      {{"-quit"}, same, "Wert fehlt nach -quit"},
      {{"-gamedata-anim-s"}, same, "Wert fehlt nach -gamedata-anim-s"},
      {{"-shot"}, same, "Wert fehlt nach -shot"},
      {{"-gamedata", "-frob"}, same, "unbekannte Option -frob"},
      {{"-Gamedata"}, same, "unbekannte Option -Gamedata"},
      {{"held"}, same, "unbekannte Option held"},
  };
  // Parses an empty list for the defaults, applies each case's changes to them and compares
  // descriptions. An error case must throw std::runtime_error with exactly its text.
  test::checkOptionTable(cases, parsed, describe);
}

TEST(GameDataOptions, Defaults) {
  // The data folder defaults to the executable's directory, so the expected text is built from
  // exeDirectory() and not written as a fixed path.
  EXPECT_EQ(describe(parsed({})), "data=" + exeDirectory() + " view=all anim=2 sheet=0 page=0 scale=1 quit=0 shot= at=1");
}

}  // namespace
}  // namespace halvex
