/*
 * Drives GameWindow through a fake window backend and checks what it records: Desk builds one
 * window with the background variable set or unset, then clears the recorded calls so each test
 * sees only the calls its own steps cause. Events are queued on the fake and delivered by
 * pumpMessages, which answers false once a quit is requested. The tests cover creation and
 * showing, held keys and per-pump edges, quitting, Alt+Enter, exclusive display modes and their
 * loss on deactivation, cursor clipping, mouse mapping and presenting. The last two tests check
 * largestWindowFactor and boundWindowFactor directly with a frame of 8, 31, 8, 8.
 */
#include "engine/window/game_window.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/background_run.h"
#include "engine/window/frame_presentation.h"
#include "tests/window/fake_window_backend.h"
#include "tests/kit/messages.h"
#include "tests/kit/scoped_env.h"

namespace halvex {
namespace {

using fake::FakeWindowBackend;
using Kind = krv::platform::WindowEvent::Kind;

// One window on the fake desktop; background runs as the test asks.
struct Desk {
  // Declared before window, so window is destroyed first and env is still in place while the
  // window tears down.
  kit::ScopedEnv env;
  // Non-owning: the backend belongs to window, so this pointer is valid only while window lives.
  FakeWindowBackend* fake = nullptr;
  std::unique_ptr<GameWindow> window;

  // The fake is in the foreground only for non-background runs, matching what the window expects
  // to find.
  explicit Desk(bool background, int width = 640, int height = 480,
                const std::optional<ScreenRect>& placement = std::nullopt) {
    if (background) {
      env.set(kBackgroundVariable, "1");
    } else {
      env.unset(kBackgroundVariable);
    }
    auto backend = std::make_unique<FakeWindowBackend>();
    // The raw pointer must be taken before the unique_ptr is moved into the window.
    fake = backend.get();
    fake->foreground = !background;
    window = std::make_unique<GameWindow>(std::move(backend), "Halvex (korvel)", width, height, placement);
    // Drops the show and paint calls made during construction.
    fake->calls.clear();
  }

  // Delivers the messages and pumps once.
  bool send(std::initializer_list<krv::platform::WindowEvent> events) {
    // Appended rather than replaced, so events a test queued earlier are delivered first.
    fake->events.insert(fake->events.end(), events.begin(), events.end());
    return window->pumpMessages();
  }

  GameWindow& w() { return *window; }
};

// keys is indexed by key code; any held entry counts.
bool anyKeyHeld(const GameWindow& w) { return std::any_of(w.keys.begin(), w.keys.end(), [](bool k) { return k; }); }

TEST(GameWindow, CreatedWithTheFrameAroundTheClientArea) {
  Desk desk(false);
  EXPECT_EQ(desk.fake->creation.title, "Halvex (korvel)");
  EXPECT_TRUE(desk.fake->creation.defaultPosition);
  EXPECT_FALSE(desk.fake->creation.hidden);
  // 640 + 8 + 8 = 656 and 480 + 31 + 8 = 519: the outer rectangle adds the frame to the requested
  // client size.
  EXPECT_EQ(desk.fake->creation.outer.width(), 656);
  EXPECT_EQ(desk.fake->creation.outer.height(), 519);
  EXPECT_EQ(desk.w().clientWidth, 640);
  EXPECT_EQ(desk.w().clientHeight, 480);
  EXPECT_EQ(desk.w().modeWidth, 640);
  EXPECT_EQ(desk.w().modeHeight, 480);
  EXPECT_EQ(desk.w().displayMode, 0);
  EXPECT_TRUE(desk.w().escapeCloses);
  EXPECT_TRUE(desk.w().integerScaling);
  EXPECT_TRUE(desk.w().blurredBorders);
}

// Each case covers one combination of background run and placement: the show call made, where the
// fake ends up, and the rectangle the window reports.
TEST(GameWindow, ShownAccordingToPlacementAndBackground) {
  struct Case {
    bool background;
    bool placed;
    std::vector<std::string> calls;
    ScreenRect outer;
    ScreenRect windowRect;
  };
  // The outer size 1296 × 999 minus the 16 × 39 frame gives the 1280 × 960 client size read back
  // below.
  const ScreenRect placement{10, 20, 1306, 1019};
  const Case cases[] = {
      {false, false, {"show normal", "paint"}, {100, 100, 756, 619}, {}},
      {true, false, {"show minimized-no-activate", "paint"}, {-32000, -32000, -31344, -31481}, {0, 0, 656, 519}},
      {false, true, {"show no-activate", "paint"}, placement, placement},
      {true, true, {"paint"}, placement, placement},  // stays hidden
  };
  for (const Case& c : cases) {
    // Built per case because no Desk is used here, and calls are not cleared, so the
    // construction's show and paint are what is checked.
    kit::ScopedEnv env;
    if (c.background) {
      env.set(kBackgroundVariable, "1");
    } else {
      env.unset(kBackgroundVariable);
    }
    auto backend = std::make_unique<FakeWindowBackend>();
    FakeWindowBackend* fake = backend.get();
    const GameWindow window(std::move(backend), "t", 640, 480,
                            c.placed ? std::optional<ScreenRect>(placement) : std::nullopt);
    // A background run shows minimised without activation, or not at all when placed; a foreground
    // placed window shows without activating.
    EXPECT_EQ(fake->calls, c.calls) << c.background << c.placed;
    EXPECT_EQ(fake->rect, c.outer) << c.background << c.placed;
    EXPECT_EQ(fake->creation.hidden, c.background);
    EXPECT_EQ(window.windowRect(), c.windowRect) << c.background << c.placed;
    EXPECT_EQ(window.placed(), c.placed);
    if (c.placed) {
      // The client size is read back from the placed window.
      EXPECT_EQ(window.clientWidth, 1280);
      EXPECT_EQ(window.clientHeight, 960);
    }
  }
}

TEST(GameWindow, CreationFailureThrows) {
  auto backend = std::make_unique<FakeWindowBackend>();
  backend->createFails = true;
  // The GameWindow is a temporary inside the lambda; the constructor must throw before it can
  // exist.
  EXPECT_EQ(kit::messageOf<std::runtime_error>([&] { GameWindow(std::move(backend), "t", 640, 480); }),
            "Fenster ließ sich nicht anlegen");
}

// One pump delivers keys, a system key with the Alt bit, both buttons and a mouse position outside
// the client area.
TEST(GameWindow, KeysAndButtonsFollowTheirMessages) {
  Desk desk(false);
  desk.send({FakeWindowBackend::key(Kind::KeyDown, vk::kPageDown), FakeWindowBackend::key(Kind::KeyDown, 'A'),
             FakeWindowBackend::key(Kind::SystemKeyDown, vk::kAlt, true),
             FakeWindowBackend::event(Kind::LeftDown), FakeWindowBackend::event(Kind::RightDown),
             FakeWindowBackend::mouse(-20, 300)});
  // keys is indexed by the key code, so kPageDown lands at 0x22 and kAlt at 0x12.
  EXPECT_TRUE(desk.w().keys[0x22]);
  EXPECT_TRUE(desk.w().keys['A']);
  EXPECT_TRUE(desk.w().keys[0x12]);
  EXPECT_TRUE(desk.w().leftButton);
  EXPECT_TRUE(desk.w().rightButton);
  EXPECT_TRUE(desk.fake->captured);
  EXPECT_TRUE(desk.w().mouseSeen);
  // The negative coordinate is stored as sent, not clamped.
  EXPECT_EQ(desk.w().mouseX, -20);
  EXPECT_EQ(desk.w().mouseY, 300);

  desk.send({FakeWindowBackend::key(Kind::KeyUp, vk::kPageDown), FakeWindowBackend::key(Kind::SystemKeyUp, vk::kAlt),
             FakeWindowBackend::event(Kind::LeftUp)});
  EXPECT_FALSE(desk.w().keys[0x22]);
  EXPECT_FALSE(desk.w().keys[0x12]);
  EXPECT_TRUE(desk.w().keys['A']);
  EXPECT_FALSE(desk.w().leftButton);
  // The left button's release frees the capture even though the right button is still held.
  EXPECT_FALSE(desk.fake->captured);
  EXPECT_TRUE(desk.w().rightButton);
}

// The edges of one pump, as "L+ L- R+ R- K+ K-" for the left and right
// button and the key 'W' (only those that are set).
std::string edgesOf(const GameWindow& w) {
  std::string text;
  // Names are joined by single spaces with none at the start, so "" means no edges at all.
  const auto add = [&](bool set, const char* name) {
    if (set) text += text.empty() ? name : std::string(" ") + name;
  };
  add(w.leftPressed, "L+");
  add(w.leftReleased, "L-");
  add(w.rightPressed, "R+");
  add(w.rightReleased, "R-");
  add(w.keysPressed['W'], "K+");
  add(w.keysReleased['W'], "K-");
  return text;
}

// Messages that arrive between two frames leave their edges for the frame,
// however short the press: a tap is pressed and released though the held
// state does not change; the next pump without messages has no edges.
TEST(GameWindow, EdgesKeepEveryPressAndReleaseBetweenTwoPumps) {
  using F = FakeWindowBackend;
  // before is pumped first so its edges are used up; between is the pump whose edges and held
  // state are checked.
  struct Case {
    const char* name;
    std::vector<krv::platform::WindowEvent> before;  // an earlier pump
    std::vector<krv::platform::WindowEvent> between;
    const char* edges;
    bool leftHeld;
    bool keyHeld;
  };
  const Case cases[] = {
      {"left tap", {}, {F::event(Kind::LeftDown), F::event(Kind::LeftUp)}, "L+ L-", false, false},
      {"right tap", {}, {F::event(Kind::RightDown), F::event(Kind::RightUp)}, "R+ R-", false, false},
      {"key tap", {}, {F::key(Kind::KeyDown, 'W'), F::key(Kind::KeyUp, 'W')}, "K+ K-", false, false},
      {"left press", {}, {F::event(Kind::LeftDown)}, "L+", true, false},
      {"left let go and pressed again",
       {F::event(Kind::LeftDown)},
       {F::event(Kind::LeftUp), F::event(Kind::LeftDown)},
       "L+ L-",
       true,
       false},
      {"auto-repeat is no new press",
       {F::key(Kind::KeyDown, 'W')},
       {F::key(Kind::KeyDown, 'W', false, true), F::key(Kind::KeyDown, 'W', false, true)},
       "",
       false,
       true},
      {"focus lost while held",
       {F::event(Kind::LeftDown), F::key(Kind::KeyDown, 'W')},
       {F::activate(false), F::event(Kind::KillFocus)},
       "L- K-",
       false,
       false},
  };
  // A fresh Desk per case, so no held state leaks from one case into the next.
  for (const Case& c : cases) {
    Desk desk(false);
    desk.fake->events.insert(desk.fake->events.end(), c.before.begin(), c.before.end());
    desk.w().pumpMessages();
    desk.fake->events.insert(desk.fake->events.end(), c.between.begin(), c.between.end());
    // A tap inside one pump leaves both edges set although the held state ends where it began.
    desk.w().pumpMessages();
    EXPECT_EQ(edgesOf(desk.w()), c.edges) << c.name;
    EXPECT_EQ(desk.w().leftButton, c.leftHeld) << c.name;
    EXPECT_EQ(desk.w().keys['W'], c.keyHeld) << c.name;
    // A pump with no messages must clear every edge from the one before.
    desk.w().pumpMessages();
    EXPECT_EQ(edgesOf(desk.w()), "") << c.name << ": the next frame";
  }
}

// What was typed between two frames, in the order typed: each press once,
// a key pressed again after its release twice, auto-repeat not at all.
TEST(GameWindow, KeyPressOrderKeepsThePressesInTheOrderOfTheirMessages) {
  using F = FakeWindowBackend;
  Desk desk(false);
  // The repeated E (fourth argument true) is skipped, while E pressed again after its KeyUp is
  // listed a second time.
  desk.send({F::key(Kind::KeyDown, 'Z'), F::key(Kind::KeyDown, 'W'), F::key(Kind::KeyUp, 'Z'),
             F::key(Kind::KeyDown, 'E'), F::key(Kind::KeyDown, 'E', false, true), F::key(Kind::KeyUp, 'E'),
             F::key(Kind::KeyDown, 'E'), F::key(Kind::KeyUp, 'W'), F::key(Kind::KeyDown, 'I')});
  EXPECT_EQ(desk.w().keyPressOrder, (std::vector<std::uint8_t>{'Z', 'W', 'E', 'E', 'I'}));
  // The list belongs to one pump and is empty after the next.
  desk.send({});
  EXPECT_TRUE(desk.w().keyPressOrder.empty());
}

TEST(GameWindow, LosingTheFocusReleasesEveryKeyAndButton) {
  Desk desk(false);
  desk.send({FakeWindowBackend::key(Kind::KeyDown, vk::kShift), FakeWindowBackend::key(Kind::KeyDown, vk::kUp),
             FakeWindowBackend::key(Kind::KeyDown, '7'), FakeWindowBackend::event(Kind::LeftDown),
             FakeWindowBackend::event(Kind::RightDown)});
  ASSERT_TRUE(anyKeyHeld(desk.w()));
  // Deactivation and focus loss release everything without any KeyUp or button-up message.
  desk.send({FakeWindowBackend::activate(false), FakeWindowBackend::event(Kind::KillFocus)});
  EXPECT_FALSE(anyKeyHeld(desk.w()));
  EXPECT_FALSE(desk.w().leftButton);
  EXPECT_FALSE(desk.w().rightButton);
  EXPECT_FALSE(desk.w().active);
}

TEST(GameWindow, QuitIsRequestedOnceAndForever) {
  {
    Desk desk(false);
    // Escape with the Alt bit is a system key and does not quit, so the pump still answers true.
    EXPECT_TRUE(desk.send({FakeWindowBackend::key(Kind::SystemKeyDown, vk::kEscape, true)}));  // Alt+Escape
    // Plain Escape quits while escapeCloses is set, yet it is still recorded as held.
    EXPECT_FALSE(desk.send({FakeWindowBackend::key(Kind::KeyDown, vk::kEscape)}));
    EXPECT_TRUE(desk.w().keys[vk::kEscape]);
    // Once quit is requested every later pump answers false, with or without messages.
    EXPECT_FALSE(desk.send({FakeWindowBackend::key(Kind::KeyUp, vk::kEscape)}));
    EXPECT_FALSE(desk.w().pumpMessages());
  }
  {
    Desk desk(false);
    // With escapeCloses off, Escape is an ordinary key and only Close or Quit ends the run.
    desk.w().escapeCloses = false;
    EXPECT_TRUE(desk.send({FakeWindowBackend::key(Kind::KeyDown, vk::kEscape)}));
    // Closing leaves the window in place; the next pump answers false.
    EXPECT_FALSE(desk.send({FakeWindowBackend::event(Kind::Close)}));
    EXPECT_TRUE(desk.w().quitRequested);
    EXPECT_FALSE(desk.w().pumpMessages());
  }
  {
    Desk desk(false);
    EXPECT_FALSE(desk.send({FakeWindowBackend::event(Kind::Quit)}));
  }
}

// A non-repeating Alt+Enter unless repeat is set; repeats model the key held down.
krv::platform::WindowEvent altEnter(bool repeat = false) {
  return FakeWindowBackend::key(Kind::SystemKeyDown, vk::kReturn, true, repeat);
}

TEST(GameWindow, AltEnterTogglesOncePerPress) {
  Desk desk(false);
  // A rectangle other than the fake's default 100, 100, so restoring the saved one is visible.
  desk.fake->rect = {200, 150, 856, 669};
  desk.send({altEnter()});
  EXPECT_EQ(desk.w().displayMode, 1);
  // The flag is taken once: the second call finds it cleared.
  EXPECT_TRUE(desk.w().takeDisplayModeChanged());
  EXPECT_FALSE(desk.w().takeDisplayModeChanged());
  EXPECT_FALSE(desk.w().keys[vk::kReturn]);  // Alt+Enter holds no key
  EXPECT_EQ(desk.w().savedWindowRect(), (ScreenRect{200, 150, 856, 669}));
  // Mode 1 places a frameless pop-up over the fake monitor, 3840 × 2160, which becomes the client
  // size.
  EXPECT_EQ(desk.fake->calls, (std::vector<std::string>{"place popup 0,0,3840,2160"}));
  EXPECT_EQ(desk.w().clientWidth, 3840);
  EXPECT_EQ(desk.w().clientHeight, 2160);

  // Held down: the repeats change nothing.
  desk.send({altEnter(true), altEnter(true), altEnter(true)});
  EXPECT_EQ(desk.w().displayMode, 1);
  EXPECT_FALSE(desk.w().takeDisplayModeChanged());

  // The KeyUp ends the held press, so the next Alt+Enter toggles back and the saved rectangle
  // returns.
  desk.send({FakeWindowBackend::key(Kind::SystemKeyUp, vk::kReturn), altEnter()});
  EXPECT_EQ(desk.w().displayMode, 0);
  EXPECT_TRUE(desk.w().takeDisplayModeChanged());
  EXPECT_EQ(desk.fake->rect, (ScreenRect{200, 150, 856, 669}));
  EXPECT_EQ(desk.w().clientWidth, 640);
  EXPECT_EQ(desk.w().clientHeight, 480);
}

TEST(GameWindow, AltEnterDoesNothingInAPlacedWindow) {
  // A placed window must keep its placement, so Alt+Enter makes no backend call.
  Desk desk(false, 640, 480, ScreenRect{0, 0, 656, 519});
  desk.send({altEnter()});
  EXPECT_EQ(desk.w().displayMode, 0);
  EXPECT_FALSE(desk.w().takeDisplayModeChanged());
  EXPECT_TRUE(desk.fake->calls.empty());
}

TEST(GameWindow, AltEnterToExclusiveAndEnterWithoutAlt) {
  Desk desk(false);
  desk.fake->acceptedModes = {{1920, 1440}};
  // Alt+Enter now switches to exclusive mode 2 instead of the pop-up mode 1.
  desk.w().altEnterMode = 2;
  // Enter without the Alt bit is an ordinary (system) key.
  desk.send({FakeWindowBackend::key(Kind::SystemKeyDown, vk::kReturn, false)});
  EXPECT_TRUE(desk.w().keys[vk::kReturn]);
  EXPECT_EQ(desk.w().displayMode, 0);
  desk.send({altEnter()});
  EXPECT_EQ(desk.w().displayMode, 2);
  EXPECT_TRUE(desk.w().displayChanged());
  EXPECT_EQ(desk.w().exclusiveWidth(), 1920);
}

TEST(GameWindow, ExclusiveSizesFromTheLargestFactorDown) {
  Desk desk(false);
  desk.fake->acceptedModes = {{1280, 960}, {640, 480}};
  // The first factor is min(3840 / 640, 2160 / 480) = min(6, 4.5) = 4, so 2560 × 1920 is tried
  // first and each refused size drops the factor by one until 1280 × 960 is accepted.
  desk.w().setDisplayMode(2);
  EXPECT_EQ(desk.fake->calls, (std::vector<std::string>{"mode 2560x1920", "mode 1920x1440", "mode 1280x960",
                                                        "place popup 0,0,1280,960"}));
  EXPECT_TRUE(desk.w().displayChanged());
  EXPECT_EQ(desk.w().exclusiveWidth(), 1280);
  EXPECT_EQ(desk.w().exclusiveHeight(), 960);
  EXPECT_EQ(desk.w().clientWidth, 1280);
  EXPECT_EQ(desk.w().clipArmed(), true);
  // Only a switch made by Alt+Enter sets the flag that takeDisplayModeChanged reports.
  EXPECT_FALSE(desk.w().takeDisplayModeChanged());  // the owner's switch is not the user's

  // Back to the window: the desktop's resolution first.
  desk.fake->calls.clear();
  desk.w().setDisplayMode(0);
  // The display mode is restored before the window goes back to its framed default rectangle.
  EXPECT_EQ(desk.fake->calls, (std::vector<std::string>{"restore mode", "place overlapped 100,100,756,619"}));
  EXPECT_FALSE(desk.w().displayChanged());
}

TEST(GameWindow, ExclusiveModeFallsBackToAPopupOverTheMonitor) {
  Desk desk(false);
  desk.w().setDisplayMode(2);
  // No size is accepted, so after factor 1 the window falls back to the pop-up of mode 1 and holds
  // no display.
  EXPECT_EQ(desk.fake->calls, (std::vector<std::string>{"mode 2560x1920", "mode 1920x1440", "mode 1280x960",
                                                        "mode 640x480", "place popup 0,0,3840,2160"}));
  EXPECT_FALSE(desk.w().displayChanged());
  EXPECT_EQ(desk.w().exclusiveWidth(), 0);
}

TEST(GameWindow, ExclusiveModeMultipliesThePresentedFrame) {
  Desk desk(false, 1280, 960);
  // Presenting a 320 × 200 frame sets the mode size the exclusive factors are built from.
  desk.w().present(Surface(320, 200));
  desk.fake->calls.clear();
  desk.w().setDisplayMode(2);
  // k = min(3840 / 320, 2160 / 200) = 10.
  EXPECT_EQ(desk.fake->calls.front(), "mode 3200x2000");
  // Factors 10 down to 1 each give one refused mode call, then the pop-up: 11 calls.
  EXPECT_EQ(desk.fake->calls.size(), 11u);  // ten sizes refused, then the pop-up
}

TEST(GameWindow, ExclusiveModeWithoutMonitorInformation) {
  Desk desk(false);
  // Without monitor information the primary screen's 1920 × 1200 is used: min(1920 / 640, 1200 /
  // 480) = min(3, 2.5) = 2, so 1280 × 960 is tried first.
  desk.fake->monitorKnown = false;  // the primary screen, 1920 × 1200, stands in
  desk.w().setDisplayMode(1);
  EXPECT_EQ(desk.fake->calls, (std::vector<std::string>{"place popup 0,0,1920,1200"}));
  desk.fake->calls.clear();
  desk.w().setDisplayMode(2);
  EXPECT_EQ(desk.fake->calls,
            (std::vector<std::string>{"mode 1280x960", "mode 640x480", "place popup 0,0,1920,1200"}));
}

TEST(GameWindow, ExclusiveModeGivesTheDisplayBackWhileInactive) {
  Desk desk(false);
  desk.fake->acceptedModes = {{2560, 1920}};
  desk.w().setDisplayMode(2);
  desk.fake->calls.clear();

  desk.send({FakeWindowBackend::activate(false), FakeWindowBackend::event(Kind::KillFocus)});
  // Losing the focus gives the display back and minimises, while displayMode stays 2 so the mode
  // can be taken again.
  EXPECT_EQ(desk.fake->calls, (std::vector<std::string>{"restore mode", "show minimize"}));
  EXPECT_FALSE(desk.w().displayChanged());
  EXPECT_EQ(desk.w().displayMode, 2);

  // Clicked in the task bar: minimised activation first changes nothing…
  desk.fake->calls.clear();
  desk.fake->foreground = true;
  // An activation flagged as minimised takes nothing back yet.
  desk.send({FakeWindowBackend::activate(true, true)});
  EXPECT_TRUE(desk.fake->calls.empty());
  // …the restore's size message while in front takes the display again.
  desk.fake->minimized = false;
  // Only once the fake is no longer minimised and in front does a size message set the mode and
  // place the pop-up again.
  desk.send({FakeWindowBackend::size(3840, 2160)});
  EXPECT_EQ(desk.fake->calls, (std::vector<std::string>{"mode 2560x1920", "place popup 0,0,2560,1920"}));
  EXPECT_TRUE(desk.w().displayChanged());

  // A second size message finds the display taken.
  desk.fake->calls.clear();
  // The display is already held, so neither message causes a call.
  desk.send({FakeWindowBackend::size(2560, 1920), FakeWindowBackend::activate(true)});
  EXPECT_TRUE(desk.fake->calls.empty());
  EXPECT_TRUE(desk.w().clipArmed());
}

TEST(GameWindow, ReactivationTakesTheDisplayAgain) {
  Desk desk(false);
  desk.fake->acceptedModes = {{2560, 1920}};
  desk.w().setDisplayMode(2);
  desk.send({FakeWindowBackend::activate(false), FakeWindowBackend::event(Kind::KillFocus)});
  desk.fake->minimized = false;
  desk.fake->calls.clear();
  // A plain activation of an unminimised window retakes the mode without waiting for a size
  // message.
  desk.send({FakeWindowBackend::activate(true)});
  EXPECT_EQ(desk.fake->calls, (std::vector<std::string>{"mode 2560x1920", "place popup 0,0,2560,1920"}));
  EXPECT_TRUE(desk.w().active);
}

TEST(GameWindow, DestructionGivesBackClipAndDisplay) {
  Desk desk(false);
  desk.fake->acceptedModes = {{2560, 1920}};
  desk.w().setDisplayMode(2);
  desk.w().setCursorConfined(true);
  ASSERT_TRUE(desk.w().clipApplied());
  desk.fake->calls.clear();
  std::vector<std::string> calls;
  // The fake dies with the window, so its calls during destruction are written into this local
  // vector instead.
  desk.fake->finalCalls = &calls;
  desk.window.reset();
  // The clip is freed before the display mode is restored.
  EXPECT_EQ(calls, (std::vector<std::string>{"clip free", "restore mode"}));
}

TEST(GameWindow, BackgroundRunsNeverTouchTheDesktop) {
  Desk desk(true);
  desk.fake->acceptedModes = {{1280, 960}};
  desk.send({FakeWindowBackend::activate(true), FakeWindowBackend::event(Kind::LeftDown)});
  EXPECT_TRUE(desk.w().active);

  desk.w().setDisplayMode(2);
  // Only asked, never changed; the window itself is not moved.
  EXPECT_EQ(desk.fake->calls, (std::vector<std::string>{"mode 2560x1920 test", "mode 1920x1440 test",
                                                        "mode 1280x960 test"}));
  EXPECT_FALSE(desk.w().displayChanged());
  EXPECT_EQ(desk.w().exclusiveWidth(), 1280);
  // The pop-up rectangle is computed but the window is not moved; a pop-up has no frame, so the
  // client size equals it.
  EXPECT_EQ(desk.w().windowRect(), (ScreenRect{0, 0, 1280, 960}));
  EXPECT_EQ(desk.w().clientWidth, 1280);  // a pop-up has no frame
  EXPECT_EQ(desk.fake->display.x, 3840);

  // The clip is computed, never applied.
  desk.fake->calls.clear();
  // The clip rectangle is computed and reported by clipSet, but no clip call reaches the backend.
  desk.w().setCursorConfined(true);
  EXPECT_TRUE(desk.w().clipSet());
  EXPECT_FALSE(desk.w().clipApplied());
  EXPECT_EQ(desk.w().clipRect(), (ScreenRect{0, 0, 1280, 960}));
  EXPECT_TRUE(desk.fake->calls.empty());

  // Back to the window: the stored rectangle, computed only.
  desk.w().setDisplayMode(0);
  // Mode 0 computes the framed 656 × 519 rectangle at the origin, again without placing the
  // window.
  EXPECT_EQ(desk.w().windowRect(), (ScreenRect{0, 0, 656, 519}));
  EXPECT_EQ(desk.w().clientWidth, 640);
  EXPECT_EQ(desk.w().clientHeight, 480);
  desk.w().setDisplayMode(1);
  EXPECT_EQ(desk.w().clientWidth, 3840);
  EXPECT_TRUE(desk.fake->calls.empty());  // not even a restore of the minimised window
  EXPECT_FALSE(desk.fake->clip.has_value());
}

TEST(GameWindow, BackgroundDeactivationKeepsExclusiveState) {
  Desk desk(true);
  desk.w().setDisplayMode(2);
  desk.fake->calls.clear();
  // Neither deactivation nor the later activation and size message make a backend call in a
  // background run.
  desk.send({FakeWindowBackend::activate(false), FakeWindowBackend::activate(true, true),
             FakeWindowBackend::size(3840, 2160)});
  EXPECT_TRUE(desk.fake->calls.empty());
  EXPECT_TRUE(desk.w().clipArmed());  // a minimised activation still arms in background runs
}

TEST(GameWindow, CursorIsConfinedToThePicture) {
  Desk desk(false, 1920, 1080);
  desk.w().present(Surface(640, 480));
  // The clip waits for a click: setting it before any button press applies nothing.
  desk.w().setCursorConfined(true);
  EXPECT_FALSE(desk.w().clipApplied());  // not armed yet
  EXPECT_TRUE(desk.fake->calls.empty());

  desk.send({FakeWindowBackend::event(Kind::LeftDown)});
  desk.w().setCursorConfined(true);
  // The client area starts at (100 + 8, 100 + 31); the picture is
  // (320, 60, 1280, 960) inside it.
  const ScreenRect expected{428, 191, 1708, 1151};
  EXPECT_EQ(desk.w().clipRect(), expected);
  EXPECT_EQ(desk.fake->calls, (std::vector<std::string>{"clip " + fake::text(expected)}));
  // A clip already in force is not sent again, so the call count stays at one.
  desk.w().setCursorConfined(true);  // already in force: not set again
  EXPECT_EQ(desk.fake->calls.size(), 1u);

  // Leaving the foreground makes the next confinement request free the clip instead of applying
  // it.
  desk.fake->foreground = false;
  desk.w().setCursorConfined(true);
  EXPECT_FALSE(desk.w().clipApplied());
  EXPECT_FALSE(desk.w().clipSet());
  EXPECT_EQ(desk.fake->calls.back(), "clip free");

  // Minimising disarms: back in front, the clip waits for a click.
  desk.fake->foreground = true;
  // A minimising size message disarms the clip until another click arms it.
  desk.send({FakeWindowBackend::size(0, 0, true)});
  desk.w().setCursorConfined(true);
  EXPECT_FALSE(desk.w().clipApplied());
  // A right press followed by EnterSizeMove leaves the clip unapplied; a right press on its own
  // then arms it.
  desk.send({FakeWindowBackend::event(Kind::RightDown), FakeWindowBackend::event(Kind::EnterSizeMove)});
  desk.w().setCursorConfined(true);
  EXPECT_FALSE(desk.w().clipApplied());
  desk.send({FakeWindowBackend::event(Kind::RightDown)});
  desk.w().setCursorConfined(true);
  EXPECT_TRUE(desk.w().clipApplied());
  desk.w().setCursorConfined(false);
  EXPECT_FALSE(desk.w().clipApplied());
}

TEST(GameWindow, OverflowingPictureConfinesToTheClientArea) {
  Desk desk(false, 1250, 940);  // the picture is (−15, −10, 1280, 960)
  desk.w().present(Surface(640, 480));
  desk.send({FakeWindowBackend::event(Kind::LeftDown)});
  desk.w().setCursorConfined(true);
  // The picture overflows the client area, so the clip is the client area itself: 108, 131 with
  // size 1250 × 940.
  EXPECT_EQ(desk.w().clipRect(), (ScreenRect{108, 131, 108 + 1250, 131 + 940}));
}

TEST(GameWindow, PlacedWindowsAreNeverConfined) {
  Desk desk(false, 640, 480, ScreenRect{0, 0, 656, 519});
  desk.send({FakeWindowBackend::event(Kind::LeftDown)});
  // A placed window takes no mouse capture on a click, and no clip either.
  EXPECT_FALSE(desk.fake->captured);  // no capture either
  desk.w().setCursorConfined(true);
  EXPECT_FALSE(desk.w().clipSet());
  EXPECT_TRUE(desk.fake->calls.empty());
}

TEST(GameWindow, MouseMapsThroughThePictureRectangle) {
  // At 1920 × 1080 the picture is 320, 60, 1280 × 960, so each frame pixel spans two screen
  // pixels.
  Desk desk(false, 1920, 1080);
  struct Case {
    int mouseX, mouseY, frameX, frameY;
  };
  const Case cases[] = {
      {100, 500, 0, 220},       // left of the picture
      {1700, 2000, 639, 479},   // right of and below it
      {961, 63, 320, 1},        // 640 × 641 / 1280, 480 × 3 / 960
      {-50, -50, 0, 0},         // captured outside the window
      {319, 59, 0, 0},          // −0.5 truncates toward zero
  };
  for (const Case& c : cases) {
    desk.send({FakeWindowBackend::mouse(c.mouseX, c.mouseY)});
    int x = -1, y = -1;
    desk.w().mouseToFrame(640, 480, x, y);
    EXPECT_EQ(x, c.frameX) << c.mouseX << "," << c.mouseY;
    EXPECT_EQ(y, c.frameY) << c.mouseX << "," << c.mouseY;
  }
  int x = -1, y = -1;
  // With a zero client width there is no picture rectangle, and the result is 0, 0.
  desk.w().clientWidth = 0;  // nothing to map through
  desk.w().mouseToFrame(640, 480, x, y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
}

TEST(GameWindow, SizeMessagesSetTheClientSize) {
  Desk desk(false);
  desk.send({FakeWindowBackend::size(1000, 700)});
  EXPECT_EQ(desk.w().clientWidth, 1000);
  EXPECT_EQ(desk.w().clientHeight, 700);
  // A minimising size message carries 0 × 0, which must not overwrite the client size.
  desk.send({FakeWindowBackend::size(0, 0, true)});  // minimised: the size stays
  EXPECT_EQ(desk.w().clientWidth, 1000);
}

TEST(GameWindow, PresentComposesTheClientArea) {
  Desk desk(false, 1366, 768);
  Surface frame(640, 480);
  frame.fillRect(0, 0, 320, 240, 0x00FF8000);
  desk.w().blurredBorders = false;
  desk.w().present(frame);
  std::vector<std::uint32_t> expected, border;
  // The window must compose exactly what presentFrame gives for its client size and its options:
  // integer scaling on by default, blurred borders turned off above.
  presentFrame(expected, 1366, 768, frame, true, false, border);
  EXPECT_EQ(desk.fake->presentedWidth, 1366);
  EXPECT_EQ(desk.fake->presentedHeight, 768);
  EXPECT_EQ(desk.fake->presented, expected);

  // Minimised: nothing is drawn and the frame size stays.
  desk.fake->presented.clear();
  desk.fake->minimized = true;
  // Nothing is drawn while minimised, and the new frame's size does not reach modeWidth.
  desk.w().present(Surface(320, 200));
  EXPECT_TRUE(desk.fake->presented.empty());
  EXPECT_EQ(desk.w().modeWidth, 640);
}

TEST(GameWindow, HiddenCursorFollowsTheSetting) {
  Desk desk(false);
  desk.w().hideCursor = true;
  // The setting takes effect on the next pump, not at the time it is assigned.
  desk.w().pumpMessages();
  EXPECT_TRUE(desk.fake->cursorHidden);
  desk.w().hideCursor = false;
  desk.w().pumpMessages();
  EXPECT_FALSE(desk.fake->cursorHidden);
}

TEST(GameWindow, UnknownDisplayModesAreIgnored) {
  Desk desk(false);
  // Only modes 0 to 2 are accepted; 3 and −1 change nothing and make no call.
  desk.w().setDisplayMode(3);
  desk.w().setDisplayMode(-1);
  EXPECT_EQ(desk.w().displayMode, 0);
  EXPECT_TRUE(desk.fake->calls.empty());
}

TEST(LargestWindowFactor, FitsTheFramedWindowIntoTheWorkArea) {
  // The frame adds 8 + 8 = 16 to the width and 31 + 8 = 39 to the height.
  const ScreenRect frame{8, 31, 8, 8};
  struct Case {
    int width, height;
    std::optional<ScreenRect> workArea;
    int expected;
  };
  // With the task bar on top the work area is 3840 × 2120: factor 4 needs 2576 × 1959, factor 5
  // needs 3216 × 2439, which is too tall. No work area or a non-positive size gives 1.
  const Case cases[] = {
      {640, 480, ScreenRect{0, 0, 1920, 1040}, 2},   // 1296 × 999 fits, 1936 wide does not
      {640, 480, ScreenRect{0, 0, 1936, 1479}, 3},   // exactly
      {640, 480, ScreenRect{0, 0, 1935, 1479}, 2},
      {640, 480, ScreenRect{0, 40, 3840, 2160}, 4},  // a task bar on top
      {100, 100, ScreenRect{0, 0, 3840, 2160}, 8},   // never more than 8
      {640, 480, ScreenRect{0, 0, 1280, 1024}, 1},
      {640, 480, std::nullopt, 1},
      {0, 480, ScreenRect{0, 0, 3840, 2160}, 1},
      {640, -1, ScreenRect{0, 0, 3840, 2160}, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(largestWindowFactor(c.width, c.height, c.workArea, frame), c.expected)
        << c.width << "x" << c.height << " in " << (c.workArea ? fake::text(*c.workArea) : "nichts");
  }
}

TEST(BoundWindowFactor, LowersAFactorWhoseWindowDoesNotFit) {
  const ScreenRect frame{8, 31, 8, 8};
  struct Case {
    int factor;
    std::optional<ScreenRect> workArea;
    int expected;
    bool byDisplay;
  };
  // Without a work area 25 × 640 = 16000 stays within 16384 while 26 × 640 = 16640 does not, so 25
  // is the limit. At 30000 × 30000 factor 40 would fit the display, but the side limit still
  // lowers it to 25 with byDisplay false.
  const Case cases[] = {
      {2, ScreenRect{0, 0, 1920, 1040}, 2, false},   // fits: kept
      {99, ScreenRect{0, 0, 1920, 1040}, 2, true},   // the largest that fits
      {12, ScreenRect{0, 0, 8000, 6000}, 12, false}, // above largestWindowFactor's 8, but it fits
      {3, ScreenRect{0, 0, 1935, 1479}, 2, true},    // one pixel short
      {4, ScreenRect{0, 0, 600, 400}, 1, true},      // nothing fits: 1 all the same
      {1, ScreenRect{0, 0, 600, 400}, 1, false},
      // No display to fit: the client area stays within 16384 pixels.
      {99, std::nullopt, 25, false},
      {25, std::nullopt, 25, false},
      {2, std::nullopt, 2, false},
      {0, std::nullopt, 1, false},
      // Even a display wider than that does not lift the side limit.
      {40, ScreenRect{0, 0, 30000, 30000}, 25, false},
  };
  for (const Case& c : cases) {
    const WindowFactor bound = boundWindowFactor(c.factor, 640, 480, c.workArea, frame);
    const std::string where = c.workArea ? fake::text(*c.workArea) : "nichts";
    EXPECT_EQ(bound.factor, c.expected) << c.factor << " in " << where;
    // lowered means only that the result is below the request, so raising 0 to 1 does not count as
    // lowered.
    EXPECT_EQ(bound.lowered, c.expected < c.factor) << c.factor << " in " << where;
    EXPECT_EQ(bound.byDisplay, c.byDisplay) << c.factor << " in " << where;
  }
}

}  // namespace
}  // namespace halvex
