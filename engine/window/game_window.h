#pragma once
// The one window of every mode: it keeps the raw input state that the
// mode's loop reads each frame, switches between windowed (0), borderless
// full screen (1) and exclusive full screen (2) by the owner or by
// Alt+Enter, confines the cursor to the picture while the game wants it,
// and presents a Surface scaled into its client area.
//
// A mode's loop, e.g. the viewer's:
//
//   GameWindow window("Halvex (korvel)", 640 * scale, 480 * scale);
//   while (window.pumpMessages()) {          // false: closed, Escape, quit
//     if (window.keys[vk::kPageDown]) ...    // keys held, by virtual key
//     window.present(surface);
//     krv::platform::sleepMilliseconds(15);
//   }
//
// Background runs (isBackgroundRun) keep the window off the screen: it is
// never shown or activated, never clips the cursor and never changes the
// display resolution (exclusive mode only asks whether it would be
// accepted). Everything runs on the thread that made the window.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/surface.h"
#include "platform/virtual_keys.h"
#include "platform/window_backend.h"

namespace halvex {

namespace vk = krv::platform::vk;
using krv::platform::ScreenRect;

// The largest n from 8 down to 2 for which a framed window with a client
// area of n × width by n × height fits the desktop's work area (frame
// included); 1 when none fits, when a side is not positive, or when the
// work area cannot be read.
int largestWindowFactor(int width, int height);
// The same for a given work area and frame (the frame's insets per side).
int largestWindowFactor(int width, int height, const std::optional<ScreenRect>& workArea, const ScreenRect& frame);

// A whole factor for a window showing a frame of width × height, bounded:
// the factor as asked when a framed window of factor × width by factor ×
// height fits the work area, else the largest smaller one that fits (1 when
// none does). Without a work area (no display, or a background run, whose
// window is never on a screen) the bound is the largest factor that keeps
// both client sides within krv::platform::kMaximumWindowSide.
struct WindowFactor {
  int factor = 1;
  bool lowered = false;      // below the factor asked for
  bool byDisplay = false;    // lowered to fit the work area (else the side limit)
};
WindowFactor boundWindowFactor(int factor, int width, int height, const std::optional<ScreenRect>& workArea,
                               const ScreenRect& frame);
// The same on the desktop (none in background runs); a lowered factor is
// logged with the window size it gives.
int boundedWindowFactor(int factor, int width, int height);

class GameWindow {
 public:
  // A window with a client area of clientWidth × clientHeight. placement is
  // the whole window's rectangle on the screen; only the showcase gives one
  // (it is then shown there without activation, and neither Alt+Enter nor
  // the cursor confinement act). Throws std::runtime_error "Fenster ließ
  // sich nicht anlegen" when the window cannot be created.
  GameWindow(const std::string& title, int clientWidth, int clientHeight,
             const std::optional<ScreenRect>& placement = std::nullopt);
  // The same on a given backend (tests script one).
  GameWindow(std::unique_ptr<krv::platform::WindowBackend> backend, const std::string& title, int clientWidth,
             int clientHeight, const std::optional<ScreenRect>& placement = std::nullopt);
  // Frees the cursor clip and restores the desktop's display mode.
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // Handles every waiting message. False once quit was requested (the
  // window was closed, the system asked the program to end, or Escape was
  // pressed while escapeCloses is on); it stays false from then on.
  bool pumpMessages();

  // Records the surface's size as the frame size and shows it scaled into
  // the client area (integer scaling and blurred borders as set below).
  // Nothing while the window is minimised.
  void present(const Surface& surface);

  // The mouse position in pixels of a frame of frameWidth × frameHeight,
  // through the same picture rectangle that present uses, clamped to the
  // frame.
  void mouseToFrame(int frameWidth, int frameHeight, int& x, int& y) const;

  // 0 windowed, 1 borderless full screen, 2 exclusive full screen; nothing
  // when it is already the mode (or no such mode).
  void setDisplayMode(int mode);

  // The owner wants the cursor kept on the picture (never for a placed
  // window). Called once per frame.
  void setCursorConfined(bool wanted);

  // Whether the user changed the display mode with Alt+Enter since the last
  // call; clears the flag.
  bool takeDisplayModeChanged();

  // Input state, read by the owner each frame.
  int clientWidth = 0;
  int clientHeight = 0;
  bool quitRequested = false;     // one-way
  std::array<bool, 256> keys{};   // held, by virtual key (code & 0xFF)
  int mouseX = 0;                 // client pixels; negative left/above while captured
  int mouseY = 0;
  bool leftButton = false;
  bool rightButton = false;
  bool mouseSeen = false;         // the mouse moved over the window at least once
  // What went down and up during the last pumpMessages, by the messages
  // themselves: a tap that is down and up again between two frames shows
  // as both edges here though the held state never changed.
  std::array<bool, 256> keysPressed{};
  std::array<bool, 256> keysReleased{};
  // The keys that went down, in the order of their messages: a key tapped
  // twice is there twice (what was typed between two frames).
  std::vector<std::uint8_t> keyPressOrder;
  bool leftPressed = false;
  bool leftReleased = false;
  bool rightPressed = false;
  bool rightReleased = false;
  bool active = false;            // the window is the active one

  // Settings, set by the owner.
  bool escapeCloses = true;       // Escape requests quit
  int altEnterMode = 1;           // the full-screen mode Alt+Enter switches to from a window (1 or 2)
  bool integerScaling = true;
  bool blurredBorders = true;     // false: black borders
  bool hideCursor = false;        // no system cursor over the client area
  int modeWidth = 0;              // the frame size: of the last presented surface,
  int modeHeight = 0;             // initially the requested client size

  // The display mode; change it with setDisplayMode.
  int displayMode = 0;

  // The window's own state, for tests and diagnostics.
  bool placed() const { return placed_; }
  bool displayChanged() const { return displayChanged_; }
  int exclusiveWidth() const { return exclusiveWidth_; }
  int exclusiveHeight() const { return exclusiveHeight_; }
  const ScreenRect& windowRect() const { return windowRect_; }
  const ScreenRect& savedWindowRect() const { return savedRect_; }
  krv::platform::WindowStyle windowStyle() const { return windowStyle_; }
  const ScreenRect& clipRect() const { return clipRect_; }
  bool clipSet() const { return clipSet_; }
  bool clipArmed() const { return clipArmed_; }
  bool clipApplied() const { return clipApplied_; }
  krv::platform::WindowBackend& backend() { return *backend_; }

 private:
  using WindowEvent = krv::platform::WindowEvent;

  void windowProc(const WindowEvent& event);
  void clearEdges();
  // Held state changes, with their edges.
  void setKey(int key, bool down);
  void setLeft(bool down);
  void setRight(bool down);
  void onSize(const WindowEvent& event);
  void onActivate(const WindowEvent& event);
  void onKillFocus();
  void onAltEnter(const WindowEvent& event);
  void switchDisplayMode(int mode);
  void placeWindow(krv::platform::WindowStyle style, int x, int y, int width, int height);
  void placeWindow(krv::platform::WindowStyle style, const ScreenRect& rect);
  void enterExclusiveMode();
  void updateCursorClip();
  void releaseCursorClip();
  void restoreDisplayMode();
  ScreenRect monitorRect(bool workArea) const;
  // Exclusive mode wanted but the display not taken, and not in the middle
  // of a move or a background run.
  bool exclusivePending() const;

  std::unique_ptr<krv::platform::WindowBackend> backend_;
  bool background_ = false;
  bool placed_ = false;
  ScreenRect savedRect_;
  bool displayChanged_ = false;
  bool repositioning_ = false;
  bool modeChangedByUser_ = false;
  std::vector<std::uint32_t> borderBuffer_;
  std::vector<std::uint32_t> clientBuffer_;  // the composed client area
  ScreenRect windowRect_;
  krv::platform::WindowStyle windowStyle_ = krv::platform::WindowStyle::Overlapped;
  int exclusiveWidth_ = 0;
  int exclusiveHeight_ = 0;
  ScreenRect clipRect_;
  bool clipSet_ = false;
  bool confineWanted_ = false;
  bool clipArmed_ = false;
  bool clipApplied_ = false;
};

}  // namespace halvex
