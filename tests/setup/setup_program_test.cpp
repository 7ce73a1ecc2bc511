// The real korvel-setup with the real engine inside: a silent install into
// a home of its own, the installed engine showing the kit game's menu
// picture, and a silent uninstall that leaves only the user's files (the
// engine's own log goes with it).

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/kit/bmp_file.h"
#include "tests/kit/program_run.h"
#include "tests/setup/setup_home.h"

namespace {

// The three runs share one SetupHome, so each depends on what the one before left: the install
// puts the engine in place for the picture run, and the uninstall is checked against what both
// runs wrote.
TEST(SetupProgram, InstallsAWorkingEngineAndRemovesItAgain) {
  SetupHome at;
  // The install gets twice the time limit of the two later runs.
  const kit::ProgramResult installed = kit::runProgram(
      KORVEL_SETUP_PROGRAM, {"--silent", "--game", at.game, "--force", "--desktop"}, at.root.path(), 600.0,
      at.environment(), SetupHome::removed());
  ASSERT_EQ(installed.exitCode, 0) << installed.standardError;
  EXPECT_TRUE(pathExists(at.home + "/Desktop/korvel.desktop"));

  // This run removes HALVEX_BACKGROUND and the three display variables rather than the list from
  // SetupHome::removed().
  const kit::ProgramResult shot =
      kit::runProgram(at.installed("korvel"), {"-data", at.game, "-raw", "levels/menu.raw", "-shot", "m.bmp",
                                               "-quit", "0.5"},
                      at.root.path(), 300.0, at.environment(),
                      {"HALVEX_BACKGROUND", "DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
  ASSERT_EQ(shot.exitCode, 0) << shot.standardError;
  const std::string picture = kit::readText(at.root.file("m.bmp"));
  // An empty picture means no shot was written; the failure message then shows the engine's
  // halvex.log from the install folder.
  ASSERT_FALSE(picture.empty()) << kit::readText(at.installed("halvex.log"));
  const kit::BmpPicture menu = kit::readBmp({picture.begin(), picture.end()});
  EXPECT_EQ(menu.width, 640);
  EXPECT_EQ(menu.height, 480);

  // The save is written after the install and below the install's data folder, so the uninstall
  // must pick it out from the files it removes.
  at.root.write("home/.local/share/korvel/saves/slot01.sav", std::string("save"));
  const kit::ProgramResult removed = kit::runProgram(KORVEL_SETUP_PROGRAM, {"--silent", "--uninstall"},
                                                     at.root.path(), 300.0, at.environment(), SetupHome::removed());
  ASSERT_EQ(removed.exitCode, 0) << removed.standardError;
  std::vector<std::string> left;
  // Each path is cut to its part after at.home, so "/Desktop" stands for at.home + "/Desktop";
  // sorting makes the comparison independent of the iterator's order.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(at.home)) {
    left.push_back(entry.path().string().substr(at.home.size()));
  }
  std::sort(left.begin(), left.end());
  // Only folders and the user's files stay: launcher.ini and the save remain, while halvex.log and
  // every program file are gone.
  EXPECT_EQ(left, (std::vector<std::string>{"/.local", "/.local/share", "/.local/share/applications",
                                            "/.local/share/korvel",
                                            "/.local/share/korvel/launcher.ini", "/.local/share/korvel/saves",
                                            "/.local/share/korvel/saves/slot01.sav", "/Desktop"}));

  // The log holds both setup runs in order, five messages from the install and then four from the
  // uninstall.
  const std::vector<std::string> log = at.logMessages();
  const std::vector<std::string> expected = {"korvel-setup 0.6.0 gestartet",
                                             "Prüfung " + at.game + ": Halvex found, but this version is unknown.",
                                             "Installieren nach " + at.data("korvel") + ", Spiel " + at.game,
                                             "installiert, Verknüpfung: ",
                                             "Ende, Code 0",
                                             "korvel-setup 0.6.0 gestartet",
                                             "Deinstallieren aus " + at.data("korvel"),
                                             "deinstalliert",
                                             "Ende, Code 0"};
  ASSERT_EQ(log.size(), expected.size()) << ::testing::PrintToString(log);
  // rfind(expected, 0) == 0 checks only that each message starts with the expected text, so
  // "installiert, Verknüpfung: " matches whatever shortcut path follows it.
  for (std::size_t i = 0; i < log.size(); ++i) EXPECT_EQ(log[i].rfind(expected[i], 0), 0u) << log[i];
}

}  // namespace
