// The showcase's command line and where its window goes.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/tools/showcase/showcase_options.h"
#include "engine/tools/showcase/showcase_window.h"
#include "engine/window/game_window.h"
#include "tests/window/fake_window_backend.h"

namespace halvex {
namespace {

using krv::platform::ScreenRect;

// One command line and what it must read as; a non-empty error means the constructor has to throw
// a runtime_error with exactly that text, and the other fields are then not checked. The window is
// written x,y,width,height but expected as two corners, so "10,20,800,600" gives 10, 20,
// 10+800=810, 20+600=620.
struct OptionCase {
  std::vector<std::string> args;  // after the program and "-showcase"
  std::int32_t speed = 1;
  bool windowGiven = false;
  ScreenRect window;
  std::string error;  // empty: accepted
};

// A speed of 0 reads as 1, a space after a comma is accepted, and a zero width is refused. In the
// clamped case 99999999999 becomes 2147483647, and 2147483000+1000 as the right edge is held at
// that limit as well.
TEST(ShowcaseOptionsTest, ReadsTheCommandLine) {
  const std::vector<OptionCase> cases = {
      {{"-showcase-speed", "0"}, 1, false, {}, ""},
      {{"-showcase-speed", "1"}, 1, false, {}, ""},
      {{"-showcase-speed", "3"}, 3, false, {}, ""},
      {{"-showcase-window", "10,20,800,600"}, 1, true, {10, 20, 810, 620}, ""},
      {{"-showcase-window", "-5, 7,1,2"}, 1, true, {-5, 7, -4, 9}, ""},
      // Numbers beyond int are cut to its limits instead of overflowing.
      {{"-showcase-window", "2147483000,99999999999,1000,1"}, 1, true, {2147483000, 2147483647, 2147483647, 2147483647}, ""},
      {{"-showcase-window", "10,20,0,600"}, 1, false, {}, "-showcase-window braucht x,y,breite,höhe: 10,20,0,600"},
      {{"-showcase-window", "10,20,800"}, 1, false, {}, "-showcase-window braucht x,y,breite,höhe: 10,20,800"},
      {{"-showcase-window", "10;20;800;600"}, 1, false, {}, "-showcase-window braucht x,y,breite,höhe: 10;20;800;600"},
      {{"-showcase-window"}, 1, false, {}, "Wert fehlt nach -showcase-window"},
      {{"-shot-tick"}, 1, false, {}, "Wert fehlt nach -shot-tick"},
      {{"-mute", "-showcase-spped", "3"}, 1, false, {}, "unbekannte Option für das Schaufenster: -showcase-spped"},
  };
  // Each case is put after the program name and "-showcase", so only the options under test differ
  // from one case to the next.
  for (const OptionCase& c : cases) {
    std::vector<std::string> args = {"korvel", "-showcase"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    SCOPED_TRACE(testing::PrintToString(args));
    if (!c.error.empty()) {
      // The case fails if construction returns instead of throwing; either way the loop goes on to
      // the next case.
      try {
        ShowcaseOptions{args};
        ADD_FAILURE() << "accepted";
      } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), c.error);
      }
      continue;
    }
    const ShowcaseOptions options(args);
    EXPECT_EQ(options.speed, c.speed);
    EXPECT_EQ(options.windowGiven, c.windowGiven);
    // The rectangle is only compared when a window was given, because the expected value is left
    // at its default otherwise.
    if (c.windowGiven) {
      EXPECT_EQ(options.windowRect, c.window);
    }
  }
}

// Every option is given with its value, and "-background" comes before "-showcase" and is still
// accepted. The shot tick 9000000000 does not fit in 32 bits, so the field has to hold it whole.
TEST(ShowcaseOptionsTest, EveryOptionLandsInItsField) {
  const ShowcaseOptions options({"korvel", "-background", "-showcase", "-data", "spiel", "-showcase-sound",
                                 "-showcase-hold", "-mute", "-shot", "ende.bmp", "-shot-tick", "9000000000",
                                 "-quit-tick", "12", "-quit", "2.5"});
  EXPECT_EQ(options.dataDir, "spiel");
  EXPECT_TRUE(options.sound);
  EXPECT_TRUE(options.hold);
  EXPECT_TRUE(options.mute);
  EXPECT_EQ(options.shotFile, "ende.bmp");
  EXPECT_EQ(options.shotTick, 9000000000);
  EXPECT_EQ(options.quitTick, 12);
  EXPECT_EQ(options.quitSeconds, 2.5);

  const ShowcaseOptions plain({"korvel", "-showcase"});
  EXPECT_FALSE(plain.dataDir.empty());  // the program's folder
  // -1 for the ticks and 0.0 for the seconds stand for not given.
  EXPECT_EQ(plain.shotTick, -1);
  EXPECT_EQ(plain.quitTick, -1);
  EXPECT_EQ(plain.quitSeconds, 0.0);
  EXPECT_FALSE(plain.sound || plain.hold || plain.mute || plain.windowGiven);
}

// With the frame borders 8, 31, 8 and 8 and a scale of 2, the scaled 640x480 client area becomes
// 8+1280+8=1296 wide and 31+960+8=999 high. A given rectangle is taken as it stands, without the
// frame.
TEST(ShowcaseWindowTest, TheOuterRectangleIsTheGivenOneOrTheScaledClientAreaWithItsFrame) {
  const ScreenRect frame{8, 31, 8, 8};
  EXPECT_EQ(showcaseWindowRect(ShowcaseOptions({"korvel"}), 2, frame), (ScreenRect{0, 0, 1296, 999}));
  EXPECT_EQ(showcaseWindowRect(ShowcaseOptions({"korvel", "-showcase-window", "10,20,800,600"}), 2, frame),
            (ScreenRect{10, 20, 810, 620}));

  // A reference to the fake backend is kept before it is moved into the window, so the title and
  // rectangle it was handed can still be read.
  auto backend = std::make_unique<fake::FakeWindowBackend>();
  fake::FakeWindowBackend& desktop = *backend;
  const auto window = openShowcaseWindow(ShowcaseOptions({"korvel", "-showcase-window", "10,20,800,600"}),
                                         std::move(backend));
  EXPECT_EQ(desktop.creation.title, "Halvex (korvel) Schaufenster");
  EXPECT_EQ(desktop.rect, (ScreenRect{10, 20, 810, 620}));
  EXPECT_TRUE(window->placed());
  EXPECT_FALSE(window->integerScaling);
  EXPECT_TRUE(window->blurredBorders);
}

}  // namespace
}  // namespace halvex
