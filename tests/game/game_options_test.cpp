/*
 * Checks parseGameOptions against tables of command lines. Each accepted line is compared with a
 * GameOptions built from the defaults plus the few fields that line should change. Each rejected
 * line must throw a runtime_error with exactly the given message. Both tables go through parse,
 * which puts a program name first.
 */
#include "engine/game/game_options.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>

#include "common/files.h"
#include "tests/kit/messages.h"

namespace halvex::game {
namespace {

// The inserted first word takes the program name's place, so the options under test begin at the
// second word.
GameOptions parse(std::vector<std::string> args) {
  args.insert(args.begin(), "korvel");
  return parseGameOptions(args);
}

// Every field at its default, the folders filled in beside the program.
GameOptions defaults() {
  GameOptions o;
  o.dataDir = exeDirectory();
  // The saves folder and settings file are derived from exeDirectory, so a case that leaves them
  // alone compares equal only if parsing derives them the same way.
  o.savesDir = exeDirectory() + "/saves";
  o.iniPath = exeDirectory() + "/halvex.ini";
  return o;
}

TEST(GameOptions, ArgumentsGiveTheseFields) {
  // The expected value for "-shot-tick 99999999999999999999999": a number too large for int64 is
  // taken as the maximum rather than rejected.
  constexpr std::int64_t kTickMax = std::numeric_limits<std::int64_t>::max();
  struct Case {
    std::vector<std::string> args;
    std::function<void(GameOptions&)> change;  // applied to the defaults
  };
  // Cases with an empty change show accepted words that set nothing here: "-shell", "-background",
  // and speeds 0, 1 and -3, which keep the default. In the orbs cases, ",x,4" gives {0, 0, 4}: an
  // empty or non-numeric piece counts as 0, but a trailing empty piece, as in "3,", is dropped.
  // Repeated "-orbs" append, so "1" then "all" gives {1, 0..7}.
  const std::vector<Case> cases = {
      {{}, [](GameOptions&) {}},
      {{"-shell", "-background"}, [](GameOptions&) {}},
      {{"-game", "tessival/dockside"}, [](GameOptions& o) { o.direct = true; o.start.room = "tessival/dockside"; }},
      {{"-game", "-mute"}, [](GameOptions& o) { o.direct = true; o.mute = true; }},
      {{"-game"}, [](GameOptions& o) { o.direct = true; }},
      {{"-load", "a.sav"}, [](GameOptions& o) { o.direct = true; o.start.loadFile = "a.sav"; }},
      {{"-speed", "0"}, [](GameOptions&) {}},
      {{"-speed", "1"}, [](GameOptions&) {}},
      {{"-speed", "-3"}, [](GameOptions&) {}},
      {{"-speed", "2"}, [](GameOptions& o) { o.speed = 2; }},
      {{"-orbs", "all"}, [](GameOptions& o) { o.start.orbs = {0, 1, 2, 3, 4, 5, 6, 7}; }},
      {{"-orbs", "2,5"}, [](GameOptions& o) { o.start.orbs = {2, 5}; }},
      {{"-orbs", "3,"}, [](GameOptions& o) { o.start.orbs = {3}; }},
      {{"-orbs", ",x,4"}, [](GameOptions& o) { o.start.orbs = {0, 0, 4}; }},
      {{"-orbs", "1", "-orbs", "all"}, [](GameOptions& o) { o.start.orbs = {1, 0, 1, 2, 3, 4, 5, 6, 7}; }},
      {{"-item", "sword", "-gold", "50", "-item", "sword", "-equip", "bow", "-drop", "-x"},
       [](GameOptions& o) {
         // The item words are kept verbatim and in order, repeats included; "-x" after "-drop" is
         // taken as its value, not as an option.
         o.start.itemOptions = {"-item", "sword", "-gold", "50", "-item", "sword", "-equip", "bow", "-drop", "-x"};
       }},
      {{"-hero", "hmira", "-enemy", "fraeuber", "-hero", "hvemur"},
       [](GameOptions& o) { o.start.heroes = {"hmira", "hvemur"}; o.start.enemies = {"fraeuber"}; }},
      {{"-arrive", "3", "-state", "-2", "-orb-level", "4x"},
       [](GameOptions& o) { o.start.arrive = 3; o.start.roomState = -2; o.start.orbLevel = 4; }},
      // A later value replaces an earlier one; given empty, a folder or
      // file keeps its default.
      {{"-data", "/a", "-data", "/b", "-saves", "", "-controls", "modern"},
       [](GameOptions& o) { o.dataDir = "/b"; o.controls = "modern"; }},
      {{"-ini", "x.ini"}, [](GameOptions& o) { o.iniPath = "x.ini"; o.iniGiven = true; }},
      {{"-ini", ""}, [](GameOptions& o) { o.iniGiven = true; }},
      // A value is taken whatever it looks like.
      {{"-input", "-key,a"}, [](GameOptions& o) { o.input = "-key,a"; }},
      {{"-scale", "3x", "-quit", "1.5s", "-shot-at", "bald"},
       [](GameOptions& o) { o.scale = 3; o.quitSeconds = 1.5; o.shotAt = 0.0; }},
      {{"-snapshot", "s.sav"}, [](GameOptions& o) { o.snapshotPath = "s.sav"; }},
      {{"-snapshot-tick", "10", "-snapshot", "s.sav", "-snapshot-dir", "snaps"},
       [](GameOptions& o) { o.snapshotTick = 10; o.snapshotPath = "s.sav"; o.snapshotDir = "snaps"; }},
      {{"-shot", "a.bmp", "-shot-tick", "99999999999999999999999", "-quit-tick", "jetzt"},
       [](GameOptions& o) { o.shotPath = "a.bmp"; o.shotTick = kTickMax; o.quitTick = 0; }},
      {{"-shot-tick", "-1", "-quit-tick", "900", "-headless"},
       [](GameOptions& o) { o.shotTick = -1; o.quitTick = 900; o.headless = true; }},
      {{"-skipintro", "-playintro", "-autopilot", "-combat-bot", "-magic-modern"},
       [](GameOptions& o) { o.skipIntro = o.playIntro = o.autopilot = o.combatBot = o.magicModern = true; }},
      {{"-no-intro"}, [](GameOptions& o) { o.skipIntro = true; }},
  };
  for (const Case& c : cases) {
    // Starting from defaults() means a case lists only the fields it changes, and every other
    // field must stay at its default.
    GameOptions expected = defaults();
    c.change(expected);
    std::string line;
    // The joined words name the failing command line in the test output.
    for (const std::string& arg : c.args) line += " " + arg;
    EXPECT_EQ(parse(c.args), expected) << line;
  }
}

TEST(GameOptions, Errors) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"-data"}, "Wert fehlt nach -data"},
      {{"-mute", "-hero"}, "Wert fehlt nach -hero"},
      {{"-Mute"}, "unbekannte Option für das Spiel: -Mute"},
      {{"tessival/dockside"}, "unbekannte Option für das Spiel: tessival/dockside"},
      {{"-mute", "ja"}, "unbekannte Option für das Spiel: ja"},
      {{"-snapshot-tick", "10"}, "-snapshot-tick braucht -snapshot datei.sav"},
      {{"-shot-tick", "0"}, "-shot-tick braucht -shot datei.bmp"},
      {{"-shot-tick", "0", "-snapshot-tick", "0"}, "-snapshot-tick braucht -snapshot datei.sav"},
  };
  for (const auto& [args, message] : cases) {
    // messageOf returns the thrown error's text. The last case shows that when both tick options
    // lack their files, the snapshot complaint is the one reported.
    EXPECT_EQ(kit::messageOf<std::runtime_error>([&] { parse(args); }), message) << message;
  }
}

}  // namespace
}  // namespace halvex::game
