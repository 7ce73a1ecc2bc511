// Runs the built korvel program from a private copy per test.

#include <gtest/gtest.h>


#include "tests/app/korvel_run.h"

namespace {


TEST(Program, UnknownViewerOptionFailsBeforeTheLog) {
  const KorvelRun run({"-bogus", "-quit"});
  EXPECT_FALSE(run.result.timedOut);
  EXPECT_EQ(run.result.exitCode, 1);
  EXPECT_EQ(run.result.standardError, "Fehler: unbekannte Option -bogus\n");
  EXPECT_EQ(run.log, "");  // the option error comes before the log is opened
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
                         folder + "/halvex.ini\n"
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
