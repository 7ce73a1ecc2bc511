/*
 * Tests loadLauncherIni, readLauncherIniValue and saveLauncherIni against launcher.ini files
 * written into a temporary folder with the kit's INI writer. Loading fills a LaunchRequest from
 * the [launcher] section only, matching section and key names whatever their case, trimming
 * values, stripping outer quotes and cutting them to kLauncherIniValueLimit characters. Saving
 * rewrites that section in a fixed key order, drops transient switches, and keeps every other line
 * as it was. A save followed by a load must give back the same request.
 */
#include "launcher/model/launcher_ini.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "launcher/model/launcher_switches.h"
#include "tests/kit/ini_file.h"
#include "tests/kit/temp_folder.h"

namespace halvex::launcher {
namespace {

// Binary mode keeps each CR LF as written, so saved text can be compared byte for byte; a missing
// file gives "".
std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Every switch with an entry: the given values, "" for the rest.
std::map<std::string, std::string> allSwitches(const std::map<std::string, std::string>& values) {
  // Every option in launcherSwitches starts as "", which is what loadLauncherIni leaves for a
  // switch the file does not set (see MissingFileReadsEmpty).
  std::map<std::string, std::string> switches;
  for (const LauncherSwitch& entry : launcherSwitches) switches[std::string(entry.option)] = "";
  // Given values override those entries; an option not in the table is simply added.
  for (const auto& [option, value] : values) switches[option] = value;
  return switches;
}

// Only [Launcher] counts, whatever the case of its name and keys; combat_bot and shot are
// transient, so they are not loaded; "yes" and "01" turn nothing on; unknown keys are ignored.
TEST(LauncherIni, LoadsAHandWrittenFile) {
  const kit::TempFolder folder;
  const std::string longRoom(1500, 'r');
  const std::string path = folder.write(
      "launcher.ini",
      kit::writeIniFile({
          kit::iniRaw("; written by hand"),
          kit::iniEntry("other", "game", "not this one"),
          kit::iniEntry("other", "mute", "1"),
          kit::iniEntry("Launcher", "GAME", " \"C:\\Spiele \"Halvex\"\\\" "),
          kit::iniEntry("Launcher", "room", longRoom),
          kit::iniEntry("Launcher", "new_game", "yes"),
          kit::iniRaw("; combat_bot=1"),
          kit::iniEntry("Launcher", "combat_bot", "1"),
          kit::iniEntry("Launcher", "shot", "hand.bmp"),
          kit::iniEntry("Launcher", "mute", "01"),
          kit::iniEntry("Launcher", "magic_modern", "1"),
          kit::iniEntry("Launcher", "scale", "3"),
          kit::iniEntry("Launcher", "hero", "anna bert"),
          kit::iniEntry("Launcher", "unknown", "ignored"),
          kit::iniEntry("Launcher", "extra", "-shot a.bmp -mute"),
      }));

  LaunchRequest request;
  // A switch not in the table survives the load, so loading overwrites the known entries without
  // clearing the map.
  request.switches["-stale"] = "kept";
  loadLauncherIni(path, request);

  LaunchRequest expected;
  // The loaded GAME value lost its outer spaces and its outer pair of quotes; the inner quotes and
  // the trailing backslash stay.
  expected.game = "C:\\Spiele \"Halvex\"\\";
  // The 1500-character room is cut to the limit.
  expected.room = longRoom.substr(0, kLauncherIniValueLimit);
  expected.newGame = false;
  expected.switches = allSwitches({{"-magic-modern", "1"}, {"-scale", "3"}, {"-hero", "anna bert"}});
  expected.switches["-stale"] = "kept";
  // "-shot a.bmp" left extra together with its value because -shot is transient; -mute stays in
  // extra.
  expected.extra = "-mute";
  // Checked field by field first, so a failure shows which field differs before the whole request
  // is compared.
  EXPECT_EQ(request.game, expected.game);
  EXPECT_EQ(request.room, expected.room);
  EXPECT_EQ(request.switches, expected.switches);
  EXPECT_EQ(request, expected);
}

// A header whose bracket was never closed once became the section, and the
// real "[launcher]" below it was passed over: no game folder chosen.
TEST(LauncherIni, ALineWithAnOpenBracketIsNoHeader) {
  // "[launcher" has no closing bracket, so it opens no section, and the game line under it belongs
  // to none.
  const kit::TempFolder folder;
  const std::string path = folder.write(
      "launcher.ini", kit::writeIniFile({kit::iniRaw("[launcher"), kit::iniRaw("game=/not/this/one"),
                                         kit::iniEntry("launcher", "game", "/spiele/halvex"),
                                         kit::iniEntry("launcher", "room", "halvex/hafen")}));
  LaunchRequest request;
  loadLauncherIni(path, request);
  EXPECT_EQ(request.game, "/spiele/halvex");
  EXPECT_EQ(request.room, "halvex/hafen");

  // Save changes the real section and keeps the damaged lines as they were.
  request.game = "/spiele/neu";
  ASSERT_TRUE(saveLauncherIni(path, request));
  const std::string saved = fileText(path);
  // rfind(..., 0) == 0 means the file starts with this text: the damaged lines come first,
  // unchanged, and the real section follows them with the new game.
  EXPECT_EQ(saved.rfind("[launcher\r\ngame=/not/this/one\r\n[launcher]\r\ngame=/spiele/neu\r\n", 0), 0u) << saved;
  EXPECT_EQ(readLauncherIniValue(path, "game"), "/spiele/neu");
}

TEST(LauncherIni, FlagsAndNewGameOnOnlyForExactlyOne) {
  // Only a value that trims to exactly "1" is on: "1 " is on, while "yes", "true", "01", "" and
  // "2" are all off.
  const std::pair<std::string, bool> cases[] = {
      {"1", true}, {"yes", false}, {"true", false}, {"01", false}, {"1 ", true}, {"", false}, {"2", false},
  };
  const kit::TempFolder folder;
  for (const auto& [value, on] : cases) {
    const std::string path = folder.write(
        "launcher.ini", kit::writeIniFile({kit::iniEntry("launcher", "new_game", value),
                                           kit::iniEntry("launcher", "mute", value)}));
    LaunchRequest request;
    loadLauncherIni(path, request);
    EXPECT_EQ(request.newGame, on) << value;
    // An on flag is stored as "1" and an off one as "".
    EXPECT_EQ(request.switches["-mute"], on ? "1" : "") << value;
  }
}

TEST(LauncherIni, MissingFileReadsEmpty) {
  const kit::TempFolder folder;
  // Every field starts off non-empty, so the test can show that a missing file resets them all.
  LaunchRequest request{.game = "g", .room = "r", .newGame = true, .extra = "x"};
  loadLauncherIni(folder.file("launcher.ini"), request);
  // A missing file gives the default request with every table switch set to "", and the
  // single-value reader gives "".
  EXPECT_EQ(request, LaunchRequest{.switches = allSwitches({})});
  EXPECT_EQ(readLauncherIniValue(folder.file("launcher.ini"), "game"), "");
}

TEST(LauncherIni, LongValuesAreCutToWholeCharacters) {
  const kit::TempFolder folder;
  std::string umlauts;
  // Each "ä" is two bytes in UTF-8, so the limit, which counts characters, keeps 2 *
  // kLauncherIniValueLimit bytes and never splits one.
  for (int i = 0; i < 1500; ++i) umlauts += "ä";
  const std::string path = folder.write(
      "launcher.ini",
      kit::writeIniFile({kit::iniEntry("launcher", "game", umlauts), kit::iniEntry("launcher", "room", "short")}));
  EXPECT_EQ(readLauncherIniValue(path, "game"), umlauts.substr(0, 2 * kLauncherIniValueLimit));
  EXPECT_EQ(readLauncherIniValue(path, "room"), "short");
}

TEST(LauncherIni, SaveKeepsTheRestAndDropsTransientKeys) {
  const kit::TempFolder folder;
  const std::string path = folder.write(
      "launcher.ini", kit::writeIniFile({kit::iniRaw("; mine"), kit::iniEntry("launcher", "game", "old"),
                                         kit::iniEntry("launcher", "shot", "hand.bmp"),
                                         kit::iniEntry("launcher", "Combat_Bot", "1"),
                                         kit::iniEntry("other", "shot", "stays")}));
  // newGame is false and room is empty, so new_game=0 and an empty room= are written; -shot is
  // transient and is not saved.
  const LaunchRequest request{.game = "/spiele/halvex",
                              .switches = {{"-mute", "1"}, {"-shot", "x.bmp"}},
                              .extra = "-quit 5 -scale 2"};
  ASSERT_TRUE(saveLauncherIni(path, request));

  // The comment before the section stays first; the section is written as game, room, new_game,
  // then the non-transient switches in table order, then extra.
  std::string expected = "; mine\r\n[launcher]\r\ngame=/spiele/halvex\r\nroom=\r\nnew_game=0\r\n";
  for (const LauncherSwitch& entry : launcherSwitches) {
    if (entry.transient) continue;
    // Only -mute has a value, "1"; every other kept switch is written with an empty value.
    expected += std::string(entry.iniKey) + "=" + (entry.option == "-mute" ? "1" : "") + "\r\n";
  }
  // "-quit 5" left extra because -quit is transient; [other] and its shot line stay as they were.
  expected += "extra=-scale 2\r\n[other]\r\nshot=stays\r\n";
  EXPECT_EQ(fileText(path), expected);
}

TEST(LauncherIni, SaveThenLoadGivesTheRequestBack) {
  std::map<std::string, std::string> values;
  for (const LauncherSwitch& entry : launcherSwitches) {
    if (entry.transient) continue;
    // These values start and end with a space and a quote, which the loader trims and strips from
    // a bare value, so the round trip shows that save writes them in a form that reads back
    // exactly. Transient switches are skipped because save drops them.
    values[std::string(entry.option)] = entry.kind == SwitchKind::Flag ? "1" : " \"" + std::string(entry.iniKey) + "\" ";
  }
  // An empty request, one with every field filled with awkward text, and one with a non-ASCII path
  // and a list value with spaces.
  const LaunchRequest requests[] = {
      {.switches = allSwitches({})},
      {.game = "C:\\Spiele \"Halvex\"\\",
       .room = "pyk/boilarea",
       .newGame = true,
       .switches = allSwitches(values),
       .extra = "-scale  2 \"a b\""},
      {.game = "/home/anna/Spiele/Größe", .room = "not a room", .switches = allSwitches({{"-hero", "a b c"}})},
  };
  const kit::TempFolder folder;
  for (const LaunchRequest& request : requests) {
    ASSERT_TRUE(saveLauncherIni(folder.file("launcher.ini"), request));
    LaunchRequest loaded;
    loadLauncherIni(folder.file("launcher.ini"), loaded);
    EXPECT_EQ(loaded, request) << request.game;
  }
}

TEST(LauncherIni, LineBreaksInAValueWriteNoKeysOfTheirOwn) {
  const kit::TempFolder folder;
  const std::string path = folder.file("launcher.ini");
  // CR LF, LF and CR each count as one line break.
  const LaunchRequest request{.room = "pyk/boilarea\r\nmute=1\n[other]\rgame=x", .switches = allSwitches({})};
  ASSERT_TRUE(saveLauncherIni(path, request));
  LaunchRequest loaded;
  loadLauncherIni(path, loaded);
  // Each break became a single space, so no text of the value reaches a line of its own.
  EXPECT_EQ(loaded.room, "pyk/boilarea mute=1 [other] game=x");
  EXPECT_EQ(loaded.switches["-mute"], "");
  const std::string text = fileText(path);
  // The file starts with its header and no later line starts with "[", so the value opened no
  // section.
  EXPECT_EQ(text.rfind("[", 0), 0u);
  EXPECT_EQ(text.find("\n["), std::string::npos) << text;
}

TEST(LauncherIni, SaveSaysWhenItCouldNotWrite) {
  const kit::TempFolder folder;
  folder.makeFolder("launcher.ini");
  // Save fails when a folder stands at the path, and the folder stays in place.
  EXPECT_FALSE(saveLauncherIni(folder.file("launcher.ini"), {}));
  EXPECT_TRUE(std::filesystem::is_directory(folder.file("launcher.ini")));
  // Save fails when the parent folder is missing; it does not create it.
  EXPECT_FALSE(saveLauncherIni(folder.file("missing/launcher.ini"), {}));
}

}  // namespace
}  // namespace halvex::launcher
