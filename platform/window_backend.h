#pragma once
// The system side of the engine's window: one top-level window with a
// client area, shaped after what the window's state machine needs from the
// desktop (styles, placement, showing, the monitor, display-mode changes,
// the cursor clip and the mouse capture) and a message queue that delivers
// input already translated into virtual-key numbers. GameWindow keeps all
// the rules; a backend only carries out the calls it is given.
//
// makeSdlWindowBackend (platform/sdl_window.h) is the real one; tests put a
// scripted one in its place.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace krv::platform {

// The largest side a window may have, frame included; larger ones are cut
// to it.
inline constexpr int kMaximumWindowSide = 16384;

// A rectangle by its edges (right and bottom exclusive), in screen pixels.
struct ScreenRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool operator==(const ScreenRect&) const = default;
};

struct ScreenPoint {
  int x = 0;
  int y = 0;
  bool operator==(const ScreenPoint&) const = default;
};

// Overlapped: a normal framed, sizeable window. Popup: no frame at all (the
// full-screen modes).
enum class WindowStyle { Overlapped, Popup };

enum class ShowCommand {
  Normal,                // shown and activated
  NoActivate,            // shown where it is, without taking the focus
  MinimizedNoActivate,   // shown minimised, without taking the focus
  Minimize,
  Restore,               // out of the minimised state
};

// One message of the window, already translated.
struct WindowEvent {
  enum class Kind : std::uint8_t {
    Close,          // the user closed the window
    Quit,           // the system asks the program to end
    Size,           // new client size, or minimised
    Activate,       // the window became active or inactive
    KillFocus,      // the keyboard focus left the window
    KeyDown,
    KeyUp,
    SystemKeyDown,  // a key pressed while Alt is held (and Alt itself)
    SystemKeyUp,
    MouseMove,      // x, y in client pixels (negative left/above while captured)
    LeftDown,
    LeftUp,
    RightDown,
    RightUp,
    EnterSizeMove,  // the user starts to move or size the window
  };

  Kind kind = Kind::Quit;
  int key = 0;             // key events: the virtual-key number
  bool repeat = false;     // key events: the key was already down (auto-repeat)
  bool alt = false;        // key events: Alt is held
  bool active = false;     // Activate
  bool minimized = false;  // Size: minimised; Activate: the window is minimised
  int x = 0;               // MouseMove: position; Size: client width
  int y = 0;               // MouseMove: position; Size: client height
};

// What the window is created with.
struct WindowCreation {
  std::string title;
  ScreenRect outer;              // the whole window, frame included
  bool defaultPosition = false;  // let the system choose outer's left and top
  bool hidden = false;           // a background run: never on the screen
};

class WindowBackend {
 public:
  virtual ~WindowBackend() = default;

  // How far the frame of a style reaches beyond the client area on each
  // side (left, top, right, bottom as positive distances).
  virtual ScreenRect frameInsets(WindowStyle style) const = 0;

  // Creates the window, not yet shown. False when it cannot be made.
  virtual bool create(const WindowCreation& creation) = 0;

  // Why the last create failed, for the log; empty when unknown.
  virtual std::string failureReason() const { return {}; }

  virtual void show(ShowCommand command) = 0;
  // Paints the client area once (black) before the first frame arrives.
  virtual void paintOnce() = 0;

  virtual bool isMinimized() const = 0;
  // The window is the one in front that receives the keyboard.
  virtual bool isForeground() const = 0;

  // The window's outer rectangle on the screen.
  virtual ScreenRect windowRect() const = 0;
  // The client area's size; nothing when it cannot be read.
  virtual std::optional<ScreenPoint> clientSize() const = 0;
  // Where the client area's top-left pixel lies on the screen.
  virtual ScreenPoint clientOrigin() const = 0;

  // Gives the window the style and moves it to the outer rectangle, without
  // activating it.
  virtual void placeWindow(WindowStyle style, const ScreenRect& outer) = 0;

  // The monitor nearest to the window: its whole rectangle or its work
  // area; nothing when the system cannot tell.
  virtual std::optional<ScreenRect> monitorRect(bool workArea) const = 0;
  // The primary screen's size, the fallback when no monitor is known.
  virtual ScreenPoint primaryScreenSize() const = 0;

  // Asks for a full-screen display resolution of width × height. With
  // testOnly the display is only asked whether it would accept it. True
  // when it was (or would be) accepted.
  virtual bool changeDisplayMode(int width, int height, bool testOnly) = 0;
  // Returns the display to the desktop's own resolution.
  virtual void restoreDisplayMode() = 0;

  // Confines the cursor to a screen rectangle, or frees it (nothing).
  virtual void setCursorClip(const std::optional<ScreenRect>& clip) = 0;
  // The confinement now in force; nothing when the cursor is free.
  virtual std::optional<ScreenRect> cursorClip() const = 0;
  // Keeps mouse messages coming while a button is held outside the window.
  virtual void captureMouse(bool capture) = 0;
  // Hides or shows the system cursor over the client area.
  virtual void setCursorHidden(bool hidden) = 0;

  // Takes the next waiting message; false when there is none.
  virtual bool nextEvent(WindowEvent& event) = 0;

  // Shows width × height pixels (0x00RRGGBB, rows top-down) at the client
  // area's top-left corner; what lies outside the client area is cut off.
  virtual void present(const std::uint32_t* pixels, int width, int height) = 0;
  // What the client area shows now, as 0x00RRGGBB rows; false when the
  // window shows nothing that can be read.
  virtual bool readPresented(std::vector<std::uint32_t>& pixels, int& width, int& height) const = 0;
};

}  // namespace krv::platform
