// The showcase in the program that carries the kit's routes instead of the
// game's (korvel-kitroutes), in background runs on the kit's route game
// (kit_route_game.h): the whole play-through, one that fails on the plain
// kit game, and one ended by its quit tick. On an X server of the test's
// own, a held run and a failed one keep their window with the last frame
// until it is closed.

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/screen_capture.h"
#include "tests/kit/bmp_file.h"
#include "tests/kit/demo_game.h"
#include "tests/kit/kit_route_game.h"
#include "tests/kit/messages.h"
#include "tests/kit/program_run.h"
#include "tests/kit/temp_folder.h"
#include "tests/kit/virtual_display.h"

namespace {

struct ShowcaseRun {
  kit::TempFolder folder;
  kit::ProgramResult result;
  std::vector<std::string> log;

  // routeGame: the kit game the kit routes play; the plain one makes them
  // fail.
  ShowcaseRun(bool routeGame, std::vector<std::string> args) {
    if (routeGame) {
      kit::writeKitRouteGame(folder.file("spiel"));
    } else {
      kit::writeDemoGame(folder.file("spiel"));
    }
    const std::string program = kit::copyProgram(KORVEL_KITROUTES, folder.path());
    args.insert(args.begin(), {"-data", "spiel", "-showcase", "-background"});
    result = kit::runProgram(program, args, folder.path(), 300.0, {},
                             {"HALVEX_BACKGROUND", "DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
    std::istringstream text(kit::readText(folder.file("halvex.log")));
    for (std::string line; std::getline(text, line);) log.push_back(line);
  }

  std::vector<std::string> linesStarting(const std::string& start) const {
    std::vector<std::string> found;
    std::copy_if(log.begin(), log.end(), std::back_inserter(found),
                 [&](const std::string& line) { return line.starts_with(start); });
    return found;
  }
};

// "... (Takt <t>)" at the end of the line: t.
std::string tickOf(const std::string& line) {
  const std::size_t at = line.rfind("(Takt ");
  return at == std::string::npos ? "" : line.substr(at + 6, line.size() - at - 7);
}

TEST(ShowcaseKitRoutes, EveryRouteRunsToTheEndWithItsPictureOfTheEndLines) {
  const ShowcaseRun run(true, {"-showcase-speed", "1000", "-shot", "end.bmp"});
  ASSERT_FALSE(run.result.timedOut);
  EXPECT_EQ(run.result.exitCode, 0) << run.result.standardError;
  const auto end = run.linesStarting("Schaufenster: ");
  ASSERT_EQ(end.size(), 1u) << run.result.standardError;
  EXPECT_TRUE(end[0].starts_with("Schaufenster: fertig, Hilfen: ")) << end[0];
  const std::string tick = tickOf(end[0]);
  ASSERT_FALSE(tick.empty());
  EXPECT_EQ(run.linesStarting("Bild gespeichert: "),
            std::vector<std::string>{"Bild gespeichert: end.bmp (Schaufenster, Takt " + tick + ")"});
  // The end line's black box top right over the last frame.
  const std::string bytes = kit::readText(run.folder.file("end.bmp"));
  const kit::BmpPicture picture = kit::readBmp(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  ASSERT_EQ(picture.width, 640);
  EXPECT_EQ(picture.at(639, 0), 0u);
  EXPECT_EQ(picture.at(639, 2), 0u);
}

TEST(ShowcaseKitRoutes, AFailingRouteEndsWithItsMessageAndTheHelps) {
  const ShowcaseRun run(false, {"-showcase-speed", "1000"});
  ASSERT_FALSE(run.result.timedOut);
  EXPECT_EQ(run.result.exitCode, 0) << run.result.standardError;
  const auto end = run.linesStarting("Schaufenster: ");
  ASSERT_EQ(end.size(), 2u) << run.result.standardError;
  EXPECT_TRUE(end[0].starts_with("Schaufenster: Abbruch: ")) << end[0];
  EXPECT_TRUE(end[1].starts_with("Schaufenster: Hilfen: ")) << end[1];
}

TEST(ShowcaseKitRoutes, TheQuitTickEndsTheRunWithoutEndLines) {
  const ShowcaseRun run(true, {"-showcase-speed", "1000", "-quit-tick", "40"});
  ASSERT_FALSE(run.result.timedOut);
  EXPECT_EQ(run.result.exitCode, 0) << run.result.standardError;
  EXPECT_TRUE(run.linesStarting("Schaufenster: ").empty());
  const auto closed = run.linesStarting("Schaufenster beendet nach 40 Takten, davon ");
  EXPECT_EQ(closed.size(), 1u);
}

struct HeldCase {
  const char* name;
  bool routeGame;
  std::vector<std::string> args;
  std::string endLine;  // the start of the first end line
};

void PrintTo(const HeldCase& c, std::ostream* out) { *out << c.name; }

class ShowcaseHeld : public testing::TestWithParam<HeldCase> {};

// A run in a window shows its last frame, with the end lines in a black
// box at the top right, until the window is closed: held, or after a
// failed route (a finished run without hold closes after 10 s). It is
// closed as a user closes it (SIGTERM ends a run the same way), and the
// program ends with exit code 0.
TEST_P(ShowcaseHeld, TheWindowShowsTheEndUntilItIsClosed) {
  const HeldCase& c = GetParam();
  kit::VirtualDisplay screen({"/usr/bin/xwd", "/usr/bin/convert"});
  if (!screen.skipReason.empty()) GTEST_SKIP() << screen.skipReason;
  if (c.routeGame) {
    kit::writeKitRouteGame(screen.folder.file("spiel"));
  } else {
    kit::writeDemoGame(screen.folder.file("spiel"));
  }
  std::vector<std::string> args = {"-data", "spiel", "-showcase", "-showcase-speed", "1000", "-mute"};
  args.insert(args.end(), c.args.begin(), c.args.end());
  kit::RunningProgram korvel = kit::startProgram(
      kit::copyProgram(KORVEL_KITROUTES, screen.folder.path()), args, screen.folder.path(),
      {"DISPLAY=" + screen.display, std::string("LSAN_OPTIONS=suppressions=") + KORVEL_X11_LEAKS},
      {"HALVEX_BACKGROUND", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
  const std::string log = screen.folder.file("halvex.log");
  ASSERT_TRUE(kit::waitForText(korvel, log, c.endLine, 900.0)) << kit::readText(log);
  ASSERT_TRUE(kit::waitUntil(
      [&] {
        const std::string text = kit::readText(log);
        return text.find("Hilfen: ", text.find(c.endLine)) != std::string::npos;
      },
      60.0))
      << kit::readText(log);

  // Still there after the 10 s a finished run shows its end.
  EXPECT_FALSE(kit::waitUntil([&] { return !korvel.running(); }, 12.0)) << kit::readText(log);
  const Picture window = captureWindow(screen.display, "Halvex (korvel) Schaufenster", screen.folder.path());
  // The frame fills the window, enlarged to fit the screen.
  const int scale = window.width / 640;
  ASSERT_GE(scale, 1);
  ASSERT_EQ(window.width, 640 * scale);
  ASSERT_EQ(window.height, 480 * scale);
  EXPECT_EQ(window.at(window.width - 1, 0), 0u);
  EXPECT_EQ(window.at(window.width - 1, 2 * scale), 0u);
  const kit::ProgramResult result = korvel.stop(SIGTERM);
  EXPECT_EQ(result.exitCode, 0) << result.standardError;
}

const HeldCase kHeldCases[] = {
    {"HeldAfterTheLastRoute", true, {"-showcase-hold"}, "Schaufenster: fertig, Hilfen: "},
    {"AFailedRun", false, {}, "Schaufenster: Abbruch: "},
};

INSTANTIATE_TEST_SUITE_P(Window, ShowcaseHeld, testing::ValuesIn(kHeldCases),
                         [](const testing::TestParamInfo<HeldCase>& info) { return std::string(info.param.name); });

}  // namespace
