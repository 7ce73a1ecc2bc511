/*
 * Tests the pure functions that turn a LaunchRequest into the engine's argument text. They check
 * the room-name rule, the order of the words, when the launcher's settings file and window factor
 * go along, and which factor fits a screen.
 */
#include "launcher/model/engine_command_line.h"

#include <gtest/gtest.h>

namespace halvex::launcher {
namespace {

// A room passes only as two non-empty parts around one slash, built from ASCII letters, digits and
// '_'. A space, backslash, hyphen, non-ASCII letter or second slash rejects it.
TEST(EngineCommandLine, AreaRoomNames) {
  const std::pair<std::string, bool> cases[] = {
      {"pyk/boilarea", true}, {"A_1/b2", true},      {"boilarea", false},     {"pyk/", false},
      {"/boilarea", false},   {"/", false},          {"", false},             {"a/b/c", false},
      {"pyk/boil area", false}, {"pyk\\boilarea", false}, {"pyk/boil-area", false}, {"pyk/größe", false},
  };
  for (const auto& [room, expected] : cases) EXPECT_EQ(isAreaRoomName(room), expected) << room;
}

TEST(EngineCommandLine, BuildsTheEngineArguments) {
  struct Case {
    const char* what;
    LaunchRequest request;
    std::string expected;
  };
  // The order is a mode word first (-shell, -game with the room if it is valid, or -showcase),
  // then -data with the folder always quoted, then switches in the table's order, then the extra
  // text verbatim. A switch valued "1" goes as a bare flag. "0" or an empty value drops it, and
  // any other value follows it. A list switch is split on any whitespace, \t\r\n included, with
  // the option repeated before each word.
  const Case cases[] = {
      {"nothing chosen", {}, "-shell"},
      {"new game", {.newGame = true}, "-game"},
      {"the room wins over the new game", {.room = "pyk/boilarea", .newGame = true}, "-game pyk/boilarea"},
      {"a room without area", {.room = "boilarea"}, "-shell"},
      {"a room without area, new game", {.room = "boilarea", .newGame = true}, "-game"},
      {"the folder is always quoted", {.game = "/spiele/halvex"}, "-shell -data \"/spiele/halvex\""},
      {"a trailing backslash is doubled",
       {.game = "C:\\Spiele \"x\"\\"},
       "-shell -data \"C:\\Spiele \\\"x\\\"\\\\\""},
      {"switches in table order, not in the map's",
       {.switches = {{"-gold", "100"}, {"-mute", "1"}, {"-magic-modern", "1"}, {"-combat-bot", "0"},
                     {"-scale", ""}, {"-controls", "modern"}}},
       "-shell -mute -controls modern -gold 100 -magic-modern"},
      {"values quoted where needed",
       {.switches = {{"-saves", "my saves"}, {"-ini", "C:\\a.ini"}, {"-controls", "modern"}}},
       "-shell -controls modern -saves \"my saves\" -ini \"C:\\a.ini\""},
      {"a list passes its option before each word",
       {.switches = {{"-hero", "  anna\tbert\r\ncarl "}, {"-enemy", "orc:1,2"}}},
       "-shell -hero anna -hero bert -hero carl -enemy orc:1,2"},
      {"the extra text goes last, as typed",
       {.room = "pyk/boilarea", .switches = {{"-mute", "1"}}, .extra = "-shot  \"a b.bmp\" -quit 3"},
       "-game pyk/boilarea -mute -shot  \"a b.bmp\" -quit 3"},
      {"showcase keeps only -mute and its own options",
       {.game = "g",
        .room = "pyk/boilarea",
        .newGame = true,
        .switches = {{"-showcase", "1"}, {"-mute", "1"}, {"-showcase-speed", "4"}, {"-gold", "100"},
                     {"-showcase-hold", "1"}, {"-headless", "1"}},
        .extra = "-quit 3"},
       "-showcase -data \"g\" -mute -showcase-hold -showcase-speed 4"},
      {"showcase only when exactly 1", {.switches = {{"-showcase", "yes"}, {"-gold", "5"}}}, "-shell -gold 5"},
      {"the showcase's own options only with the showcase",
       {.switches = {{"-showcase-hold", "1"}, {"-showcase-sound", "1"}, {"-showcase-speed", "4"},
                     {"-showcase-window", "0,0,640,480"}, {"-mute", "1"}}},
       "-shell -mute"},
  };
  // An empty settings path means no -ini is added.
  for (const Case& c : cases) EXPECT_EQ(buildEngineCommandLine(c.request, ""), c.expected) << c.what;
}

// A direct run reads only the settings file it is given: the launcher names
// its own halvex.ini there, unless the Developer page names another.
TEST(EngineCommandLine, ADirectRunIsGivenTheSettingsFile) {
  struct Case {
    const char* what;
    LaunchRequest request;
    std::string expected;
  };
  // The path holds a space and quotes, so the expected -ini value shows them escaped inside the
  // quotes.
  const std::string ini = "/home/anna/korvel \"neu\"/halvex.ini";
  // Only a direct run (new game, valid room or -load) gets the launcher's -ini, placed after -data
  // and before the switches. A Developer -ini replaces it and is quoted only if needed.
  const Case cases[] = {
      {"new game", {.newGame = true}, "-game -ini \"/home/anna/korvel \\\"neu\\\"/halvex.ini\""},
      {"a start room, after the folder",
       {.game = "/spiele", .room = "pyk/boilarea", .switches = {{"-mute", "1"}}},
       "-game pyk/boilarea -data \"/spiele\" -ini \"/home/anna/korvel \\\"neu\\\"/halvex.ini\" -mute"},
      {"a snapshot loaded", {.switches = {{"-load", "a.sav"}}},
       "-shell -ini \"/home/anna/korvel \\\"neu\\\"/halvex.ini\" -load a.sav"},
      {"the Developer page's file wins", {.newGame = true, .switches = {{"-ini", "my.ini"}}}, "-game -ini my.ini"},
      {"through the menus the engine finds it itself", {}, "-shell"},
      {"the showcase reads none", {.newGame = true, .switches = {{"-showcase", "1"}}}, "-showcase"},
  };
  for (const Case& c : cases) EXPECT_EQ(buildEngineCommandLine(c.request, ini), c.expected) << c.what;
  EXPECT_EQ(buildEngineCommandLine({.newGame = true}, ""), "-game");
}

// A direct run opens at 1× unless told otherwise: the window size of the
// Graphics page goes with the settings file as -scale.
TEST(EngineCommandLine, ADirectRunIsGivenTheWindowSize) {
  struct Case {
    const char* what;
    LaunchRequest request;
    int factor;
    std::string expected;
  };
  // The third argument is the page's factor. It follows the launcher's -ini, and 1 is left out.
  // With a Developer -ini, the page's factor still goes, as "-scale 3" ahead of that -ini. A
  // Developer -scale replaces the page's factor at the Developer switch's place.
  const Case cases[] = {
      {"a start room", {.room = "pyk/boilarea"}, 3, "-game pyk/boilarea -ini \"a.ini\" -scale 3"},
      {"a new game", {.newGame = true}, 2, "-game -ini \"a.ini\" -scale 2"},
      {"a snapshot loaded", {.switches = {{"-load", "a.sav"}}}, 4, "-shell -ini \"a.ini\" -scale 4 -load a.sav"},
      {"1× is what a direct run opens at", {.newGame = true}, 1, "-game -ini \"a.ini\""},
      {"the Developer page's factor wins", {.newGame = true, .switches = {{"-scale", "5"}}}, 3,
       "-game -ini \"a.ini\" -scale 5"},
      {"another settings file brings none: the page's size still goes",
       {.newGame = true, .switches = {{"-ini", "b.ini"}}}, 3, "-game -scale 3 -ini b.ini"},
      {"another settings file and the Developer page's factor",
       {.newGame = true, .switches = {{"-ini", "b.ini"}, {"-scale", "5"}}}, 3, "-game -scale 5 -ini b.ini"},
      {"through the menus the engine reads it", {}, 3, "-shell"},
      {"the showcase has its own windows", {.switches = {{"-showcase", "1"}}}, 3, "-showcase"},
  };
  for (const Case& c : cases) EXPECT_EQ(buildEngineCommandLine(c.request, "a.ini", c.factor), c.expected) << c.what;
}

TEST(EngineCommandLine, TheWindowFactorOfADirectRun) {
  // 1920×1080 gives 2, 1920×1440 gives 3, a width of 1279 stays at 1, a zero screen still gives 1,
  // and a huge one is capped at 8.
  EXPECT_EQ(fittingWindowFactor(1920, 1080), 2);
  EXPECT_EQ(fittingWindowFactor(1920, 1440), 3);
  EXPECT_EQ(fittingWindowFactor(1279, 1440), 1);
  EXPECT_EQ(fittingWindowFactor(0, 0), 1);
  EXPECT_EQ(fittingWindowFactor(100000, 100000), 8);
  struct Case {
    int windowFactor;
    bool unread;
    int expected;
  };
  // A positive windowFactor is used as it stands, and 0 falls back to the model's
  // fittingWindowFactor (5 here). Unread settings give 0 whatever the factor is, so nothing is
  // taken from a file that was never read.
  const Case cases[] = {{3, false, 3}, {0, false, 5}, {1, false, 1}, {3, true, 0}};
  for (const Case& c : cases) {
    LauncherModel model = launcherModelIn("x");
    model.fittingWindowFactor = 5;
    model.settings.windowFactor = c.windowFactor;
    model.settingsUnread = c.unread;
    EXPECT_EQ(directRunWindowFactor(model), c.expected) << c.windowFactor << " " << c.unread;
  }
}

}  // namespace
}  // namespace halvex::launcher
