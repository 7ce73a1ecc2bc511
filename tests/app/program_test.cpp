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

struct ModeCase {
  std::vector<std::string> args;
  const char* message;
  bool errorBox;
};

TEST(Program, EveryModeEntryFailsHonestlyUntilBuilt) {
  const ModeCase cases[] = {
      {{"-ui-demo", "-quit"}, "Modus UI-Demo ist noch nicht gebaut", false},
  };
  for (const ModeCase& c : cases) {
    const KorvelRun run(c.args);
    const std::string message = c.message;
    std::string expectedError = "Fehler: " + message + "\n";
    if (c.errorBox) expectedError += "halvex.exe: " + message + "\n";
    EXPECT_FALSE(run.result.timedOut) << c.message;
    EXPECT_EQ(run.result.exitCode, 1) << c.message;
    EXPECT_NE(run.result.standardError.find(expectedError), std::string::npos) << run.result.standardError;
    // Every mode opens its own log beside the program before it fails.
    EXPECT_NE(run.log.find("Fehler: " + message + "\n"), std::string::npos) << c.message << ": " << run.log;
  }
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
