#include "platform/display.h"

#include <SDL.h>

#include "platform/process.h"
#include "platform/sdl_video.h"

namespace krv::platform {

namespace {

bool isSetAndNotEmpty(const char* name) {
  const auto value = getEnv(name);
  return value && !value->empty();
}

}  // namespace

bool displayAvailable() { return isSetAndNotEmpty("DISPLAY") || isSetAndNotEmpty("WAYLAND_DISPLAY"); }

std::optional<ScreenRect> desktopWorkArea(bool offscreen) {
  const std::unique_ptr<SdlVideo> video = offscreen ? std::make_unique<SdlVideo>(true) : openVisibleVideo();
  if (!video->ready() || (!offscreen && video->showsNothing())) return std::nullopt;
  SDL_Rect bounds;
  if (SDL_GetDisplayUsableBounds(0, &bounds) != 0) return std::nullopt;
  return ScreenRect{bounds.x, bounds.y, bounds.x + bounds.w, bounds.y + bounds.h};
}

// SDL sizes and places a window by its client area; the window manager's
// frame lies outside everything SDL reports, so it counts as nothing here.
ScreenRect windowFrameInsets(WindowStyle) { return {}; }

}  // namespace krv::platform
