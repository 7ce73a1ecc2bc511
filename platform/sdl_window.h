#pragma once
// The engine's window on SDL2.
//
// Sizes and positions are those of the client area: SDL does not know the
// window manager's frame, so a frame has no size here. Exclusive full screen
// is SDL's full-screen window with its own display mode (the display returns
// to the desktop's mode when the window leaves full screen or goes away);
// borderless full screen is SDL's desktop full screen. A hidden window (a
// background run) runs on SDL's offscreen driver and is never shown; it
// remembers being minimised without asking the system. While the window
// exists, SIGTERM and SIGINT arrive as its quit message
// (platform/termination.h).

#include <array>
#include <cstdint>
#include <memory>

#include "platform/sdl_video.h"
#include "platform/termination.h"
#include "platform/window_backend.h"

struct SDL_Window;
union SDL_Event;

namespace krv::platform {

class SdlWindowBackend final : public WindowBackend {
 public:
  SdlWindowBackend() = default;
  ~SdlWindowBackend() override;

  ScreenRect frameInsets(WindowStyle style) const override;
  bool create(const WindowCreation& creation) override;
  std::string failureReason() const override { return failureReason_; }
  void show(ShowCommand command) override;
  void paintOnce() override;
  bool isMinimized() const override;
  bool isForeground() const override;
  ScreenRect windowRect() const override;
  std::optional<ScreenPoint> clientSize() const override;
  ScreenPoint clientOrigin() const override;
  void placeWindow(WindowStyle style, const ScreenRect& outer) override;
  std::optional<ScreenRect> monitorRect(bool workArea) const override;
  ScreenPoint primaryScreenSize() const override;
  bool changeDisplayMode(int width, int height, bool testOnly) override;
  void restoreDisplayMode() override;
  void setCursorClip(const std::optional<ScreenRect>& clip) override;
  std::optional<ScreenRect> cursorClip() const override;
  void captureMouse(bool capture) override;
  void setCursorHidden(bool hidden) override;
  bool nextEvent(WindowEvent& event) override;
  void present(const std::uint32_t* pixels, int width, int height) override;
  bool readPresented(std::vector<std::uint32_t>& pixels, int& width, int& height) const override;

  // SDL's number of the window (0 before create); events of other windows
  // are passed over.
  std::uint32_t windowId() const { return windowId_; }

 private:
  // Turns one SDL event into up to two window events in pending_.
  void translate(const SDL_Event& event);
  void queue(const WindowEvent& event);
  bool ownsWindowEvent(std::uint32_t id) const { return id == windowId_; }

  std::unique_ptr<SdlVideo> video_;
  std::unique_ptr<TerminationCatch> termination_;
  bool terminationSent_ = false;
  SDL_Window* window_ = nullptr;
  std::uint32_t windowId_ = 0;
  bool hidden_ = false;
  std::string failureReason_;
  bool hiddenMinimized_ = false;  // the remembered state of a hidden window
  bool exclusive_ = false;        // full screen with a display mode of its own
  bool cursorHidden_ = false;
  std::array<WindowEvent, 2> pending_{};
  int pendingCount_ = 0;
  int pendingNext_ = 0;
};

std::unique_ptr<WindowBackend> makeSdlWindowBackend();

}  // namespace krv::platform
