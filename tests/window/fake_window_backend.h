/*
 * Implements krv::platform::WindowBackend in memory: its public fields hold the desktop, monitor
 * and window state that a test sets up beforehand and inspects afterwards, and each override only
 * reads or changes those fields. Calls that change something visible (show, paint, place, display
 * mode, restore mode, cursor clip) each append one text line to calls, so a test can compare the
 * exact order GameWindow used. captureMouse, setCursorHidden and present change fields without
 * logging. clientSize and clientOrigin are derived from rect and the insets of the current style,
 * so a placeWindow call changes both. Events the test queues in events come back front first
 * through nextEvent.
 */
#pragma once
// A scripted desktop for GameWindow: one window with a Windows-like frame
// on one monitor, a list of display resolutions the monitor accepts, a
// queue of messages written by the test, and a log of every call that
// changes something.

#include <deque>
#include <string>
#include <vector>

#include "platform/window_backend.h"

namespace halvex::fake {

using krv::platform::ScreenPoint;
using krv::platform::ScreenRect;
using krv::platform::ShowCommand;
using krv::platform::WindowCreation;
using krv::platform::WindowEvent;
using krv::platform::WindowStyle;

inline std::string text(const ScreenRect& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

class FakeWindowBackend final : public krv::platform::WindowBackend {
 public:
  // The desktop.
  ScreenPoint desktop{3840, 2160};
  ScreenPoint display{3840, 2160};  // the resolution now in force
  // monitorRect(true) takes this many pixels off the bottom of the display, so 3840×2160 gives a
  // work area bottom of 2100.
  int workAreaBottomInset = 60;     // a task bar
  // When false, monitorRect answers no rectangle for either kind of request.
  bool monitorKnown = true;
  // Only the sizes listed here make changeDisplayMode succeed; an empty list refuses every mode.
  std::vector<ScreenPoint> acceptedModes;

  // The window.
  bool createFails = false;
  // Records the last request handed to create, including one that fails.
  WindowCreation creation;
  // Selects the insets used by clientSize and clientOrigin; only placeWindow changes it.
  WindowStyle style = WindowStyle::Overlapped;
  // The outer window rectangle in screen coordinates, frame included.
  ScreenRect rect;
  bool minimized = false;
  // Nothing in the backend changes this; the test sets it to steer isForeground.
  bool foreground = false;
  // An empty value means the cursor is free; setCursorClip keeps whatever it was last given.
  std::optional<ScreenRect> clip;
  bool captured = false;
  bool cursorHidden = false;
  // The last frame handed to present, row by row, presentedWidth × presentedHeight pixels.
  std::vector<std::uint32_t> presented;
  int presentedWidth = 0;
  int presentedHeight = 0;

  // Filled by the test with the builders below and drained by nextEvent.
  std::deque<WindowEvent> events;
  // Each entry is one line such as "show minimize", "place popup 0,0,640,480", "mode 640x480 test"
  // or "clip free".
  std::vector<std::string> calls;
  std::vector<std::string>* finalCalls = nullptr;  // receives calls when the window is gone

  // Copying the log out when the backend is destroyed lets a test check the calls made during
  // teardown after the window that owned the backend is gone.
  ~FakeWindowBackend() override {
    if (finalCalls != nullptr) *finalCalls = calls;
  }

  // Overlapped windows get 8 pixels left, right and bottom and 31 on top; popups have none. For
  // example an overlapped outer size of 656 × 519 leaves a client of 640 × 480.
  ScreenRect frameInsets(WindowStyle s) const override {
    return s == WindowStyle::Overlapped ? ScreenRect{8, 31, 8, 8} : ScreenRect{};
  }

  // The request is stored before the failure check, so a failed create still shows what was asked.
  // A default position keeps the requested outer size but puts the top-left at (100, 100).
  bool create(const WindowCreation& c) override {
    creation = c;
    if (createFails) return false;
    rect = c.defaultPosition ? ScreenRect{100, 100, 100 + c.outer.width(), 100 + c.outer.height()} : c.outer;
    return true;
  }

  void show(ShowCommand command) override {
    // The names are indexed by the enum's integer value, so this array must follow ShowCommand's
    // declared order.
    static const char* const names[] = {"normal", "no-activate", "minimized-no-activate", "minimize", "restore"};
    calls.push_back(std::string("show ") + names[static_cast<int>(command)]);
    // Only the two minimizing commands leave the window minimized; normal, no-activate and restore
    // all clear the flag.
    minimized = command == ShowCommand::MinimizedNoActivate || command == ShowCommand::Minimize;
  }

  void paintOnce() override { calls.push_back("paint"); }
  bool isMinimized() const override { return minimized; }
  bool isForeground() const override { return foreground; }
  ScreenRect windowRect() const override { return rect; }

  std::optional<ScreenPoint> clientSize() const override {
    const ScreenRect f = frameInsets(style);
    // Subtracts both side insets from the width and top plus bottom from the height of the current
    // style.
    return ScreenPoint{rect.width() - f.left - f.right, rect.height() - f.top - f.bottom};
  }

  ScreenPoint clientOrigin() const override {
    const ScreenRect f = frameInsets(style);
    // For an overlapped window at (100, 100) the client area starts at (108, 131); for a popup it
    // starts at the window's corner.
    return {rect.left + f.left, rect.top + f.top};
  }

  void placeWindow(WindowStyle s, const ScreenRect& outer) override {
    // Logged before the state changes; both the style and the outer rectangle are replaced.
    calls.push_back(std::string("place ") + (s == WindowStyle::Popup ? "popup " : "overlapped ") + text(outer));
    style = s;
    rect = outer;
  }

  std::optional<ScreenRect> monitorRect(bool workArea) const override {
    if (!monitorKnown) return std::nullopt;
    // The monitor sits at the origin and has the size of the mode now in force, so a successful
    // mode change shrinks or grows it.
    return ScreenRect{0, 0, display.x, display.y - (workArea ? workAreaBottomInset : 0)};
  }

  // A fixed size that does not follow display or desktop.
  ScreenPoint primaryScreenSize() const override { return {1920, 1200}; }

  bool changeDisplayMode(int width, int height, bool testOnly) override {
    // Every attempt is logged, test-only ones with a trailing " test", whether or not the mode is
    // accepted.
    calls.push_back("mode " + std::to_string(width) + "x" + std::to_string(height) + (testOnly ? " test" : ""));
    for (const ScreenPoint& m : acceptedModes) {
      if (m.x == width && m.y == height) {
        // A test-only probe reports success without switching the display; a refused size leaves
        // display as it was.
        if (!testOnly) display = m;
        return true;
      }
    }
    return false;
  }

  void restoreDisplayMode() override {
    calls.push_back("restore mode");
    // Returns the display to the desktop size regardless of what modes were set before.
    display = desktop;
  }

  void setCursorClip(const std::optional<ScreenRect>& c) override {
    // The log line shows the clip rectangle as left,top,right,bottom, or "clip free" for none.
    calls.push_back(c ? "clip " + text(*c) : "clip free");
    clip = c;
  }

  std::optional<ScreenRect> cursorClip() const override { return clip; }
  void captureMouse(bool capture) override { captured = capture; }
  void setCursorHidden(bool hidden) override { cursorHidden = hidden; }

  bool nextEvent(WindowEvent& event) override {
    // An empty queue answers false and leaves the caller's event untouched.
    if (events.empty()) return false;
    event = events.front();
    events.pop_front();
    return true;
  }

  void present(const std::uint32_t* pixels, int width, int height) override {
    // The size_t product keeps width × height from overflowing int before the copy length is
    // computed.
    presented.assign(pixels, pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    presentedWidth = width;
    presentedHeight = height;
  }

  bool readPresented(std::vector<std::uint32_t>& pixels, int& width, int& height) const override {
    pixels = presented;
    width = presentedWidth;
    height = presentedHeight;
    // The outputs are written even when nothing was presented; the result is false only while no
    // frame has been stored.
    return !presented.empty();
  }

  // Message builders.
  static WindowEvent event(WindowEvent::Kind kind) {
    WindowEvent e;
    e.kind = kind;
    return e;
  }
  // The key code goes in key; alt and repeat let a test model Alt-combinations and auto-repeated
  // presses.
  static WindowEvent key(WindowEvent::Kind kind, int code, bool alt = false, bool repeat = false) {
    WindowEvent e = event(kind);
    e.key = code;
    e.alt = alt;
    e.repeat = repeat;
    return e;
  }
  static WindowEvent activate(bool active, bool isMinimized = false) {
    WindowEvent e = event(WindowEvent::Kind::Activate);
    e.active = active;
    e.minimized = isMinimized;
    return e;
  }
  static WindowEvent mouse(int x, int y) {
    WindowEvent e = event(WindowEvent::Kind::MouseMove);
    e.x = x;
    e.y = y;
    return e;
  }
  // The new client size travels in the x and y fields of the event.
  static WindowEvent size(int width, int height, bool isMinimized = false) {
    WindowEvent e = event(WindowEvent::Kind::Size);
    e.x = width;
    e.y = height;
    e.minimized = isMinimized;
    return e;
  }
};

}  // namespace halvex::fake
