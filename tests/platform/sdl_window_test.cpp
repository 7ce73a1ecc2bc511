// The engine's window on SDL's offscreen driver: what a presented frame
// looks like in the window, and SDL's own events through the message pump.

#include "platform/sdl_window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/background_run.h"
#include "engine/window/frame_presentation.h"
#include "engine/window/game_window.h"
#include "platform/display.h"
#include "tests/kit/scoped_env.h"

namespace halvex {
namespace {

// No display, the offscreen driver, not a background run (unless a test
// says so): a real window that nobody sees.
struct Offscreen {
  // Offscreen is declared before the GameWindow in each test, so these environment changes are in
  // place when the window is made.
  kit::ScopedEnv env;
  Offscreen() {
    // The background variable is cleared because a background run makes the window minimised and
    // present nothing, which would leave these tests nothing to read back.
    env.unset("DISPLAY").unset("WAYLAND_DISPLAY").unset(kBackgroundVariable).set("SDL_VIDEODRIVER", "offscreen");
  }
};

// Fills a pattern that differs along both axes, so a shifted, flipped or wrongly scaled copy shows
// as mismatched pixels: (1, 0) holds 131 and (0, 1) holds 7 << 12 = 28672. The mask keeps the top
// byte zero.
Surface patternSurface(int width, int height) {
  Surface s(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) s.row(y)[x] = static_cast<std::uint32_t>(((y * 7) << 12) ^ (x * 131)) & 0xFFFFFF;
  }
  return s;
}

// The window's pixels as read back, row after row, so at(x, y) reads index y * width + x.
struct Shown {
  std::vector<std::uint32_t> pixels;
  int width = 0;
  int height = 0;
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Fails the test when the backend cannot read the presented frame back; the pixels are then left
// empty.
Shown readBack(GameWindow& window) {
  Shown shown;
  EXPECT_TRUE(window.backend().readPresented(shown.pixels, shown.width, shown.height));
  return shown;
}

// Used to address pushed SDL events to this window; the dynamic_cast to a reference throws
// std::bad_cast if the backend is not the SDL one.
std::uint32_t windowId(GameWindow& window) {
  return dynamic_cast<krv::platform::SdlWindowBackend&>(window.backend()).windowId();
}

TEST(SdlWindow, PresentedFrameSitsWherePresentRectPutsIt) {
  const Offscreen offscreen;
  GameWindow window("Halvex (korvel)", 800, 600);
  window.pumpMessages();
  ASSERT_EQ(window.clientWidth, 800);
  ASSERT_EQ(window.clientHeight, 600);
  // With blurred borders off, every pixel outside the frame must be black (0).
  window.blurredBorders = false;
  const Surface frame = patternSurface(640, 480);
  window.present(frame);

  const Shown shown = readBack(window);
  ASSERT_EQ(shown.width, 800);
  ASSERT_EQ(shown.height, 600);
  // An 800×600 window shows the 640×480 frame unscaled and centred: (800 - 640) / 2 = 80 and (600
  // - 480) / 2 = 60.
  const Rect r = presentRect(640, 480, 800, 600, true);
  ASSERT_EQ(r, (Rect{80, 60, 640, 480}));
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 800; ++x) {
      const bool inside = x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
      ASSERT_EQ(shown.at(x, y), inside ? frame.pixel(x - r.x, y - r.y) : 0u) << x << "," << y;
    }
  }
}

TEST(SdlWindow, ScaledFrameRepeatsEveryPixel) {
  const Offscreen offscreen;
  // A window exactly twice the frame's size scales by 2 on each axis, so window pixel (x, y) shows
  // frame pixel (x / 2, y / 2); (5, 3), for example, shows (2, 1).
  GameWindow window("Halvex (korvel)", 640 * 2, 480 * 2);
  const Surface frame = patternSurface(640, 480);
  window.present(frame);
  const Shown shown = readBack(window);
  ASSERT_EQ(shown.width, 1280);
  ASSERT_EQ(shown.height, 960);
  for (int y = 0; y < 960; ++y) {
    for (int x = 0; x < 1280; ++x) ASSERT_EQ(shown.at(x, y), frame.pixel(x / 2, y / 2)) << x << "," << y;
  }
}

TEST(SdlWindow, BlurredBordersAreShownAsComposed) {
  const Offscreen offscreen;
  GameWindow window("Halvex (korvel)", 1366, 768);
  const Surface frame = patternSurface(640, 480);
  window.present(frame);
  std::vector<std::uint32_t> expected, border;
  // presentFrame composes the expected pixels for a 1366×768 window, borders included, and the
  // window must show exactly those pixels.
  presentFrame(expected, 1366, 768, frame, true, true, border);
  const Shown shown = readBack(window);
  ASSERT_EQ(shown.width, 1366);
  EXPECT_EQ(shown.pixels, expected);
  EXPECT_NE(shown.at(0, 0), 0u);  // a blurred border, not black
}

// Queues a key event with the window id, pressed state, repeat flag and modifiers; the window sees
// it on its next pumpMessages.
void pushKey(std::uint32_t window, bool down, SDL_Keycode symbol, SDL_Scancode scancode, Uint16 modifiers = 0,
             bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.windowID = window;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = repeat ? 1 : 0;
  e.key.keysym.sym = symbol;
  e.key.keysym.scancode = scancode;
  e.key.keysym.mod = modifiers;
  ASSERT_EQ(SDL_PushEvent(&e), 1);
}

void pushWindowEvent(std::uint32_t window, Uint8 kind, int data1 = 0, int data2 = 0) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = window;
  e.window.event = kind;
  e.window.data1 = data1;
  e.window.data2 = data2;
  ASSERT_EQ(SDL_PushEvent(&e), 1);
}

// Motion events carry the position in the motion member, button events in the button member, so
// the union member written must match the event type.
void pushMouse(std::uint32_t window, Uint32 type, int x, int y, Uint8 button = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.windowID = window;
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.windowID = window;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
  }
  ASSERT_EQ(SDL_PushEvent(&e), 1);
}

TEST(SdlWindow, KeysArriveAsVirtualKeys) {
  const Offscreen offscreen;
  GameWindow window("Halvex (korvel)", 640, 480);
  window.pumpMessages();
  const std::uint32_t id = windowId(window);
  pushKey(id, true, SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN);
  pushKey(id, true, SDLK_a, SDL_SCANCODE_A, KMOD_LSHIFT);
  pushKey(id, true, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT);
  pushKey(id + 1000, true, SDLK_b, SDL_SCANCODE_B);  // another window's key
  EXPECT_TRUE(window.pumpMessages());
  // Page Down, shifted A and Left Shift land on their virtual-key slots 0x22, 'A' and 0x10.
  EXPECT_TRUE(window.keys[0x22]);
  EXPECT_TRUE(window.keys['A']);
  EXPECT_TRUE(window.keys[0x10]);
  // B was sent to another window's id, so this window ignores it.
  EXPECT_FALSE(window.keys['B']);

  pushKey(id, false, SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN);
  window.pumpMessages();
  EXPECT_FALSE(window.keys[0x22]);

  // Losing the focus lets go of everything.
  pushWindowEvent(id, SDL_WINDOWEVENT_FOCUS_LOST);
  window.pumpMessages();
  EXPECT_FALSE(window.keys['A']);
  EXPECT_FALSE(window.keys[0x10]);
  // Losing the focus also marks the window inactive.
  EXPECT_FALSE(window.active);

  pushKey(id, true, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
  // Escape makes the pump answer false, as closing the window does further down.
  EXPECT_FALSE(window.pumpMessages());
}

TEST(SdlWindow, AltEnterSwitchesToFullScreenOnce) {
  const Offscreen offscreen;
  GameWindow window("Halvex (korvel)", 640, 480);
  window.pumpMessages();
  const std::uint32_t id = windowId(window);
  // Alt is held, then Enter comes with Alt and twice more as repeats: only the first press
  // switches, so the repeats do not switch back.
  pushKey(id, true, SDLK_LALT, SDL_SCANCODE_LALT, KMOD_LALT);
  pushKey(id, true, SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT);
  pushKey(id, true, SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT, true);  // held: repeats
  pushKey(id, true, SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT, true);
  window.pumpMessages();
  EXPECT_EQ(window.displayMode, 1);
  EXPECT_TRUE(window.takeDisplayModeChanged());
  // The Enter of Alt+Enter is not left down, while Alt stays pressed.
  EXPECT_FALSE(window.keys[0x0D]);
  EXPECT_TRUE(window.keys[0x12]);
  // The offscreen driver's one display is 1024 × 768.
  window.pumpMessages();
  EXPECT_EQ(window.clientWidth, 1024);
  EXPECT_EQ(window.clientHeight, 768);

  // Back to the window it was.
  pushKey(id, false, SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT);
  pushKey(id, true, SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT);
  window.pumpMessages();
  EXPECT_EQ(window.displayMode, 0);
  window.pumpMessages();
  EXPECT_EQ(window.clientWidth, 640);
  EXPECT_EQ(window.clientHeight, 480);
}

TEST(SdlWindow, MouseAndWindowMessages) {
  const Offscreen offscreen;
  GameWindow window("Halvex (korvel)", 640, 480);
  window.pumpMessages();
  const std::uint32_t id = windowId(window);
  pushMouse(id, SDL_MOUSEMOTION, 300, 200);
  pushMouse(id, SDL_MOUSEBUTTONDOWN, 300, 200, SDL_BUTTON_LEFT);
  pushMouse(id, SDL_MOUSEBUTTONDOWN, 300, 200, SDL_BUTTON_RIGHT);
  pushMouse(id, SDL_MOUSEBUTTONDOWN, 300, 200, SDL_BUTTON_MIDDLE);
  window.pumpMessages();
  EXPECT_TRUE(window.mouseSeen);
  EXPECT_EQ(window.mouseX, 300);
  EXPECT_EQ(window.mouseY, 200);
  EXPECT_TRUE(window.leftButton);
  EXPECT_TRUE(window.rightButton);
  pushMouse(id, SDL_MOUSEBUTTONUP, 300, 200, SDL_BUTTON_LEFT);
  // A size change reported by SDL becomes the new client size.
  pushWindowEvent(id, SDL_WINDOWEVENT_SIZE_CHANGED, 700, 500);
  window.pumpMessages();
  // Releasing the left button clears only leftButton.
  EXPECT_FALSE(window.leftButton);
  EXPECT_EQ(window.clientWidth, 700);
  EXPECT_EQ(window.clientHeight, 500);

  pushWindowEvent(id, SDL_WINDOWEVENT_CLOSE);
  EXPECT_FALSE(window.pumpMessages());
  // After a close, a further pump still answers false.
  EXPECT_FALSE(window.pumpMessages());
}

TEST(SdlWindow, BackgroundRunsStayOffscreenAndUnseen) {
  // The window chooses the offscreen driver by itself.
  kit::ScopedEnv env;
  // SDL_VIDEODRIVER is unset here, so the offscreen driver checked below is the one the window
  // picked for the background run.
  env.unset("DISPLAY").unset("WAYLAND_DISPLAY").unset("SDL_VIDEODRIVER").set(kBackgroundVariable, "1");
  GameWindow window("Halvex (korvel)", 640, 480);
  EXPECT_STREQ(SDL_GetCurrentVideoDriver(), "offscreen");
  // A background window reports itself minimised and not in front; presenting then draws nothing,
  // so readPresented has no frame to give.
  EXPECT_TRUE(window.backend().isMinimized());
  EXPECT_FALSE(window.backend().isForeground());
  window.present(patternSurface(640, 480));  // minimised: nothing to show
  std::vector<std::uint32_t> pixels;
  int width = 0, height = 0;
  EXPECT_FALSE(window.backend().readPresented(pixels, width, height));
  // A display-mode switch is not carried out in a background run, and pumping still answers true.
  window.setDisplayMode(2);
  EXPECT_FALSE(window.displayChanged());
  EXPECT_TRUE(window.pumpMessages());

  // The offscreen display is 1024 × 768.
  EXPECT_EQ(largestWindowFactor(100, 100), 7);
  EXPECT_EQ(largestWindowFactor(640, 480), 1);
}

TEST(SdlWindow, ShowcasePlacementInABackgroundRun) {
  kit::ScopedEnv env;
  env.unset("DISPLAY").unset("WAYLAND_DISPLAY").set(kBackgroundVariable, "1");
  // Given a screen rectangle, the window takes its 1280×960 size even in a background run, and is
  // not minimised, unlike the background run above.
  GameWindow window("Halvex (korvel)", 640, 480, ScreenRect{0, 0, 1280, 960});
  EXPECT_EQ(window.clientWidth, 1280);
  EXPECT_EQ(window.clientHeight, 960);
  EXPECT_FALSE(window.backend().isMinimized());
  window.present(patternSurface(640, 480));
  // Presenting a 640×480 frame sets modeWidth to 640 while the window keeps its 1280×960 client
  // size.
  EXPECT_EQ(window.modeWidth, 640);
}

TEST(SdlWindow, WorkAreaOfTheOffscreenDisplay) {
  // desktopWorkArea gives the offscreen display's full 1024×768 area from the origin.
  const std::optional<ScreenRect> area = krv::platform::desktopWorkArea(true);
  ASSERT_TRUE(area.has_value());
  EXPECT_EQ(*area, (ScreenRect{0, 0, 1024, 768}));
}

}  // namespace
}  // namespace halvex
