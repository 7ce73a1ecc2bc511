// A showcase run on a game session of the kit's tutorial, with a scripted
// window and clock: the per-tick hook's drawing, fast-forward and pacing,
// the screenshot, the early end, and the route loop with its end lines.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/game/game_session.h"
#include "engine/tools/showcase/showcase_run.h"
#include "engine/window/game_window.h"
#include "engine/world/world.h"
#include "tests/game/scripted_clock.h"
#include "tests/kit/bmp_file.h"
#include "tests/kit/messages.h"
#include "tests/tools/autopilot_world.h"
#include "tests/window/fake_window_backend.h"
#include "tests/world/captured_log.h"

namespace halvex::game::test {
namespace {

using Lines = std::vector<std::string>;

kit::BmpPicture readPicture(const std::string& path) {
  const std::string bytes = kit::readText(path);
  return kit::readBmp(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

class ShowcaseRunTest : public TutorialFolderTest {
 protected:
  // The run with the options after "korvel -showcase", its hero standing in
  // the tutorial's inner room.
  ShowcaseRun& start(std::vector<std::string> args, bool background = false) {
    args.insert(args.begin(), {"korvel", "-showcase"});
    run = std::make_unique<ShowcaseRun>(ShowcaseOptions(args), root(), session, window, clock, nullptr, background);
    session.world().startInRoom(kit::kKitTutorialInner, -1, 0);
    return *run;
  }

  // One tick of the autopilot; whether it presented a frame.
  bool tick() {
    desktop.presented.clear();
    run->autopilot.tick();
    return !desktop.presented.empty();
  }

  bool logged(const std::string& line) const {
    const Lines all = log.lines();
    return std::find(all.begin(), all.end(), line) != all.end();
  }
  bool loggedStarting(const std::string& start) const {
    const Lines all = log.lines();
    return std::any_of(all.begin(), all.end(), [&](const std::string& l) { return l.starts_with(start); });
  }

  CapturedLog log;
  kit::TempFolder files;
  GameSession session{root()};
  std::unique_ptr<fake::FakeWindowBackend> backend = std::make_unique<fake::FakeWindowBackend>();
  fake::FakeWindowBackend& desktop = *backend;
  GameWindow window{std::move(backend), "Schaufenster", 640, 480, krv::platform::ScreenRect{0, 0, 656, 519}};
  ScriptedClock clock;
  std::unique_ptr<ShowcaseRun> run;
};

TEST_F(ShowcaseRunTest, AnIdleHeroIsFastForwardedWithAFrameEveryThirtiethTick) {
  ShowcaseRun& r = start({});
  std::int64_t firstFast = 0;
  for (int i = 0; i < 400; ++i) {
    const bool drawn = tick();
    if (!r.fastForwarding()) {
      ASSERT_TRUE(drawn) << "tick " << r.tickCounter;
      ASSERT_EQ(r.shownLines.size(), 2u);
      continue;
    }
    if (firstFast == 0) firstFast = r.tickCounter;
    ASSERT_EQ(drawn, r.tickCounter % 30 == 0) << "tick " << r.tickCounter;
    if (drawn) {
      EXPECT_EQ(r.shownLines.back(), "wartet, spult vor");
    }
  }
  // The hero stood still from its first tick on: idle from the second.
  EXPECT_EQ(firstFast, 2 + kShowcaseIdleTicks);
  EXPECT_EQ(r.fastForwarded, 400 - firstFast + 1);
  // The clock stood still: every paced tick slept, fast ones never did.
  EXPECT_EQ(clock.sleeps.size(), static_cast<std::size_t>(firstFast - 1));
  EXPECT_EQ(r.shownLines.front().substr(0, 9), "Schritt 0");

  // A step of the hero ends it; the pacing goes on from where the fast
  // stretch left it, one tick ahead, instead of catching up 400 ticks.
  session.world().selectedCharacter()->position.x += 1.0f;
  clock.sleeps.clear();
  EXPECT_TRUE(tick());
  EXPECT_FALSE(r.fastForwarding());
  EXPECT_EQ(r.shownLines.size(), 2u);
  EXPECT_EQ(clock.sleeps, (std::vector<std::uint32_t>{33}));
}

TEST_F(ShowcaseRunTest, PacingSleepsAwayALeadAndGivesUpALagOfMoreThanAQuarterSecond) {
  double now = 0.0;
  clock.seconds = [&now] { return now; };
  ShowcaseRun& r = start({"-showcase-speed", "3"});
  tick();  // 1/90 s due at once
  EXPECT_EQ(clock.sleeps, (std::vector<std::uint32_t>{11}));
  now = 2.0 / 90 + 0.2;  // behind, but not by more than 0.25 s
  tick();
  EXPECT_EQ(r.paceTick, 0);
  now = 3.0 / 90 + 0.3;  // too far behind: the base moves to now
  tick();
  EXPECT_EQ(r.paceTick, 3);
  EXPECT_EQ(r.paceSeconds, now);
  tick();
  EXPECT_EQ(clock.sleeps, (std::vector<std::uint32_t>{11, 11}));
}

TEST_F(ShowcaseRunTest, ABackgroundRunDrawsOnlyTheFrameOfTheShotTick) {
  const std::string shot = files.file("schritt.bmp");
  ShowcaseRun& r = start({"-shot", shot, "-shot-tick", "5"}, true);
  EXPECT_FALSE(r.screenshotDone);
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(tick(), i == 5) << "tick " << i;
  EXPECT_TRUE(r.screenshotDone);
  EXPECT_TRUE(logged("Bild gespeichert: " + shot + " (Schaufenster, Takt 5)"));
  const kit::BmpPicture picture = readPicture(shot);
  EXPECT_EQ(picture.width, 640);
  EXPECT_EQ(picture.height, 480);
}

TEST_F(ShowcaseRunTest, TheQuitTickTheQuitTimeAndAClosedWindowEndTheRunWithoutEndLines) {
  struct Case {
    std::vector<std::string> args;
    bool closeWindow = false;
    std::string line;
  };
  const std::vector<Case> cases = {
      {{"-quit-tick", "7"}, false, "Schaufenster beendet nach 7 Takten, davon 0 vorgespult"},
      {{"-quit", "0.5"}, false, "Schaufenster beendet nach 15 Takten, davon 0 vorgespult"},
      {{"-quit-tick", "400"}, false, "Schaufenster beendet nach 400 Takten, davon 248 vorgespult"},
      // Last: a closed window stays closed.
      {{}, true, "Schaufenster beendet nach 0 Takten, davon 0 vorgespult"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    clock.seconds = [] { return 0.0; };
    ShowcaseRun& r = start(c.args);
    clock.seconds = [this] { return static_cast<double>(run->tickCounter) / 30.0; };
    if (c.closeWindow) desktop.events.push_back(fake::FakeWindowBackend::event(krv::platform::WindowEvent::Kind::Close));
    EXPECT_FALSE(r.playRoutes({{"01_warten", "wait 1000\r\n"}}));
    EXPECT_TRUE(logged(c.line));
    EXPECT_TRUE(r.endLines.empty());
    EXPECT_FALSE(loggedStarting("Schaufenster: "));
  }
}

TEST_F(ShowcaseRunTest, AllRoutesEndWithTheHelpSummaryAndTheShotOfTheLastFrame) {
  const std::string shot = files.file("ende.bmp");
  ShowcaseRun& r = start({"-shot", shot});
  session.world().selectedCharacter()->hitPoints = 1;  // the heal help is needed once
  ASSERT_TRUE(r.playRoutes({{"01_warten", "# steht nur\r\nwait 200\r\n"}, {"02_heilen", "heal on\r\nwait 40\r\n"}}))
      << r.autopilot.failureReason;
  EXPECT_TRUE(r.lastRouteSucceeded);
  EXPECT_EQ(r.totalSteps, 3);
  EXPECT_EQ(r.endLines, (Lines{"fertig, Hilfen: 1"}));
  EXPECT_EQ(r.shownLines, r.endLines);
  EXPECT_TRUE(logged("Schaufenster: fertig, Hilfen: 1 (Takt " + std::to_string(r.tickCounter) + ")"));
  EXPECT_TRUE(logged("Bild gespeichert: " + shot + " (Schaufenster, Takt " + std::to_string(r.tickCounter) + ")"));
  const kit::BmpPicture picture = readPicture(shot);
  ASSERT_EQ(picture.pixels.size(), 640u * 480u);
  EXPECT_TRUE(std::equal(picture.pixels.begin(), picture.pixels.end(), r.surface.pixels()));
  EXPECT_TRUE(r.autopilot.playthroughSaves.contains("02_heilen"));
}

TEST_F(ShowcaseRunTest, AFailingRouteEndsThePlayThroughWithItsMessage) {
  ShowcaseRun& r = start({});
  EXPECT_TRUE(r.playRoutes({{"01_warten", "wait 3\r\n"}, {"02_kaputt", "wait 1\r\nfliegen\r\n"}, {"03_nie", "wait 1\r\n"}}));
  EXPECT_FALSE(r.lastRouteSucceeded);
  EXPECT_EQ(r.endLines, (Lines{"Abbruch: 02_kaputt.route Zeile 2 (fliegen): unbekannter Befehl fliegen", "Hilfen: 0"}));
  EXPECT_EQ(r.autopilot.routeName, "02_kaputt");
  EXPECT_TRUE(logged("Schaufenster: Hilfen: 0 (Takt " + std::to_string(r.tickCounter) + ")"));
  EXPECT_EQ(r.shownLines, r.endLines);
}

// 50 ms pass with every sleep; the user closes the window after the 400th
// (20 s).
class WindowClosingClock final : public GameClock {
 public:
  explicit WindowClosingClock(fake::FakeWindowBackend& screen) : screen_(screen) {}
  std::int64_t count() override { return 50 * static_cast<std::int64_t>(sleeps.size()); }
  std::int64_t frequency() override { return 1000; }
  void sleepMilliseconds(std::uint32_t milliseconds) override {
    sleeps.push_back(milliseconds);
    if (sleeps.size() == 400) screen_.events.push_back(fake::FakeWindowBackend::event(krv::platform::WindowEvent::Kind::Close));
    if (sleeps.size() > 1000) throw std::runtime_error("das Ende wird ohne Ende gehalten");
  }
  std::vector<std::uint32_t> sleeps;

 private:
  fake::FakeWindowBackend& screen_;
};

// The end stays on the screen until the window closes (here after 20 s)
// when hold is on or the last route failed, else for 10 s; a quit time
// ends it earlier, and a background run does not hold at all.
TEST_F(ShowcaseRunTest, TheEndIsHeldUntilTheWindowClosesAfterAFailureOrWithHold) {
  struct Case {
    std::vector<std::string> args;
    bool succeeded = true;
    bool background = false;
    std::size_t sleeps = 0;  // of 50 ms each
  };
  const std::vector<Case> cases = {
      {{}, true, false, 200},
      {{"-showcase-hold"}, true, false, 400},
      {{}, false, false, 400},
      {{"-showcase-hold", "-quit", "3"}, true, false, 60},
      {{"-showcase-hold"}, false, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args) + (c.succeeded ? "" : " failed") + (c.background ? " background" : ""));
    auto otherBackend = std::make_unique<fake::FakeWindowBackend>();
    fake::FakeWindowBackend& screen = *otherBackend;
    GameWindow shown(std::move(otherBackend), "Schaufenster", 640, 480, krv::platform::ScreenRect{0, 0, 656, 519});
    WindowClosingClock stepped(screen);
    std::vector<std::string> args = {"korvel", "-showcase"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    ShowcaseRun r(ShowcaseOptions(args), root(), session, shown, stepped, nullptr, c.background);
    r.lastRouteSucceeded = c.succeeded;
    r.hold();
    EXPECT_EQ(stepped.sleeps.size(), c.sleeps);
    EXPECT_EQ(stepped.sleeps.empty(), screen.presented.empty());
  }
}

TEST_F(ShowcaseRunTest, TheRoutesComeFromTheSourceInTheirOrder) {
  std::vector<std::string> asked;
  const std::vector<Route> routes = loadShowcaseRoutes([&](const std::string& name) {
    asked.push_back(name);
    return Route{name, "wait 1\r\n"};
  });
  EXPECT_EQ(asked, routeNames());
  ASSERT_EQ(routes.size(), 34u);
  EXPECT_EQ(routes[33].name, "34_finale");
}

}  // namespace
}  // namespace halvex::game::test
