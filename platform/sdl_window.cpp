/*
 * Implements the engine's window on SDL2. create starts the video subsystem (offscreen for a
 * hidden window, else through openVisibleVideo), makes one SDL window that stays hidden until
 * show, and installs the termination catch. nextEvent hands out events from the two-slot pending_
 * array and polls SDL only when it is empty; translate turns each SDL event into zero, one or two
 * WindowEvents there. placeWindow, changeDisplayMode and restoreDisplayMode move the window
 * between framed, borderless, desktop full screen and exclusive full screen, and exclusive_ blocks
 * placement until the mode is given back. Painting, presenting and cursor or mouse changes do
 * nothing for a hidden window.
 */
#include "platform/sdl_window.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/display.h"
#include "platform/process.h"
#include "platform/sdl_keys.h"
#include "platform/termination.h"
#include "platform/virtual_keys.h"

namespace krv::platform {

namespace {

// SDL gives origin plus size, while ScreenRect holds left, top, right, bottom with right and
// bottom exclusive: {x 10, y 20, w 100, h 50} becomes {10, 20, 110, 70}.
ScreenRect fromSdl(const SDL_Rect& r) { return {r.x, r.y, r.x + r.w, r.y + r.h}; }

// The display whose whole rectangle is exactly this one, or -1.
int displayCovering(const ScreenRect& rect) {
  const int count = SDL_GetNumVideoDisplays();
  for (int i = 0; i < count; ++i) {
    SDL_Rect bounds;
    // The match is exact, so a rectangle one pixel short of a display's bounds finds no display; a
    // display whose bounds SDL cannot read is passed over.
    if (SDL_GetDisplayBounds(i, &bounds) == 0 && fromSdl(bounds) == rect) return i;
  }
  return -1;
}

// A size event carries the client width and height in x and y; translate sends a minimized window
// as 0 by 0 with minimized set.
WindowEvent sizeEvent(int width, int height, bool minimized) {
  WindowEvent event;
  event.kind = WindowEvent::Kind::Size;
  event.x = width;
  event.y = height;
  event.minimized = minimized;
  return event;
}

// Every field other than kind keeps WindowEvent's defaults.
WindowEvent simpleEvent(WindowEvent::Kind kind) {
  WindowEvent event;
  event.kind = kind;
  return event;
}

}  // namespace

// Mouse confinement and the cursor are only changed for a visible window, so only then are they
// given back. video_ is destroyed after this body, so the window goes before the video subsystem
// is released.
SdlWindowBackend::~SdlWindowBackend() {
  if (window_ == nullptr) return;
  if (!hidden_) {
    SDL_SetWindowMouseRect(window_, nullptr);
    if (cursorHidden_) SDL_ShowCursor(SDL_ENABLE);
  }
  restoreDisplayMode();
  SDL_DestroyWindow(window_);
}

// Answers from the style alone, so it works before create as well.
ScreenRect SdlWindowBackend::frameInsets(WindowStyle style) const { return windowFrameInsets(style); }

// create succeeds at most once; a second call returns false and leaves the existing window alone.
// failureReason_ is cleared so it holds only this attempt's reason.
bool SdlWindowBackend::create(const WindowCreation& creation) {
  if (window_ != nullptr) return false;
  hidden_ = creation.hidden;
  failureReason_.clear();
  // A visible window needs a display; SDL would otherwise fall back to a
  // driver that shows nothing, and the program would run unseen. A driver
  // chosen by hand (SDL_VIDEODRIVER) is taken as it is.
  if (!creation.hidden && !displayAvailable() && !getEnv("SDL_VIDEODRIVER")) {
    failureReason_ = "keine Anzeige (DISPLAY und WAYLAND_DISPLAY sind nicht gesetzt)";
    return false;
  }
  // A hidden window forces the offscreen driver; a visible one asks the display again through
  // openVisibleVideo.
  video_ = creation.hidden ? std::make_unique<SdlVideo>(true) : openVisibleVideo();
  if (!video_->ready()) {
    failureReason_ = SDL_GetError();
    // Dropping video_ gives the subsystem back, so a failed create holds no reference to SDL's
    // video.
    video_.reset();
    return false;
  }
  // After the retries the driver can still show nothing; a visible window then fails unless the
  // driver was chosen by hand.
  if (!creation.hidden && video_->showsNothing() && !getEnv("SDL_VIDEODRIVER")) {
    failureReason_ = "die Anzeige ist nicht erreichbar";
    video_.reset();
    return false;
  }
  const int x = creation.defaultPosition ? static_cast<int>(SDL_WINDOWPOS_UNDEFINED) : creation.outer.left;
  const int y = creation.defaultPosition ? static_cast<int>(SDL_WINDOWPOS_UNDEFINED) : creation.outer.top;
  // Both sides are clamped to 1..kMaximumWindowSide, so a zero or negative outer size still gives
  // a window of one pixel.
  const int width = std::clamp(creation.outer.width(), 1, kMaximumWindowSide);
  const int height = std::clamp(creation.outer.height(), 1, kMaximumWindowSide);
  // The window starts hidden and resizable; show decides when it appears and placeWindow sets
  // border and resizing per style.
  window_ = SDL_CreateWindow(creation.title.c_str(), x, y, width, height, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
  if (window_ == nullptr) {
    failureReason_ = SDL_GetError();
    video_.reset();
    return false;
  }
  windowId_ = SDL_GetWindowID(window_);
  // The user cannot drag the window larger than the bound the sizes are clamped to.
  SDL_SetWindowMaximumSize(window_, kMaximumWindowSide, kMaximumWindowSide);
  // The game reads keys, never composed text.
  SDL_StopTextInput();
  // The catch is only installed once the window exists; nextEvent turns its request into a single
  // Quit.
  termination_ = std::make_unique<TerminationCatch>();
  return true;
}

void SdlWindowBackend::show(ShowCommand command) {
  if (window_ == nullptr) return;
  // A hidden window only records the state: either minimize command sets it, any other command
  // clears it.
  if (hidden_) {
    if (command == ShowCommand::MinimizedNoActivate || command == ShowCommand::Minimize) {
      hiddenMinimized_ = true;
    } else {
      hiddenMinimized_ = false;
    }
    return;
  }
  const bool activate = command == ShowCommand::Normal;
  switch (command) {
    case ShowCommand::Normal:
    case ShowCommand::NoActivate:
      // The hint is global and stays set, so each case that shows the window sets it explicitly
      // before SDL_ShowWindow; only Normal raises the window as well.
      SDL_SetHint(SDL_HINT_WINDOW_NO_ACTIVATION_WHEN_SHOWN, activate ? "0" : "1");
      SDL_ShowWindow(window_);
      if (activate) SDL_RaiseWindow(window_);
      break;
    case ShowCommand::MinimizedNoActivate:
      SDL_SetHint(SDL_HINT_WINDOW_NO_ACTIVATION_WHEN_SHOWN, "1");
      SDL_ShowWindow(window_);
      SDL_MinimizeWindow(window_);
      break;
    case ShowCommand::Minimize: SDL_MinimizeWindow(window_); break;
    case ShowCommand::Restore: SDL_RestoreWindow(window_); break;
  }
}

// Fills the whole surface with pixel value 0 and shows it once, without any engine image.
void SdlWindowBackend::paintOnce() {
  if (window_ == nullptr || hidden_) return;
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return;
  SDL_FillRect(surface, nullptr, 0);
  SDL_UpdateWindowSurface(window_);
}

bool SdlWindowBackend::isMinimized() const {
  if (window_ == nullptr) return false;
  // A hidden window answers from its remembered state and never asks the system.
  if (hidden_) return hiddenMinimized_;
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0;
}

bool SdlWindowBackend::isForeground() const {
  if (window_ == nullptr || hidden_) return false;
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

// SDL knows no frame, so this is the client area: at 100,50 with 640 by 480 it gives {100, 50,
// 740, 530}, the same rectangle as clientOrigin and clientSize.
ScreenRect SdlWindowBackend::windowRect() const {
  if (window_ == nullptr) return {};
  int x = 0, y = 0, w = 0, h = 0;
  SDL_GetWindowPosition(window_, &x, &y);
  SDL_GetWindowSize(window_, &w, &h);
  return {x, y, x + w, y + h};
}

std::optional<ScreenPoint> SdlWindowBackend::clientSize() const {
  if (window_ == nullptr) return std::nullopt;
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return ScreenPoint{w, h};
}

ScreenPoint SdlWindowBackend::clientOrigin() const {
  ScreenPoint origin;
  if (window_ != nullptr) SDL_GetWindowPosition(window_, &origin.x, &origin.y);
  return origin;
}

void SdlWindowBackend::placeWindow(WindowStyle style, const ScreenRect& outer) {
  // A window with a display mode of its own always covers its display.
  if (window_ == nullptr || exclusive_) return;
  const Uint32 flags = SDL_GetWindowFlags(window_);
  // A popup rectangle equal to a whole display becomes desktop full screen; moving the window
  // there first makes SDL use that display.
  if (style == WindowStyle::Popup && displayCovering(outer) >= 0) {
    // SDL_WINDOW_FULLSCREEN_DESKTOP includes the SDL_WINDOW_FULLSCREEN bit, so the whole mask is
    // compared; a window in plain full screen fails the test and is switched.
    if ((flags & SDL_WINDOW_FULLSCREEN_DESKTOP) != SDL_WINDOW_FULLSCREEN_DESKTOP) {
      SDL_SetWindowPosition(window_, outer.left, outer.top);  // onto that display first
      SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    return;
  }
  // Any full screen is left first, so the border, position and size below act on a normal window.
  if ((flags & SDL_WINDOW_FULLSCREEN) != 0) SDL_SetWindowFullscreen(window_, 0);
  // Only Overlapped gets a border and resizing; a popup that covers no display becomes a
  // borderless window of fixed size at the rectangle.
  const SDL_bool framed = style == WindowStyle::Overlapped ? SDL_TRUE : SDL_FALSE;
  SDL_SetWindowBordered(window_, framed);
  SDL_SetWindowResizable(window_, framed);
  SDL_SetWindowPosition(window_, outer.left, outer.top);
  SDL_SetWindowSize(window_, std::clamp(outer.width(), 1, kMaximumWindowSide), std::clamp(outer.height(), 1, kMaximumWindowSide));
}

std::optional<ScreenRect> SdlWindowBackend::monitorRect(bool workArea) const {
  if (window_ == nullptr) return std::nullopt;
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (display < 0) return std::nullopt;
  SDL_Rect bounds;
  // workArea asks for SDL's usable bounds instead of the whole display; nullopt when the window
  // has no display or SDL cannot answer.
  const int result = workArea ? SDL_GetDisplayUsableBounds(display, &bounds) : SDL_GetDisplayBounds(display, &bounds);
  if (result != 0) return std::nullopt;
  return fromSdl(bounds);
}

ScreenPoint SdlWindowBackend::primaryScreenSize() const {
  SDL_DisplayMode mode;
  // Display 0's current mode; {0, 0} when SDL cannot tell.
  if (SDL_GetCurrentDisplayMode(0, &mode) != 0) return {};
  return {mode.w, mode.h};
}

bool SdlWindowBackend::changeDisplayMode(int width, int height, bool testOnly) {
  if (window_ == nullptr) return false;
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (display < 0) return false;
  // The modes come best first (highest refresh rate first for one size).
  const int count = SDL_GetNumDisplayModes(display);
  SDL_DisplayMode chosen;
  bool found = false;
  // The loop stops at the first mode of exactly this size, so with best first it takes the highest
  // refresh rate of that size.
  for (int i = 0; i < count && !found; ++i) {
    found = SDL_GetDisplayMode(display, i, &chosen) == 0 && chosen.w == width && chosen.h == height;
  }
  if (!found) return false;
  if (testOnly) return true;
  // exclusive_ is set only when both the mode and full screen succeed; if full screen fails after
  // the mode was set, the call returns false and exclusive_ stays as it was.
  if (SDL_SetWindowDisplayMode(window_, &chosen) != 0) return false;
  if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN) != 0) return false;
  exclusive_ = true;
  return true;
}

// Only an exclusive window leaves full screen here, which puts the display back to the desktop's
// mode.
void SdlWindowBackend::restoreDisplayMode() {
  if (window_ == nullptr || !exclusive_) return;
  SDL_SetWindowFullscreen(window_, 0);
  exclusive_ = false;
}

void SdlWindowBackend::setCursorClip(const std::optional<ScreenRect>& clip) {
  if (window_ == nullptr || hidden_) return;
  if (!clip) {
    SDL_SetWindowMouseRect(window_, nullptr);
    return;
  }
  const ScreenPoint origin = clientOrigin();
  // The clip comes in screen coordinates and SDL wants window coordinates: clip {200, 150, 600,
  // 450} with origin 100,50 gives x 100, y 100, 400 by 300.
  const SDL_Rect inWindow{clip->left - origin.x, clip->top - origin.y, clip->width(), clip->height()};
  SDL_SetWindowMouseRect(window_, &inWindow);
}

std::optional<ScreenRect> SdlWindowBackend::cursorClip() const {
  if (window_ == nullptr) return std::nullopt;
  const SDL_Rect* inWindow = SDL_GetWindowMouseRect(window_);
  // An empty rectangle counts as no clip, and the result is moved back into screen coordinates.
  if (inWindow == nullptr || SDL_RectEmpty(inWindow)) return std::nullopt;
  const ScreenPoint origin = clientOrigin();
  const int left = inWindow->x + origin.x;
  const int top = inWindow->y + origin.y;
  return ScreenRect{left, top, left + inWindow->w, top + inWindow->h};
}

void SdlWindowBackend::captureMouse(bool capture) {
  if (window_ == nullptr || hidden_) return;
  SDL_CaptureMouse(capture ? SDL_TRUE : SDL_FALSE);  // refused without the focus; harmless
}

void SdlWindowBackend::setCursorHidden(bool hidden) {
  // SDL_ShowCursor is called only on a change; the destructor relies on cursorHidden_ to show the
  // cursor again.
  if (window_ == nullptr || hidden_ || hidden == cursorHidden_) return;
  SDL_ShowCursor(hidden ? SDL_DISABLE : SDL_ENABLE);
  cursorHidden_ = hidden;
}

bool SdlWindowBackend::nextEvent(WindowEvent& event) {
  // The termination request is delivered once, ahead of any queued events; terminationSent_ keeps
  // later calls from repeating it.
  if (termination_ && termination_->requested() && !terminationSent_) {
    terminationSent_ = true;
    event = simpleEvent(WindowEvent::Kind::Quit);
    return true;
  }
  for (;;) {
    if (pendingNext_ < pendingCount_) {
      event = pending_[static_cast<std::size_t>(pendingNext_++)];
      return true;
    }
    // translate can queue nothing (events of other windows, keys without a number), so the loop
    // polls on until an event is queued or SDL's queue is empty; before create it returns false at
    // once.
    pendingNext_ = 0;
    pendingCount_ = 0;
    SDL_Event sdlEvent;
    if (window_ == nullptr || SDL_PollEvent(&sdlEvent) == 0) return false;
    translate(sdlEvent);
  }
}

void SdlWindowBackend::queue(const WindowEvent& event) {
  // Events past the two slots would be dropped; translate queues at most two, and pending_ is
  // emptied before each translate.
  if (pendingCount_ < static_cast<int>(pending_.size())) pending_[static_cast<std::size_t>(pendingCount_++)] = event;
}

void SdlWindowBackend::translate(const SDL_Event& e) {
  using Kind = WindowEvent::Kind;
  switch (e.type) {
    // SDL_QUIT carries no window number and is never filtered.
    case SDL_QUIT: queue(simpleEvent(Kind::Quit)); return;
    case SDL_WINDOWEVENT: {
      if (!ownsWindowEvent(e.window.windowID)) return;
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: queue(simpleEvent(Kind::Close)); return;
        case SDL_WINDOWEVENT_SIZE_CHANGED: queue(sizeEvent(e.window.data1, e.window.data2, false)); return;
        case SDL_WINDOWEVENT_MINIMIZED: queue(sizeEvent(0, 0, true)); return;
        // Maximize and restore carry no size, so the current client size is read.
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED: {
          const std::optional<ScreenPoint> size = clientSize();
          queue(sizeEvent(size ? size->x : 0, size ? size->y : 0, false));
          return;
        }
        case SDL_WINDOWEVENT_FOCUS_GAINED: {
          WindowEvent event = simpleEvent(Kind::Activate);
          event.active = true;
          // Focus gain reports active and whether the window is minimized at that moment.
          event.minimized = isMinimized();
          queue(event);
          return;
        }
        case SDL_WINDOWEVENT_FOCUS_LOST:
          // Focus loss gives an Activate without active set, followed by KillFocus, filling both
          // slots.
          queue(simpleEvent(Kind::Activate));
          queue(simpleEvent(Kind::KillFocus));
          return;
        default: return;
      }
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (!ownsWindowEvent(e.key.windowID)) return;
      const int key = virtualKeyOf(e.key.keysym.sym, e.key.keysym.scancode);
      // Keys without a virtual-key number give no event.
      if (key == 0) return;
      const Uint16 modifiers = e.key.keysym.mod;
      WindowEvent event;
      event.key = key;
      // The Alt key counts as held by itself, whatever the modifier state says.
      event.alt = (modifiers & KMOD_ALT) != 0 || key == vk::kAlt;
      event.repeat = e.key.repeat != 0;
      // As on Windows: keys pressed with Alt (but not AltGr, which holds
      // Control as well) are system keys.
      const bool system = event.alt && (modifiers & KMOD_CTRL) == 0;
      if (e.type == SDL_KEYDOWN) {
        event.kind = system ? Kind::SystemKeyDown : Kind::KeyDown;
      } else {
        event.kind = system ? Kind::SystemKeyUp : Kind::KeyUp;
      }
      queue(event);
      return;
    }
    case SDL_MOUSEMOTION: {
      if (!ownsWindowEvent(e.motion.windowID)) return;
      WindowEvent event = simpleEvent(Kind::MouseMove);
      event.x = e.motion.x;
      event.y = e.motion.y;
      queue(event);
      return;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (!ownsWindowEvent(e.button.windowID)) return;
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      // Only the left and right buttons give events; other buttons are dropped.
      if (e.button.button == SDL_BUTTON_LEFT) queue(simpleEvent(down ? Kind::LeftDown : Kind::LeftUp));
      if (e.button.button == SDL_BUTTON_RIGHT) queue(simpleEvent(down ? Kind::RightDown : Kind::RightUp));
      return;
    }
    default: return;
  }
}

void SdlWindowBackend::present(const std::uint32_t* pixels, int width, int height) {
  if (window_ == nullptr || hidden_ || width <= 0 || height <= 0) return;
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return;
  // Only the overlap of image and surface is copied, with the image's full row stride: an 800 by
  // 600 image on a 640 by 480 surface copies its top-left 640 by 480.
  const int w = std::min(width, surface->w);
  const int h = std::min(height, surface->h);
  if (w > 0 && h > 0) {
    // A surface that needs locking and cannot be locked skips the frame without updating the
    // window.
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGB888, pixels, width * 4, surface->format->format, surface->pixels,
                      surface->pitch);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  }
  SDL_UpdateWindowSurface(window_);
}

// Converts the surface back to 32-bit pixels sized to the surface; false when the lock or the
// conversion fails, with pixels already resized and zeroed.
bool SdlWindowBackend::readPresented(std::vector<std::uint32_t>& pixels, int& width, int& height) const {
  if (window_ == nullptr || hidden_) return false;
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return false;
  width = surface->w;
  height = surface->h;
  pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0u);
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
  const int result = SDL_ConvertPixels(width, height, surface->format->format, surface->pixels, surface->pitch,
                                       SDL_PIXELFORMAT_RGB888, pixels.data(), width * 4);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  // The top byte is cleared, so the result compares equal to presented pixels whatever the
  // conversion writes there.
  for (std::uint32_t& p : pixels) p &= 0x00FFFFFFu;
  return result == 0;
}

std::unique_ptr<WindowBackend> makeSdlWindowBackend() { return std::make_unique<SdlWindowBackend>(); }

}  // namespace krv::platform
