/*
 * Checks that chooseMode, isBackgroundCommandLine and showsErrorBox agree with a table of command
 * lines, each given behind a program path. A second test shows that element 0 is skipped as the
 * program path even when it looks like an option.
 */
#include "engine/app/dispatch.h"

#include <gtest/gtest.h>

namespace halvex {
namespace {

// Maps each mode to a name so that a failing EXPECT_STREQ prints readable modes; "?" covers a
// value outside the listed cases.
const char* modeName(EngineMode mode) {
  switch (mode) {
    case EngineMode::Showcase: return "Showcase";
    case EngineMode::Game: return "Spiel";
    case EngineMode::UiDemo: return "UI-Demo";
    case EngineMode::GameData: return "Spieldaten";
    case EngineMode::Viewer: return "Betrachter";
  }
  return "?";
}

struct Case {
  std::vector<std::string> args;  // without the program path
  EngineMode mode;
  bool background;
  bool errorBox;
};

TEST(Dispatch, ModeBackgroundAndErrorBox) {
  using M = EngineMode;
  // An option's argument is consumed before option matching, so "-room" after "-data" is a folder.
  // Options match only exactly: "-Showcase" or "-showcase=1" fall to Viewer, as does an unknown
  // option.
  const Case cases[] = {
      {{}, M::Game, false, true},
      {{"-data", "/g", "-skipintro"}, M::Game, false, true},
      {{"-skipintro", "-playintro"}, M::Game, false, true},
      {{"-data", "/g", "-room", "a/b"}, M::Viewer, false, true},
      {{"-data", "-room"}, M::Game, false, true},  // "-room" is -data's folder here
      {{"-showcase", "-game"}, M::Showcase, false, false},
      {{"-game", "-menu"}, M::Game, false, true},
      {{"-room", "a/b", "-load", "3"}, M::Game, false, true},
      {{"-menu", "-gamedata"}, M::UiDemo, false, true},
      {{"-font"}, M::UiDemo, false, true},
      {{"-map", "-quit"}, M::UiDemo, true, false},
      {{"-gamedata"}, M::GameData, false, true},
      {{"-gamedata", "-headless"}, M::GameData, true, false},
      {{"-raw", "x.raw", "-shot-at", "2"}, M::Viewer, false, true},
      {{"-raw", "x.raw", "-shot", "a.bmp"}, M::Viewer, true, true},
      {{"-shell", "-shot-tick", "5"}, M::Game, false, true},
      {{"-shell", "-quit-tick", "5"}, M::Game, true, false},
      {{"-game", "-input", "seq.txt"}, M::Game, true, true},
      {{"-bogus", "-background"}, M::Viewer, true, true},
      {{"-bogus", "-quit"}, M::Viewer, true, false},
      {{"-Showcase"}, M::Viewer, false, true},  // case matters
      {{"-showcase=1"}, M::Viewer, false, true},
  };
  for (const Case& c : cases) {
    // Element 0 is the program path, which the dispatch functions never read as an option.
    krv::platform::ArgList args{"/opt/korvel/korvel"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    std::string line;
    // Joins the case's arguments into one string so that each failure names its command line.
    for (const std::string& a : c.args) line += a + " ";
    EXPECT_STREQ(modeName(chooseMode(args)), modeName(c.mode)) << line;
    EXPECT_EQ(isBackgroundCommandLine(args), c.background) << line;
    EXPECT_EQ(showsErrorBox(args), c.errorBox) << line;
  }
}

TEST(Dispatch, ProgramPathIsNeverTested) {
  // The lone "-showcase" sits where the program path goes, so the line counts as empty and gives
  // Game, the same as the table's first case.
  const krv::platform::ArgList args{"-showcase"};
  EXPECT_EQ(chooseMode(args), EngineMode::Game);
  EXPECT_FALSE(isBackgroundCommandLine({"-quit"}));
  EXPECT_TRUE(showsErrorBox({"-quit"}));
}

}  // namespace
}  // namespace halvex
