/*
 * Runs startEngine and saveLauncherFiles for real, with a fake engine in a launcher folder whose
 * name is not ASCII. With no display, every message goes to standard error, which play captures
 * and returns. startedWith then reads what the fake engine recorded: its arguments, its working
 * folder and whether descriptor 200 reached it. Each test writes the engine and any ini files
 * first, then calls play. play passes the save step to startEngine as a callback, so refusals can
 * be checked for what was saved.
 */
#include "launcher/model/engine_start.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/settings_file.h"
#include "launcher/model/launcher_ini.h"
#include "launcher/model/launcher_save.h"
#include "launcher/view/launcher_message.h"
#include "tests/kit/fake_engine.h"
#include "tests/kit/game_folder.h"
#include "tests/kit/ini_file.h"
#include "tests/kit/scoped_env.h"
#include "tests/kit/temp_folder.h"
#include "tests/kit/unreadable_folder.h"

namespace halvex::launcher {
namespace {

using Words = std::vector<std::string>;

// A launcher folder whose name is not ASCII, with message boxes going to
// standard error only.
class EngineStart : public ::testing::Test {
 protected:
  void SetUp() override {
    env_.unset("DISPLAY").unset("WAYLAND_DISPLAY");
    folder_ = temp_.makeFolder("Spiele/Größe");
    // The model's settingsPath and launcherIniPath lie in this folder, and later checks read the
    // files there.
    state_ = launcherModelIn(folder_);
  }

  // Play with the real save step; what the message boxes said.
  std::string play(bool expectStarted) {
    ::testing::internal::CaptureStderr();
    const ShowMessage show = launcherMessages(view_);
    // The same ShowMessage serves both the save step and startEngine, so their messages arrive in
    // one captured stream.
    EXPECT_EQ(startEngine(state_, [&] { saveLauncherFiles(state_, show); }, show), expectStarted);
    return ::testing::internal::GetCapturedStderr();
  }

  Words startedWith() {
    // Waits for the record the fake engine leaves. An empty result means nothing started, and the
    // list comes back empty so the comparison fails too.
    const auto run = kit::waitForFakeEngine(folder_);
    if (!run) {
      ADD_FAILURE() << "the engine did not start";
      return {};
    }
    // Canonical, so that the engine's working folder compares equal even if the temporary path
    // runs through a link.
    EXPECT_EQ(run->currentFolder, std::filesystem::canonical(folder_).string());
    // Descriptor 200 is opened in the first test without close-on-exec, so it reaches the engine
    // only if the launcher hands it on.
    EXPECT_FALSE(run->descriptor200Open);
    return run->arguments;
  }

  kit::ScopedEnv env_;
  kit::TempFolder temp_;
  // A game folder of the kit below the test's folder, for Play to accept.
  std::string gameFolder(const std::string& relative) {
    // Writes the kit's minimal game files at that place and returns the folder, so Play's
    // game-folder check passes.
    return kit::writeMinimalGameFolder(temp_.file(relative)).folder;
  }

  std::string folder_;
  LauncherModel state_;
  LauncherView view_;  // no window: the boxes are the platform's own
};

TEST_F(EngineStart, EngineGetsTheRequestAsArgumentsWithoutAShell) {
  kit::writeFakeEngine(folder_);
  // Inherited by nothing but what the launcher hands on by hand.
  const int open = ::open("/dev/null", O_RDONLY);
  // Puts an open descriptor at the fixed number 200, which startedWith then checks on the engine
  // side.
  ASSERT_EQ(::dup2(open, 200), 200);
  ::close(open);

  struct Case {
    LaunchRequest request;
    Words arguments;
  };
  // A folder written with a backslash at its end is the folder itself.
  const std::string odd = gameFolder("Spiele \"neu\"/Halvex") + "\\";
  const std::string game = gameFolder("g");
  // A relative one counts from the launcher's folder, whatever folder the
  // launcher was started from, and korvel gets it whole.
  gameFolder("Spiele/Größe/mygame");
  const Case cases[] = {
      {{}, {"-shell"}},
      {{.room = "pyk/boilarea", .newGame = true}, {"-game", "pyk/boilarea", "-ini", state_.settingsPath}},
      {{.game = odd,
        .switches = {{"-saves", "my saves\\"}, {"-hero", "anna\nbert"}, {"-mute", "1"}, {"-headless", ""}},
        .extra = "-shot \"a b.bmp\" $(touch pwned) ; `x` && -quit 3 \"\""},
       {"-shell", "-data", odd, "-mute", "-saves", "my saves\\", "-hero", "anna", "-hero", "bert", "-shot", "a b.bmp",
        "$(touch", "pwned)", ";", "`x`", "&&", "-quit", "3", ""}},
      {{.game = game,
        .switches = {{"-showcase", "1"}, {"-showcase-speed", "4"}, {"-mute", "1"}, {"-gold", "100"}},
        .extra = "-quit 3"},
       {"-showcase", "-data", game, "-mute", "-showcase-speed", "4"}},
      {{.game = "mygame"}, {"-shell", "-data", folder_ + "/mygame"}},
      {{.game = "../../g"}, {"-shell", "-data", folder_ + "/../../g"}},
  };
  for (const Case& c : cases) {
    state_.request = c.request;
    EXPECT_EQ(play(true), "");
    EXPECT_EQ(startedWith(), c.arguments);
  }
  ::close(200);
  EXPECT_FALSE(std::filesystem::exists(folder_ + "/pwned"));
}

TEST_F(EngineStart, KitLauncherIniStartsTheEngine) {
  kit::writeFakeEngine(folder_);
  const std::string game = gameFolder("Program Files/Halvex \"Gold\" Edition") + "\\";
  // fenster_faktor=3 in halvex.ini becomes the -scale 3 of the direct run. The extra "-scale 2"
  // still follows at the end.
  temp_.write("Spiele/Größe/halvex.ini", kit::writeIniFile({kit::iniEntry("anzeige", "fenster_faktor", "3")}));
  temp_.write("Spiele/Größe/launcher.ini",
              kit::writeIniFile({
                  kit::iniEntry("launcher", "game", "\"" + game + "\""),
                  kit::iniEntry("launcher", "room", "pyk/boilarea"),
                  kit::iniEntry("launcher", "mute", "1"),
                  kit::iniEntry("launcher", "hero", "anna bert"),
                  kit::iniEntry("launcher", "shot", "forgotten.bmp"),
                  kit::iniEntry("launcher", "extra", "-scale 2"),
              }));
  state_.settings = loadSettings(state_.settingsPath, nullptr);
  EXPECT_EQ(state_.settings.windowFactor, 3);
  loadLauncherIni(state_.launcherIniPath, state_.request);

  EXPECT_EQ(play(true), "");
  EXPECT_EQ(startedWith(), (Words{"-game", "pyk/boilarea", "-data", game, "-ini", state_.settingsPath, "-scale", "3",
                                  "-mute", "-hero", "anna", "-hero", "bert", "-scale", "2"}));
  // Play saved both files in the launcher's own folder: halvex.ini now
  // holds every section.
  EXPECT_EQ(loadSettings(state_.settingsPath, nullptr).windowFactor, 3);
  std::ifstream settings(state_.settingsPath);
  // Saving writes the full settings, so a section absent from the written file, [optionen], now
  // appears.
  EXPECT_NE(std::string(std::istreambuf_iterator<char>(settings), {}).find("[optionen]"), std::string::npos);
  EXPECT_EQ(readLauncherIniValue(state_.launcherIniPath, "shot"), "");
  LaunchRequest reloaded;
  loadLauncherIni(state_.launcherIniPath, reloaded);
  // Everything Play saved loads back into an equal request.
  EXPECT_EQ(reloaded, state_.request);
}

// A settings file named on the Developer page keeps the window size of the
// Graphics page, on this Play and on the next, from the launcher.ini this
// one saved; only a -scale of the Developer page replaces it.
TEST_F(EngineStart, ADevelopersSettingsFileKeepsTheWindowSize) {
  kit::writeFakeEngine(folder_);
  temp_.write("Spiele/Größe/halvex.ini", kit::writeIniFile({kit::iniEntry("anzeige", "fenster_faktor", "3")}));
  temp_.write("Spiele/Größe/launcher.ini", kit::writeIniFile({kit::iniEntry("launcher", "room", "pyk/boilarea"),
                                                              kit::iniEntry("launcher", "ini", "mein.ini")}));
  for (const char* which : {"first", "next"}) {
    SCOPED_TRACE(which);
    // The second pass starts from a fresh model and reads the launcher.ini the first pass saved.
    state_ = launcherModelIn(folder_);
    loadLauncherSettings(state_, false);
    loadLauncherIni(state_.launcherIniPath, state_.request);
    EXPECT_EQ(play(true), "");
    // The Developer -ini replaces the launcher's file, yet the page's factor 3 still goes ahead of
    // it.
    EXPECT_EQ(startedWith(), (Words{"-game", "pyk/boilarea", "-scale", "3", "-ini", "mein.ini"}));
  }
}

TEST_F(EngineStart, HalvexIsTheFallback) {
  // Only "halvex" exists next to the launcher, and it is started with the same arguments.
  kit::writeFakeEngine(folder_, "halvex");
  EXPECT_EQ(play(true), "");
  EXPECT_EQ(startedWith(), Words{"-shell"});
}

TEST_F(EngineStart, RefusalsStartNothingButSaveFirst) {
  struct Case {
    const char* what;
    std::function<void()> prepare;
    std::string room;
    std::string message;
    std::string game = "";
  };
  // A folder that cannot be read, with the reason reading it fails, for the expected message.
  const kit::UnreadableFolder closed(temp_.path(), "verschlossen");
  const std::string noGame = temp_.makeFolder("leer");
  // A file named halvex.exe alone does not make a game folder: fixed.pal is missing.
  temp_.write("leer/halvex.exe", std::string("MZ"));
  const std::string locked = gameFolder("gesperrt");
  // Empty where the system lets the file be read anyway. The case for it is then left out.
  const std::string lockedReason = kit::makeUnreadableFile(locked + "/fixed.pal");
  std::vector<Case> cases = {
      {"no engine", [] {}, "", "korvel: korvel was not found next to the launcher.\n"},
      {"a start room without area", [this] { kit::writeFakeEngine(folder_); }, "boilarea",
       "korvel: The start room must look like pyk/boilarea.\n"},
      {"an engine that cannot run",
       [this] { ::chmod(kit::writeFakeEngine(folder_).c_str(), 0644); }, "",
       "korvel: Could not start korvel.\n"},
      {"a folder named like the engine",
       [this] {
         temp_.makeFolder("Spiele/Größe/korvel");
         // A folder named korvel is reported as a failed start, and the halvex beside it is not
         // tried instead.
         kit::writeFakeEngine(folder_, "halvex");
       },
       "", "korvel: Could not start korvel.\n"},
      {"a game folder that cannot be read", [this] { kit::writeFakeEngine(folder_); }, "",
       "korvel: Cannot read the Halvex folder (fixed.pal: " + closed.reason + ").\n", closed.path},
      {"a folder that is no game", [this] { kit::writeFakeEngine(folder_); }, "",
       "korvel: Not a Halvex folder (missing: fixed.pal).\n", noGame},
  };
  // Where this system lets the file be read after all there is no case.
  if (!lockedReason.empty()) {
    cases.push_back({"a game file that cannot be read", [this] { kit::writeFakeEngine(folder_); }, "",
                     "korvel: Cannot read the Halvex folder (fixed.pal: " + lockedReason + ").\n", locked});
  }
  for (const Case& c : cases) {
    // Each case starts from an empty launcher folder, so no engine or ini of the case before
    // remains.
    std::filesystem::remove_all(folder_);
    temp_.makeFolder("Spiele/Größe");
    c.prepare();
    state_.request = {.game = c.game, .room = c.room};
    EXPECT_EQ(play(false), c.message) << c.what;
    // Even a refused Play has saved first: new_game is 0, the room is as given and halvex.ini
    // exists.
    EXPECT_EQ(readLauncherIniValue(state_.launcherIniPath, "new_game"), "0") << c.what;
    EXPECT_EQ(readLauncherIniValue(state_.launcherIniPath, "room"), c.room) << c.what;
    EXPECT_TRUE(std::filesystem::exists(state_.settingsPath)) << c.what;
    EXPECT_FALSE(std::filesystem::exists(folder_ + "/engine-started")) << c.what;
  }
}

TEST_F(EngineStart, FailedSaveIsReportedAndTheEngineStillStarts) {
  kit::writeFakeEngine(folder_);
  // Directories with both file names make each write fail.
  temp_.makeFolder("Spiele/Größe/halvex.ini");
  temp_.makeFolder("Spiele/Größe/launcher.ini");
  state_.request.newGame = true;
  // The settings message carries the system's reason, while the launcher.ini message has none.
  // Both come before the engine starts.
  EXPECT_EQ(play(true), "korvel: Could not write " + state_.settingsPath +
                            ": Is a directory.\nkorvel: Could not write " + state_.launcherIniPath + ".\n");
  // The engine is still pointed at the settings path, although nothing could be written there.
  EXPECT_EQ(startedWith(), (Words{"-game", "-ini", state_.settingsPath}));
}

// Save changes the launcher's own keys and keeps the rest of halvex.ini; a
// value it had to replace unread leaves the old file beside it, and says so.
TEST_F(EngineStart, SaveKeepsWhatHalvexIniHoldsBesideTheLaunchersKeys) {
  struct Case {
    const char* what;
    std::string old;
    std::string kept;     // a line of the old file still there
    bool backup = false;  // halvex.ini.bak holds the old file
  };
  const Case cases[] = {
      {"a key of the player's own", kit::writeIniFile({kit::iniEntry("ton", "meine_notiz", "keep")}),
       "[ton]\r\nmeine_notiz=keep\r\n"},
      {"a damaged line", kit::writeIniFile({kit::iniRaw("kaputt"), kit::iniEntry("ton", "lautstaerke_musik", "5")}),
       "kaputt\r\n[ton]\r\nlautstaerke_musik=40\r\n"},
      {"a value that cannot be read", kit::writeIniFile({kit::iniEntry("ton", "lautstaerke_musik", "laut")}),
       "[ton]\r\nlautstaerke_musik=40\r\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A backup left by the case before would falsify the existence check.
    std::filesystem::remove(state_.settingsPath + ".bak");
    temp_.write("Spiele/Größe/halvex.ini", c.old);
    state_.settings = Settings();
    // A value that differs from every old file, so each case shows whether the launcher's value
    // was written.
    state_.settings.options.musicVolume = 40;
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(saveLauncherFiles(state_, launcherMessages(view_)));
    const std::string said = ::testing::internal::GetCapturedStderr();
    // Binary, so that the \r\n line endings in the expected lines are compared as written.
    std::ifstream file(state_.settingsPath, std::ios::binary);
    const std::string saved{std::istreambuf_iterator<char>(file), {}};
    EXPECT_NE(saved.find(c.kept), std::string::npos) << saved;
    EXPECT_EQ(loadSettings(state_.settingsPath, nullptr).options.musicVolume, 40);
    EXPECT_EQ(std::filesystem::exists(state_.settingsPath + ".bak"), c.backup);
    // Only a value that could not be parsed ("laut") makes a backup. The backup holds the old
    // bytes exactly, and one line names both files. A damaged line like "kaputt" is kept in place,
    // with no backup.
    if (c.backup) {
      std::ifstream backup(state_.settingsPath + ".bak", std::ios::binary);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(backup), {}), c.old);
      EXPECT_EQ(said, "korvel: Values in " + state_.settingsPath +
                          " that korvel cannot read were replaced by the launcher's; the old file is kept as " +
                          state_.settingsPath + ".bak.\n");
    } else {
      EXPECT_EQ(said, "");
    }
  }
}

}  // namespace
}  // namespace halvex::launcher
