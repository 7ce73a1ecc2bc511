// korvel-launcher as a program on an X server of the test's own: it ends by
// itself after -quit with its picture, presses Play beside a fake engine,
// and scales by the screen's DPI. Skipped where Xvfb cannot start.

#include <gtest/gtest.h>
#include <signal.h>

#include <cstring>
#include <filesystem>
#include <functional>

#include "common/files.h"
#include "launcher/model/launcher_ini.h"
#include "launcher/model/launcher_options.h"
#include "tests/kit/bmp_file.h"
#include "tests/kit/fake_engine.h"
#include "tests/kit/launcher_files.h"
#include "tests/kit/messages.h"
#include "tests/kit/program_run.h"
#include "tests/kit/unreadable_folder.h"
#include "tests/kit/virtual_display.h"

namespace {

std::vector<std::uint8_t> fileBytes(const std::string& path) {
  const std::string text = kit::readText(path);
  return {text.begin(), text.end()};
}

std::uint32_t le32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// The window shot's pixels, checked against the BMP layout on the way: the
// two headers, rows top down (negative height), 24 bits, padded rows.
kit::BmpPicture readWindowShot(const std::vector<std::uint8_t>& b) {
  kit::BmpPicture picture;
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') {
    ADD_FAILURE() << "no BMP";
    return picture;
  }
  picture.width = static_cast<int>(le32(b, 18));
  picture.height = -static_cast<std::int32_t>(le32(b, 22));
  const std::uint32_t rowSize = (static_cast<std::uint32_t>(picture.width) * 3 + 3) & ~3u;
  EXPECT_EQ(le32(b, 2), b.size());
  EXPECT_EQ(b.size(), 54 + rowSize * static_cast<std::uint32_t>(picture.height));
  EXPECT_EQ(le32(b, 6), 0u);
  EXPECT_EQ(le32(b, 10), 54u);
  EXPECT_EQ(le32(b, 14), 40u);
  EXPECT_EQ(b[26] | (b[27] << 8), 1);
  EXPECT_EQ(b[28] | (b[29] << 8), 24);
  for (std::size_t at = 30; at < 54; ++at) EXPECT_EQ(b[at], 0) << at;
  if (picture.height <= 0 || b.size() != 54 + rowSize * static_cast<std::uint32_t>(picture.height)) return picture;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const std::size_t at = 54 + static_cast<std::size_t>(y) * rowSize + static_cast<std::size_t>(x) * 3;
      picture.pixels.push_back((static_cast<std::uint32_t>(b[at + 2]) << 16) | (b[at + 1] << 8) | b[at]);
    }
  }
  return picture;
}

struct LauncherProgram : ::testing::Test {
  // The launcher copied into the display's folder, with the environment of a
  // run on that display.
  std::string copyLauncher(const kit::VirtualDisplay& screen) {
    return kit::copyProgram(KORVEL_LAUNCHER_PROGRAM, screen.folder.path());
  }
  static std::vector<std::string> environment(const kit::VirtualDisplay& screen) {
    return {"DISPLAY=" + screen.display,
            std::string("LSAN_OPTIONS=print_suppressions=0:suppressions=") + KORVEL_FLTK_LEAKS};
  }
  static std::vector<std::string> removed() { return {"WAYLAND_DISPLAY"}; }

  // xdotool on the display, its files apart from the launcher's.
  static kit::ProgramResult xdotool(const kit::VirtualDisplay& screen, const std::vector<std::string>& args) {
    return kit::runProgram("/usr/bin/xdotool", args, screen.folder.makeFolder("xdotool"), 30.0,
                           {"DISPLAY=" + screen.display});
  }

  // The first window captioned "korvel" that the run opens, once there is
  // one; "" when the run ended first.
  static std::string firstWindow(const kit::VirtualDisplay& screen, const kit::RunningProgram& run) {
    std::string found;
    kit::waitUntil(
        [&] {
          found = xdotool(screen, {"search", "--name", "^korvel$"}).standardOutput;
          return !found.empty() || !run.running();
        },
        120.0);
    return found.substr(0, found.find('\n'));
  }
};

TEST_F(LauncherProgram, QuitEndsItByItselfWithThePicture) {
  kit::VirtualDisplay screen;
  if (!screen.skipReason.empty()) GTEST_SKIP() << screen.skipReason;
  const std::string launcher = copyLauncher(screen);
  const kit::ProgramResult result =
      kit::runProgram(launcher, {"-select", "4", "-shot", "dev.bmp", "-quit", "0.5"}, screen.folder.path(), 120.0,
                      environment(screen), removed());
  EXPECT_FALSE(result.timedOut);
  EXPECT_EQ(result.exitCode, 0) << result.standardError;
  const kit::BmpPicture shot = readWindowShot(fileBytes(screen.folder.file("dev.bmp")));
  EXPECT_EQ(shot.width, 528);
  EXPECT_EQ(shot.height, 512);
}

// The picture drawn offscreen equals the window as the X server shows it.
TEST_F(LauncherProgram, WindowShotEqualsTheWindowOnTheScreen) {
  kit::VirtualDisplay screen({"/usr/bin/xwd", "/usr/bin/convert", "/usr/bin/xprop"});
  if (!screen.skipReason.empty()) GTEST_SKIP() << screen.skipReason;
  const std::string launcher = copyLauncher(screen);
  kit::RunningProgram run =
      kit::startProgram(launcher, {"-select", "4", "-shot", "dev.bmp"}, screen.folder.path(), environment(screen),
                        removed());
  ASSERT_TRUE(kit::waitForFile(screen.folder.file("dev.bmp")));
  const kit::ProgramResult xwd =
      kit::runProgram("/usr/bin/xwd", {"-name", "korvel", "-silent", "-display", screen.display, "-out", "w.xwd"},
                      screen.folder.path(), 60.0);
  const kit::ProgramResult convert =
      kit::runProgram("/usr/bin/convert", {"w.xwd", "bmp3:w.bmp"}, screen.folder.path(), 60.0);
  // The class its desktop entries name (StartupWMClass).
  const kit::ProgramResult wmClass = kit::runProgram(
      "/usr/bin/xprop", {"-display", screen.display, "-name", "korvel", "WM_CLASS"}, screen.folder.path(), 60.0);
  // Its icon in the sizes a desktop shows, not only the 16 pixels of a title bar.
  const kit::ProgramResult icon = kit::runProgram(
      "/usr/bin/xprop", {"-display", screen.display, "-name", "korvel", "_NET_WM_ICON"}, screen.folder.path(), 60.0);
  EXPECT_TRUE(run.running());
  run.stop(SIGTERM);
  EXPECT_EQ(wmClass.standardOutput, "WM_CLASS(STRING) = \"KorvelLauncher\", \"KorvelLauncher\"\n");
  std::vector<std::string> iconSizes;
  for (std::size_t at = icon.standardOutput.find("Icon ("); at != std::string::npos;
       at = icon.standardOutput.find("Icon (", at + 1)) {
    iconSizes.push_back(icon.standardOutput.substr(at + 6, icon.standardOutput.find(')', at) - at - 6));
  }
  EXPECT_EQ(iconSizes, (std::vector<std::string>{"16 x 16", "32 x 32", "48 x 48", "64 x 64", "128 x 128"}))
      << icon.standardError;
  ASSERT_EQ(xwd.exitCode, 0) << xwd.standardError;
  ASSERT_EQ(convert.exitCode, 0) << convert.standardError;
  const kit::BmpPicture shot = readWindowShot(fileBytes(screen.folder.file("dev.bmp")));
  const kit::BmpPicture shown = kit::readBmp(fileBytes(screen.folder.file("w.bmp")));
  ASSERT_EQ(shown.width, shot.width);
  ASSERT_EQ(shown.height, shot.height);
  // Tabs, check boxes, edits, the buttons and the corners.
  const std::pair<int, int> points[] = {{0, 0},     {527, 511}, {20, 15},   {270, 15},  {40, 50},
                                        {290, 70},  {250, 160}, {300, 300}, {270, 487}, {380, 487},
                                        {470, 490}, {100, 447}, {10, 470}};
  for (const auto& [x, y] : points) {
    EXPECT_EQ(shot.at(x, y), shown.at(x, y)) << x << ", " << y;
  }
}

// Play beside the fake engine: the engine gets the request and the window
// size, the launcher ends. halvex.ini is rewritten from the pages (the size 6 becomes 4), but
// never in a background run, whose pages showed only the defaults.
TEST_F(LauncherProgram, PlayStartsTheEngineAndLeavesUnreadSettingsAlone) {
  for (const bool background : {false, true}) {
    SCOPED_TRACE(background);
    kit::VirtualDisplay screen;
    if (!screen.skipReason.empty()) GTEST_SKIP() << screen.skipReason;
    const std::string launcher = copyLauncher(screen);
    kit::writeFakeEngine(screen.folder.path());
    const std::string ini = kit::offDefaultSettingsIni();
    screen.folder.write("halvex.ini", ini);
    screen.folder.write("launcher.ini", std::string("[launcher]\nroom=pyk/boilarea\nmute=1\nshot=x.bmp\n"));
    std::vector<std::string> options = {"-play"};
    if (background) options.push_back("-background");
    const kit::ProgramResult result =
        kit::runProgram(launcher, options, screen.folder.path(), 120.0, environment(screen), removed());
    EXPECT_EQ(result.exitCode, 0) << result.standardError;
    const auto engine = kit::waitForFakeEngine(screen.folder.path());
    ASSERT_TRUE(engine);
    // The window size of the pages goes with the settings; a background
    // run's pages showed none of the player's.
    std::vector<std::string> expected = {"-game", "pyk/boilarea", "-ini", screen.folder.file("halvex.ini")};
    if (!background) expected.insert(expected.end(), {"-scale", "4"});
    expected.push_back("-mute");
    EXPECT_EQ(engine->arguments, expected);
    const std::string settings = kit::readText(screen.folder.file("halvex.ini"));
    if (background) {
      EXPECT_EQ(settings, ini);
    } else {
      EXPECT_NE(settings.find("fenster_faktor=4\r\n"), std::string::npos) << settings;
    }
    const std::string launcherIni = screen.folder.file("launcher.ini");
    EXPECT_EQ(halvex::launcher::readLauncherIniValue(launcherIni, "new_game"), "0");
    EXPECT_EQ(kit::readText(launcherIni).find("shot="), std::string::npos);
  }
}

// -quit closes the launcher while a message box is open: a background run
// whose start room Play refuses kept running until it was killed. So does
// every box after it: with a folder named halvex.ini and no korvel, the
// second message waited for ever once -quit had closed the first.
TEST_F(LauncherProgram, QuitClosesItWhileAMessageBoxIsOpen) {
  struct Case {
    const char* what;
    std::vector<std::string> options;
    std::function<void(const kit::TempFolder&)> prepare;
    std::function<std::string(const std::string& folder)> said;  // on standard error
  };
  const Case cases[] = {
      {"a start room without area", {"-background", "-play", "-quit", "1"},
       [](const kit::TempFolder& folder) {
         kit::writeFakeEngine(folder.path());
         folder.write("launcher.ini", std::string("[launcher]\nroom=boilarea\n"));
       },
       [](const std::string&) { return std::string("korvel: The start room must look like pyk/boilarea.\n"); }},
      {"two messages", {"-play", "-quit", "1"},
       [](const kit::TempFolder& folder) { folder.makeFolder("halvex.ini"); },
       [](const std::string& folder) {
         return "korvel: Could not write " + folder +
                "/halvex.ini: Is a directory.\nkorvel: korvel was not found next to the launcher.\n";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kit::VirtualDisplay screen;
    if (!screen.skipReason.empty()) GTEST_SKIP() << screen.skipReason;
    const std::string launcher = copyLauncher(screen);
    c.prepare(screen.folder);
    const kit::ProgramResult result =
        kit::runProgram(launcher, c.options, screen.folder.path(), 120.0, environment(screen), removed());
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 0) << result.standardError;
    EXPECT_NE(result.standardError.find(c.said(screen.folder.path())), std::string::npos) << result.standardError;
    EXPECT_FALSE(kit::waitForFakeEngine(screen.folder.path(), 0.0));
  }
}

// --help with a display at hand: the options on standard output, and no
// window, no file in the launcher's folder, nothing in the home folder.
TEST_F(LauncherProgram, HelpPrintsTheOptionsAndOpensNothing) {
  kit::VirtualDisplay screen;
  if (!screen.skipReason.empty()) GTEST_SKIP() << screen.skipReason;
  const std::string launcher = copyLauncher(screen);
  const std::string home = screen.folder.makeFolder("home");
  std::vector<std::string> env = environment(screen);
  env.push_back("HOME=" + home);
  for (const char* option : {"--help", "-h"}) {
    SCOPED_TRACE(option);
    const kit::ProgramResult result = kit::runProgram(launcher, {option}, screen.folder.path(), 120.0, env, removed());
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.standardError, "");
    EXPECT_TRUE(result.standardOutput.starts_with("Usage: korvel-launcher ")) << result.standardOutput;
    for (const std::string_view name : halvex::launcher::launcherOptionNames()) {
      EXPECT_TRUE(result.standardOutput.find(" " + std::string(name) + " ") != std::string::npos ||
                  result.standardOutput.find(" " + std::string(name) + ",") != std::string::npos)
          << name;
    }
  }
  EXPECT_TRUE(std::filesystem::is_empty(home));
  EXPECT_FALSE(std::filesystem::exists(screen.folder.file("launcher.ini")));
  EXPECT_FALSE(std::filesystem::exists(screen.folder.file("halvex.ini")));
}

// A halvex.ini that cannot be read (one above the reader's 1 GiB, which
// binds root too): the launcher once ended with a line on standard error
// only, and a player who started it from the menu saw nothing happen. The
// box names the file and the reason and waits for its answer; a run that
// -quit ends waits for none. The file is left as it was.
TEST_F(LauncherProgram, AnUnreadableSettingsFileEndsItWithABox) {
  kit::VirtualDisplay screen({"/usr/bin/xdotool"});
  if (!screen.skipReason.empty()) GTEST_SKIP() << screen.skipReason;
  const std::string launcher = copyLauncher(screen);
  const std::string ini = screen.folder.sparse("halvex.ini", halvex::kReadFileLimit + 1);
  const std::string said = "korvel: Could not read " + ini + ": File too large.\n";

  kit::RunningProgram run = kit::startProgram(launcher, {}, screen.folder.path(), environment(screen), removed());
  const std::string box = firstWindow(screen, run);
  ASSERT_FALSE(box.empty()) << "no box";
  EXPECT_TRUE(run.running());  // the box waits for its answer
  EXPECT_EQ(xdotool(screen, {"key", "--window", box, "Return"}).exitCode, 0);
  const kit::ProgramResult answered = run.finish(120.0);
  EXPECT_EQ(answered.exitCode, 1);
  EXPECT_EQ(answered.standardError, said);

  const kit::ProgramResult quit =
      kit::runProgram(launcher, {"-quit", "5"}, screen.folder.path(), 120.0, environment(screen), removed());
  EXPECT_FALSE(quit.timedOut);
  EXPECT_EQ(quit.exitCode, 1);
  EXPECT_EQ(quit.standardError, said);
  EXPECT_EQ(std::filesystem::file_size(ini), halvex::kReadFileLimit + 1);
  EXPECT_FALSE(std::filesystem::exists(screen.folder.file("launcher.ini")));
}

// A launcher.ini that is there but cannot be read was passed over in
// silence: the window said "No folder chosen." as at a first start. A box
// names the file and the reason before the window opens, which then shows
// empty fields; a run that -quit ends writes only the line.
TEST_F(LauncherProgram, AnUnreadableLauncherIniIsReportedBeforeTheWindowOpens) {
  kit::VirtualDisplay screen({"/usr/bin/xdotool"});
  if (!screen.skipReason.empty()) GTEST_SKIP() << screen.skipReason;
  const std::string launcher = copyLauncher(screen);
  const std::string ini = screen.folder.file("launcher.ini");
  const std::string reason = kit::makeUnreadableFile(ini);
  if (reason.empty()) GTEST_SKIP() << "this system lets the file be read";
  const std::string said = "korvel: Could not read " + ini + ": " + reason + ".\n";
  const std::string shot = screen.folder.file("fenster.bmp");

  kit::RunningProgram run =
      kit::startProgram(launcher, {"-shot", shot}, screen.folder.path(), environment(screen), removed());
  const std::string box = firstWindow(screen, run);
  ASSERT_FALSE(box.empty()) << "no box";
  EXPECT_FALSE(std::filesystem::exists(shot));  // no window before the answer
  // Only the press: the box is gone before a release would reach it.
  EXPECT_EQ(xdotool(screen, {"keydown", "--window", box, "Return"}).exitCode, 0);
  EXPECT_TRUE(kit::waitForFile(shot));
  EXPECT_TRUE(run.running());
  EXPECT_EQ(run.stop(SIGTERM).standardError, said);

  const kit::ProgramResult quit =
      kit::runProgram(launcher, {"-quit", "0.5"}, screen.folder.path(), 120.0, environment(screen), removed());
  EXPECT_FALSE(quit.timedOut);
  EXPECT_EQ(quit.exitCode, 0);
  EXPECT_EQ(quit.standardError, said);
}

// A Save killed while it wrote left its temporary file for ever: the next
// start removes it, and no file of the user's that merely looks like it.
TEST_F(LauncherProgram, TheStartRemovesWhatAKilledSaveLeft) {
  kit::VirtualDisplay screen;
  if (!screen.skipReason.empty()) GTEST_SKIP() << screen.skipReason;
  const std::string launcher = copyLauncher(screen);
  const std::vector<std::string> leftovers = {".korvel-tmp-halvex.ini.Ab12Cd", ".korvel-tmp-launcher.ini.x9Y8z7"};
  const std::vector<std::string> kept = {".korvel-tmp-halvex.ini.Ab12C", "launcher.ini.ABC123"};
  for (const std::string& name : leftovers) screen.folder.write(name, std::string("[ton]\nhalb"));
  for (const std::string& name : kept) screen.folder.write(name, std::string("meins"));
  const kit::ProgramResult result =
      kit::runProgram(launcher, {"-quit", "0.1"}, screen.folder.path(), 120.0, environment(screen), removed());
  EXPECT_EQ(result.exitCode, 0) << result.standardError;
  for (const std::string& name : leftovers) EXPECT_FALSE(std::filesystem::exists(screen.folder.file(name))) << name;
  for (const std::string& name : kept) EXPECT_EQ(kit::readText(screen.folder.file(name)), "meins") << name;
}

TEST_F(LauncherProgram, WindowScalesWithTheScreensDpi) {
  kit::VirtualDisplay screen({}, 144);
  if (!screen.skipReason.empty()) GTEST_SKIP() << screen.skipReason;
  const std::string launcher = copyLauncher(screen);
  const kit::ProgramResult result = kit::runProgram(launcher, {"-shot", "s.bmp", "-quit", "0.1"},
                                                    screen.folder.path(), 120.0, environment(screen), removed());
  EXPECT_EQ(result.exitCode, 0) << result.standardError;
  const kit::BmpPicture shot = readWindowShot(fileBytes(screen.folder.file("s.bmp")));
  EXPECT_EQ(shot.width, 792);
  EXPECT_EQ(shot.height, 768);
}

}  // namespace
