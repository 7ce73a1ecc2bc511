// Runs the built korvel program from a private copy per test.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/korvel_run.h"
#include "tests/kit/virtual_display.h"

namespace {


TEST(Program, UnknownViewerOptionIsLoggedThoughItComesBeforeTheLog) {
  const KorvelRun run({"-bogus", "-quit"});
  EXPECT_FALSE(run.result.timedOut);
  EXPECT_EQ(run.result.exitCode, 1);
  EXPECT_EQ(run.result.standardError, "Fehler: unbekannte Option -bogus\n");
  EXPECT_EQ(run.log, "Fehler: unbekannte Option -bogus\n");
}

// The names in the folder, sorted, without the files of the run's own
// standard output and error that the kit keeps in its working folder.
std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names = kit::namesInFolder(folder);
  std::erase_if(names, [](const std::string& name) { return name == ".stdout" || name == ".stderr"; });
  return names;
}

// --help and -h print the usage on standard output and end with 0, before
// anything else: no log, no box, nothing in a home folder of its own (the
// viewer once refused "--help" in a box, whose toolkit wrote its
// preferences there). Another unknown option still ends in its error.
TEST(Program, HelpPrintsTheUsageAndDoesNothingElse) {
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    std::string standardError;
  };
  const Case cases[] = {
      {{"--help"}, 0, ""},
      {{"-h"}, 0, ""},
      {{"-data", "spiel", "-game", "--help"}, 0, ""},
      {{"-bogus", "-h", "-showcase"}, 0, ""},
      {{"--version"}, 1, "Fehler: unbekannte Option --version\nhalvex.exe: unbekannte Option --version\n"},
      {{"-help"}, 1, "Fehler: unbekannte Option -help\nhalvex.exe: unbekannte Option -help\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    const kit::TempFolder folder;
    const kit::TempFolder home;
    const std::string program = kit::copyProgram(KORVEL_PROGRAM, folder.path());
    const kit::ProgramResult result =
        kit::runProgram(program, c.args, folder.path(), 300.0, {"HOME=" + home.path()},
                        {"HALVEX_BACKGROUND", "DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "XDG_CONFIG_HOME"});
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, c.exitCode);
    EXPECT_EQ(result.standardError, c.standardError);
    EXPECT_EQ(namesIn(home.path()), std::vector<std::string>{});
    if (c.exitCode != 0) continue;
    EXPECT_EQ(result.standardOutput.rfind("Aufruf: korvel ", 0), 0u) << result.standardOutput;
    for (const char* part : {"-showcase", "-data ORDNER", "-shell", "-game", "-load", "-menu", "-gamedata", "-room",
                             "--help", "docs/command-line.md"}) {
      EXPECT_NE(result.standardOutput.find(part), std::string::npos) << part;
    }
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{std::filesystem::path(program).filename()});
  }
}

TEST(Program, ErrorBoxUnlessQuietOption) {
  const KorvelRun run({"-raw"});
  EXPECT_EQ(run.result.exitCode, 1);
  EXPECT_EQ(run.result.standardError, "Fehler: Wert fehlt nach -raw\nhalvex.exe: Wert fehlt nach -raw\n");
}

TEST(Program, ErrorBoxWithADisplayThatCannotBeReached) {
  // The box cannot open; the run still ends at once with the line.
  const KorvelRun run({"-raw"}, {"DISPLAY=:4711"});
  EXPECT_FALSE(run.result.timedOut);
  EXPECT_EQ(run.result.exitCode, 1);
  EXPECT_EQ(run.result.standardError, "Fehler: Wert fehlt nach -raw\nhalvex.exe: Wert fehlt nach -raw\n");
}

TEST(Program, BackgroundRunsWriteTheErrorBoxLineOnly) {
  // "-shot" makes a background run: no box, but the box's line is written.
  const KorvelRun run({"-bogus", "-shot", "x.bmp"}, {"DISPLAY=:4711"});
  EXPECT_FALSE(run.result.timedOut);
  EXPECT_EQ(run.result.exitCode, 1);
  EXPECT_EQ(run.result.standardError, "Fehler: unbekannte Option -bogus\nhalvex.exe: unbekannte Option -bogus\n");
}

// On a display, a run that fails before its window opens (the game's
// options as the launcher once passed them) shows its error in a box
// captioned "halvex.exe" and waits for it, besides the line on standard
// error and in the log. The quiet options, the showcase and background runs
// end at once without one.
TEST(Program, AnErrorBeforeTheWindowShowsTheBoxOnADisplay) {
  kit::VirtualDisplay screen({"/usr/bin/xdotool"});
  if (!screen.skipReason.empty()) GTEST_SKIP() << screen.skipReason;
  const std::string program = kit::copyProgram(KORVEL_PROGRAM, screen.folder.path());
  const std::vector<std::string> env = {
      "DISPLAY=" + screen.display,
      std::string("LSAN_OPTIONS=print_suppressions=0:suppressions=") + KORVEL_X11_LEAKS};
  const std::vector<std::string> removed = {"HALVEX_BACKGROUND", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
  const std::string tools = screen.folder.makeFolder("xdotool");  // its output files apart from korvel's
  const auto xdotool = [&](const std::vector<std::string>& args) {
    return kit::runProgram("/usr/bin/xdotool", args, tools, 30.0, {"DISPLAY=" + screen.display});
  };
  const std::string error = "unbekannte Option für das Spiel: -showcase-hold";

  kit::RunningProgram run = kit::startProgram(program, {"-shell", "-showcase-hold"}, screen.folder.path(), env, removed);
  std::string box;
  ASSERT_TRUE(kit::waitUntil(
      [&] {
        box = xdotool({"search", "--name", "^halvex\\.exe$"}).standardOutput;
        return !box.empty() || !run.running();
      },
      120.0));
  ASSERT_FALSE(box.empty()) << "no box";
  box = box.substr(0, box.find('\n'));
  EXPECT_TRUE(run.running());  // the box waits for its answer
  EXPECT_EQ(xdotool({"key", "--window", box, "Return"}).exitCode, 0);
  const kit::ProgramResult answered = run.finish(120.0);
  EXPECT_EQ(answered.exitCode, 1);
  EXPECT_EQ(answered.standardError, "Fehler: " + error + "\nhalvex.exe: " + error + "\n");
  EXPECT_EQ(kit::readText(screen.folder.file("halvex.log")), "Fehler: " + error + "\n");

  const std::vector<std::string> quiet[] = {{"-shell", "-showcase-hold", "-quit", "5"},
                                            {"-shell", "-showcase-hold", "-background"},
                                            {"-showcase", "-bogus"}};
  for (const std::vector<std::string>& args : quiet) {
    const kit::ProgramResult result = kit::runProgram(program, args, screen.folder.path(), 120.0, env, removed);
    EXPECT_FALSE(result.timedOut) << args.back();
    EXPECT_EQ(result.exitCode, 1) << args.back();
  }
}

// A mode that cannot start (the UI demo in a folder without the game)
// says why on standard error and in its own log beside the program; "-quit"
// keeps the error box away.
TEST(Program, AModeThatCannotStartSaysWhyInItsLog) {
  const KorvelRun run({"-ui-demo", "-quit", "1"});
  const std::string message = "Datei nicht lesbar: " + run.folder.path() + "/fixed.pal";
  EXPECT_FALSE(run.result.timedOut);
  EXPECT_EQ(run.result.exitCode, 1);
  EXPECT_NE(run.result.standardError.find("Fehler: " + message + "\n"), std::string::npos) << run.result.standardError;
  EXPECT_EQ(run.result.standardError.find("halvex.exe: "), std::string::npos) << run.result.standardError;
  EXPECT_EQ(run.log, "Fehler: " + message + "\n");
}

// Without arguments korvel goes through the films and menus of the game in
// its own folder, which needs a window: without a display it says so.
TEST(Program, ARunThroughTheMenusNeedsADisplay) {
  const KorvelRun run({});
  EXPECT_FALSE(run.result.timedOut);
  EXPECT_EQ(run.result.exitCode, 1);
  EXPECT_NE(run.result.standardError.find("Fehler: Fenster ließ sich nicht anlegen\n"
                                          "halvex.exe: Fenster ließ sich nicht anlegen\n"),
            std::string::npos)
      << run.result.standardError;
  const std::string folder = run.folder.path();
  EXPECT_EQ(run.log, "halvex.exe Ablauf, Daten " + folder + ", Spielstände " + folder + "/saves, Einstellungen " +
                         folder + "/halvex.ini\nEinstellungen: " + folder +
                         "/halvex.ini gibt es noch nicht, es gelten die Standardwerte\n"
                         "Fenster: keine Anzeige (DISPLAY und WAYLAND_DISPLAY sind nicht gesetzt)\n"
                         "Fehler: Fenster ließ sich nicht anlegen\n");
}

TEST(Program, ViewerLogsItsDataFolder) {
  const KorvelRun run({"-data", "/spiele/halvex", "-quit", "0"});
  EXPECT_EQ(run.log,
            "halvex.exe, Daten: /spiele/halvex\n"
            "Fehler: Datei nicht lesbar: /spiele/halvex/halvex/levels/menu.raw\n");
}

TEST(Program, ViewerDefaultsToTheProgramFolder) {
  const KorvelRun run({"-scale", "2", "-quit", "0"});
  EXPECT_EQ(run.log.rfind("halvex.exe, Daten: " + run.folder.path() + "\n", 0), 0u) << run.log;
}

}  // namespace
