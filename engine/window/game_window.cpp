/*
 * Owns a platform window through a WindowBackend and drives it for the game. The constructor
 * creates and shows it (hidden and minimised in background runs); pumpMessages turns backend
 * events into key and button state with per-pump press and release edges; present scales each
 * frame into the client area; and mouseToFrame maps the pointer back through the same presentRect.
 * Display modes 0 (window), 1 (popup over the monitor) and 2 (exclusive, with a changed display
 * mode) are switched by switchDisplayMode, which saves the windowed rectangle, puts back any
 * changed display mode and places the window. The cursor clip follows the presented picture and is
 * released on deactivation, focus loss, minimising and the start of a move. In background runs
 * placement is only recorded, client sizes come from frame insets and no clip is applied.
 */
#include "engine/window/game_window.h"

#include "engine/core/log.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/background_run.h"
#include "engine/render/surface.h"
#include "engine/window/frame_presentation.h"
#include "platform/display.h"
#include "platform/sdl_window.h"

namespace halvex {

namespace {

using krv::platform::ScreenPoint;
using krv::platform::ShowCommand;
using krv::platform::WindowEvent;
using krv::platform::WindowStyle;

ScreenRect grown(const ScreenRect& rect, const ScreenRect& frame) {
  // Moves each side outward by its frame inset, giving the outer rectangle of a client rectangle.
  return {rect.left - frame.left, rect.top - frame.top, rect.right + frame.right, rect.bottom + frame.bottom};
}

// Whether a framed window with a client area of n × width by n × height
// fits the work area (outer size, frame included).
bool windowFits(int n, int width, int height, const ScreenRect& workArea, const ScreenRect& frame) {
  // In 64 bits, so factor × size cannot overflow int.
  const std::int64_t outerWidth = std::int64_t{n} * width + frame.left + frame.right;
  const std::int64_t outerHeight = std::int64_t{n} * height + frame.top + frame.bottom;
  return outerWidth <= workArea.width() && outerHeight <= workArea.height();
}

}  // namespace

int largestWindowFactor(int width, int height, const std::optional<ScreenRect>& workArea, const ScreenRect& frame) {
  if (!workArea || width <= 0 || height <= 0) return 1;
  // Factors are tried from 8 down; 1 is returned without a fit test, so a frame larger than the
  // work area still gets 1. Example: 320 × 200 with insets 8, 31, 8, 8 in a 1920 × 1040 work area:
  // 6 needs 1239 rows, 5 needs 1039, so 5.
  for (int n = 8; n >= 2; --n) {
    if (windowFits(n, width, height, *workArea, frame)) return n;
  }
  return 1;
}

int largestWindowFactor(int width, int height) {
  if (width <= 0 || height <= 0) return 1;
  return largestWindowFactor(width, height, krv::platform::desktopWorkArea(isBackgroundRun()),
                             krv::platform::windowFrameInsets(WindowStyle::Overlapped));
}

WindowFactor boundWindowFactor(int factor, int width, int height, const std::optional<ScreenRect>& workArea,
                               const ScreenRect& frame) {
  WindowFactor result;
  // A requested factor below 1 becomes 1 before any bound, and lowered is judged against that.
  result.factor = std::max(factor, 1);
  if (width <= 0 || height <= 0) return result;
  const int side = krv::platform::kMaximumWindowSide;
  // First the platform's side limit: with a limit L, a width w and a height h, the factor is at
  // most min(L / w, L / h), and never below 1.
  int n = std::min(result.factor, std::max(1, std::min(side / width, side / height)));
  if (workArea) {
    const int withinSides = n;
    while (n > 1 && !windowFits(n, width, height, *workArea, frame)) --n;
    result.byDisplay = n < withinSides;
  }
  result.lowered = n < result.factor;
  result.factor = n;
  return result;
}

int boundedWindowFactor(int factor, int width, int height) {
  std::optional<ScreenRect> workArea;
  // Background runs read no work area, so only the side limit applies.
  if (!isBackgroundRun()) workArea = krv::platform::desktopWorkArea(false);
  const WindowFactor bound =
      boundWindowFactor(factor, width, height, workArea, krv::platform::windowFrameInsets(WindowStyle::Overlapped));
  // Logs the resulting window size only when the factor was lowered.
  if (bound.lowered) {
    const int w = bound.factor * width;
    const int h = bound.factor * height;
    if (bound.byDisplay) {
      const ScreenRect area = workArea.value_or(ScreenRect{});
      logLine("Maßstab %d passt nicht auf die Anzeige (%dx%d), Fenster mit Maßstab %d: %dx%d", factor, area.width(),
              area.height(), bound.factor, w, h);
    } else {
      logLine("Maßstab %d gäbe ein Fenster über %d Pixel, Fenster mit Maßstab %d: %dx%d", factor,
              krv::platform::kMaximumWindowSide, bound.factor, w, h);
    }
  }
  return bound.factor;
}

GameWindow::GameWindow(const std::string& title, int width, int height,
                       const std::optional<ScreenRect>& placement)
    : GameWindow(krv::platform::makeSdlWindowBackend(), title, width, height, placement) {}

GameWindow::GameWindow(std::unique_ptr<krv::platform::WindowBackend> backend, const std::string& title,
                       int width, int height, const std::optional<ScreenRect>& placement)
    : backend_(std::move(backend)), background_(isBackgroundRun()), placed_(placement.has_value()) {
  // The outer size for a client of width × height.
  const ScreenRect outer = grown({0, 0, width, height}, backend_->frameInsets(WindowStyle::Overlapped));

  krv::platform::WindowCreation creation;
  creation.title = title;
  creation.hidden = background_;
  if (placement) {
    creation.outer = *placement;
  } else if (background_) {
    creation.outer = {-32000, -32000, -32000 + outer.width(), -32000 + outer.height()};
  } else {
    creation.outer = {0, 0, outer.width(), outer.height()};
    // The backend chooses the position; only the size is given.
    creation.defaultPosition = true;
  }
  if (!backend_->create(creation)) {
    const std::string reason = backend_->failureReason();
    if (!reason.empty()) logLine("Fenster: %s", reason.c_str());
    // The backend's reason goes to the log before the throw, so the exception text stays fixed.
    throw std::runtime_error("Fenster ließ sich nicht anlegen");
  }
  // The client is taken as the requested size until the backend reports another.
  clientWidth = width;
  clientHeight = height;
  modeWidth = width;
  modeHeight = height;

  if (placement) {
    // A placement is an outer rectangle, so the real client size is read back.
    if (const std::optional<ScreenPoint> size = backend_->clientSize()) {
      clientWidth = size->x;
      clientHeight = size->y;
    }
    windowRect_ = *placement;
    if (!background_) backend_->show(ShowCommand::NoActivate);
  } else if (background_) {
    backend_->show(ShowCommand::MinimizedNoActivate);
    // The recorded outer rectangle is what mode 0 later saves and what the cursor clip's origin is
    // built from in background runs.
    windowRect_ = {0, 0, outer.width(), outer.height()};
  } else {
    backend_->show(ShowCommand::Normal);
  }
  backend_->paintOnce();
}

GameWindow::~GameWindow() {
  // The cursor clip is released before the display mode is put back.
  releaseCursorClip();
  restoreDisplayMode();
}

bool GameWindow::pumpMessages() {
  // Edges are cleared before the events are drained, so the press and release flags describe only
  // this pump.
  clearEdges();
  WindowEvent event;
  while (backend_->nextEvent(event)) windowProc(event);
  // The cursor's visibility is applied after the events, once per pump.
  backend_->setCursorHidden(hideCursor);
  return !quitRequested;
}

void GameWindow::clearEdges() {
  keysPressed.fill(false);
  keysReleased.fill(false);
  keyPressOrder.clear();
  leftPressed = false;
  leftReleased = false;
  rightPressed = false;
  rightReleased = false;
}

void GameWindow::setKey(int key, bool down) {
  // The key code is taken modulo 256.
  const auto k = static_cast<std::size_t>(key & 0xFF);
  // A repeated key-down changes nothing, so keysPressed and keyPressOrder record only the first
  // press.
  if (keys[k] == down) return;
  keys[k] = down;
  (down ? keysPressed : keysReleased)[k] = true;
  // keyPressOrder keeps the order of the presses within one pump.
  if (down) keyPressOrder.push_back(static_cast<std::uint8_t>(k));
}

void GameWindow::setLeft(bool down) {
  if (leftButton == down) return;
  leftButton = down;
  (down ? leftPressed : leftReleased) = true;
}

void GameWindow::setRight(bool down) {
  if (rightButton == down) return;
  rightButton = down;
  (down ? rightPressed : rightReleased) = true;
}

void GameWindow::windowProc(const WindowEvent& event) {
  using Kind = WindowEvent::Kind;
  switch (event.kind) {
    case Kind::Size: onSize(event); break;
    case Kind::Activate: onActivate(event); break;
    case Kind::KillFocus: onKillFocus(); break;
    case Kind::Close:
    case Kind::Quit: quitRequested = true; break;
    case Kind::KeyDown:
      setKey(event.key, true);
      // Escape is recorded as a key and also asks to quit when escapeCloses is set.
      if (event.key == vk::kEscape && escapeCloses) quitRequested = true;
      break;
    case Kind::KeyUp:
    case Kind::SystemKeyUp: setKey(event.key, false); break;
    case Kind::SystemKeyDown:
      // Alt+Return toggles the display mode and does not reach the key state; other system
      // key-downs count as ordinary presses.
      if (event.key == vk::kReturn && event.alt) {
        onAltEnter(event);
      } else {
        setKey(event.key, true);
      }
      break;
    case Kind::MouseMove:
      mouseX = event.x;
      mouseY = event.y;
      mouseSeen = true;
      break;
    case Kind::LeftDown:
      setLeft(true);
      // clipArmed_ is set by a click and cleared by deactivation, focus loss, minimising and the
      // start of a move or resize; updateCursorClip confines only while it is set.
      clipArmed_ = true;
      // Only windows without an explicit placement capture the mouse.
      if (!placed_) backend_->captureMouse(true);
      break;
    case Kind::LeftUp:
      setLeft(false);
      backend_->captureMouse(false);
      break;
    case Kind::RightDown:
      setRight(true);
      clipArmed_ = true;
      break;
    case Kind::RightUp: setRight(false); break;
    case Kind::EnterSizeMove:
      releaseCursorClip();
      clipArmed_ = false;
      break;
  }
}

bool GameWindow::exclusivePending() const {
  // Mode 2 is wanted but the display is not yet changed, no placement by this window is under way,
  // and the run is not in the background.
  return displayMode == 2 && !displayChanged_ && !repositioning_ && !background_;
}

void GameWindow::onSize(const WindowEvent& event) {
  if (event.minimized) {
    releaseCursorClip();
    clipArmed_ = false;
  }
  // A size of zero on either side leaves the last client size.
  if (event.x != 0 && event.y != 0) {
    clientWidth = event.x;
    clientHeight = event.y;
  }
  // A restore from minimised re-enters exclusive mode once the window is in the foreground.
  if (!event.minimized && exclusivePending() && backend_->isForeground()) enterExclusiveMode();
}

void GameWindow::onActivate(const WindowEvent& event) {
  active = event.active;
  if (!event.active) {
    releaseCursorClip();
    clipArmed_ = false;
    // Leaving exclusive mode on deactivation keeps displayMode at 2, so exclusivePending turns
    // true and the next activation or restore enters it again; not while this window is placing
    // itself.
    if (displayMode == 2 && !repositioning_ && !background_) {
      restoreDisplayMode();
      backend_->show(ShowCommand::Minimize);
    }
    return;
  }
  // A minimised activation changes nothing more; onSize handles the restore.
  if (event.minimized && !background_) return;
  // In modes 1 and 2 activation arms the clip without waiting for a click.
  clipArmed_ = displayMode != 0;
  if (exclusivePending()) enterExclusiveMode();
}

void GameWindow::onKillFocus() {
  // Every key and both buttons are released, with release edges, so nothing stays held after focus
  // returns.
  for (int k = 0; k < static_cast<int>(keys.size()); ++k) setKey(k, false);
  setLeft(false);
  setRight(false);
  releaseCursorClip();
  clipArmed_ = false;
}

void GameWindow::onAltEnter(const WindowEvent& event) {
  // Key repeat and explicitly placed windows ignore Alt+Enter.
  if (event.repeat || placed_) return;
  // From mode 0 to altEnterMode, from 1 or 2 back to 0; the user flag is set even when the mode
  // stays.
  const int mode = displayMode == 0 ? altEnterMode : 0;
  if (mode != displayMode) switchDisplayMode(mode);
  modeChangedByUser_ = true;
}

void GameWindow::setDisplayMode(int mode) {
  // Unlike Alt+Enter, this does not set the flag read by takeDisplayModeChanged.
  if (mode == displayMode || mode < 0 || mode > 2) return;
  switchDisplayMode(mode);
}

void GameWindow::switchDisplayMode(int mode) {
  if (mode < 0 || mode > 2) return;
  releaseCursorClip();
  // Restored first so that the saved rectangle is the window's normal one.
  if (!background_ && backend_->isMinimized()) backend_->show(ShowCommand::Restore);
  // Only leaving mode 0 saves the rectangle, so going from 1 to 2 keeps the windowed rectangle for
  // the way back.
  if (displayMode == 0) savedRect_ = background_ ? windowRect_ : backend_->windowRect();
  // A changed display mode is put back before the new mode is applied, so modes 0 and 1 see the
  // desktop mode.
  restoreDisplayMode();
  displayMode = mode;
  clipArmed_ = mode != 0;
  switch (mode) {
    case 0: placeWindow(WindowStyle::Overlapped, savedRect_); break;
    case 1: placeWindow(WindowStyle::Popup, monitorRect(false)); break;
    default: enterExclusiveMode(); break;
  }
}

void GameWindow::enterExclusiveMode() {
  const ScreenRect monitor = monitorRect(false);
  // Exclusive mode multiplies the game's frame when no frame was presented.
  const int frameWidth = modeWidth > 0 ? modeWidth : kFrameWidth;
  const int frameHeight = modeHeight > 0 ? modeHeight : kFrameHeight;
  exclusiveWidth_ = 0;
  exclusiveHeight_ = 0;
  bool accepted = false;
  // Whole multiples of the frame, from the largest that fits the monitor downwards, until the
  // backend accepts one. Example: 320 × 200 on 1920 × 1080 starts at min(6, 5) = 5, so 1600 × 1000
  // first; a frame larger than the monitor tries none.
  for (int k = std::min(monitor.width() / frameWidth, monitor.height() / frameHeight); k >= 1 && !accepted; --k) {
    const std::int64_t w = static_cast<std::int64_t>(k) * frameWidth;
    const std::int64_t h = static_cast<std::int64_t>(k) * frameHeight;
    accepted = backend_->changeDisplayMode(static_cast<int>(w), static_cast<int>(h), background_);
    if (accepted) {
      exclusiveWidth_ = static_cast<int>(w);
      exclusiveHeight_ = static_cast<int>(h);
    }
  }
  // In background runs an accepted mode is not counted as changed, so restoreDisplayMode never
  // calls the backend for it.
  displayChanged_ = accepted && !background_;
  if (background_ && accepted) {
    // Background runs size the popup to the accepted mode; otherwise the popup takes the monitor
    // rectangle read after the mode change.
    placeWindow(WindowStyle::Popup, monitor.left, monitor.top, exclusiveWidth_, exclusiveHeight_);
  } else {
    placeWindow(WindowStyle::Popup, monitorRect(false));
  }
}

void GameWindow::placeWindow(WindowStyle style, const ScreenRect& rect) {
  placeWindow(style, rect.left, rect.top, rect.width(), rect.height());
}

void GameWindow::placeWindow(WindowStyle style, int x, int y, int width, int height) {
  windowStyle_ = style;
  windowRect_ = {x, y, x + width, y + height};
  // Background runs only record the rectangle and derive the client from the style's frame insets.
  if (background_) {
    const ScreenRect frame = backend_->frameInsets(style);
    clientWidth = width - frame.left - frame.right;
    clientHeight = height - frame.top - frame.bottom;
    return;
  }
  // While set, exclusivePending is false and onActivate leaves the display mode alone.
  repositioning_ = true;
  backend_->placeWindow(style, windowRect_);
  // A missing or non-positive reported size keeps the last client size.
  if (const std::optional<ScreenPoint> size = backend_->clientSize(); size && size->x > 0 && size->y > 0) {
    clientWidth = size->x;
    clientHeight = size->y;
  }
  repositioning_ = false;
}

void GameWindow::setCursorConfined(bool wanted) {
  // Explicitly placed windows never confine the cursor.
  confineWanted_ = wanted && !placed_;
  updateCursorClip();
}

void GameWindow::updateCursorClip() {
  // Background runs use the last activation state in place of the backend's foreground test.
  const bool foreground = background_ ? active : backend_->isForeground() && !backend_->isMinimized();
  if (!(confineWanted_ && clipArmed_ && foreground)) {
    releaseCursorClip();
    return;
  }
  // The clip is the visible part of the presented picture, from the size of the last presented
  // frame, so it matches what present drew.
  const Rect r = presentRect(modeWidth, modeHeight, clientWidth, clientHeight, integerScaling);
  ScreenPoint origin;
  if (background_) {
    const ScreenRect frame = backend_->frameInsets(windowStyle_);
    origin = {windowRect_.left + frame.left, windowRect_.top + frame.top};
  } else {
    origin = backend_->clientOrigin();
  }
  // Clamped to the client, so an overflowing picture clips the cursor to the client area.
  clipRect_ = {origin.x + std::max(r.x, 0), origin.y + std::max(r.y, 0), origin.x + std::min(r.x + r.w, clientWidth),
               origin.y + std::min(r.y + r.h, clientHeight)};
  clipSet_ = true;
  // Background runs record the clip but never apply it.
  if (background_) return;
  // The clip is set only when it differs from the current one.
  if (backend_->cursorClip() != clipRect_) backend_->setCursorClip(clipRect_);
  clipApplied_ = true;
}

void GameWindow::releaseCursorClip() {
  // Only a clip this window applied is released.
  if (clipApplied_) backend_->setCursorClip(std::nullopt);
  clipApplied_ = false;
  clipSet_ = false;
}

void GameWindow::restoreDisplayMode() {
  if (!displayChanged_) return;
  backend_->restoreDisplayMode();
  displayChanged_ = false;
}

ScreenRect GameWindow::monitorRect(bool workArea) const {
  // Without a monitor rectangle from the backend, the primary screen's size at the origin is used.
  if (const std::optional<ScreenRect> monitor = backend_->monitorRect(workArea)) return *monitor;
  const ScreenPoint screen = backend_->primaryScreenSize();
  return {0, 0, screen.x, screen.y};
}

bool GameWindow::takeDisplayModeChanged() {
  // Read and cleared, so each Alt+Enter is reported once.
  const bool changed = modeChangedByUser_;
  modeChangedByUser_ = false;
  return changed;
}

void GameWindow::present(const Surface& surface) {
  // Minimised windows skip composition; modeWidth and modeHeight keep the last presented size.
  if (backend_->isMinimized()) return;
  // This frame size feeds the cursor clip and the multiples of exclusive mode.
  modeWidth = surface.width();
  modeHeight = surface.height();
  presentFrame(clientBuffer_, clientWidth, clientHeight, surface, integerScaling, blurredBorders, borderBuffer_);
  // The buffer is empty when a client side is not positive, and nothing is handed to the backend
  // then.
  if (!clientBuffer_.empty()) backend_->present(clientBuffer_.data(), clientWidth, clientHeight);
}

void GameWindow::mouseToFrame(int frameWidth, int frameHeight, int& x, int& y) const {
  const Rect r = presentRect(frameWidth, frameHeight, clientWidth, clientHeight, integerScaling);
  // Example: a 320 × 240 frame shown at (80, 60, 640, 480) with the mouse at (400, 300) gives 320
  // × 320 / 640 = 160 and 240 × 240 / 480 = 120; a pointer over the borders clamps to the nearest
  // edge pixel.
  const std::int64_t fx = r.w < 1 ? 0 : std::int64_t{frameWidth} * (std::int64_t{mouseX} - r.x) / r.w;
  const std::int64_t fy = r.h < 1 ? 0 : std::int64_t{frameHeight} * (std::int64_t{mouseY} - r.y) / r.h;
  x = static_cast<int>(std::clamp<std::int64_t>(fx, 0, std::max(frameWidth - 1, 0)));
  y = static_cast<int>(std::clamp<std::int64_t>(fy, 0, std::max(frameHeight - 1, 0)));
}

}  // namespace halvex
