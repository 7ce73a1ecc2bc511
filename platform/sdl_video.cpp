#include "platform/sdl_video.h"

#include <SDL.h>

#include <cstring>

#include "platform/clock.h"
#include "platform/process.h"

namespace krv::platform {

SdlVideo::SdlVideo(bool offscreen) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
    // SDL turns no signal into events: Ctrl+C ends the program at once, and
    // SIGTERM reaches a window through platform/termination.h.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The window's own rules decide what happens to exclusive full screen
    // when the focus goes.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (offscreen) {
      SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    } else {
      SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
  }
  ready_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  if (!ready_) return;
  // The engine composes the whole client area itself, so the window
  // surface only needs the system's own framebuffer: plain memory without a
  // display, shared memory on X11. A GL texture behind it would load GL for
  // nothing and, with software GL, allocate anew on every frame. (An
  // SDL_FRAMEBUFFER_ACCELERATION in the environment still wins.)
  const char* driver = SDL_GetCurrentVideoDriver();
  showsNothing_ = driver != nullptr && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
  if (driver != nullptr && (showsNothing_ || std::strcmp(driver, "x11") == 0)) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  } else {
    SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
  }
}

SdlVideo::~SdlVideo() {
  if (ready_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::unique_ptr<SdlVideo> openVisibleVideo() {
  auto video = std::make_unique<SdlVideo>(false);
  if (getEnv("SDL_VIDEODRIVER")) return video;
  for (int attempt = 1; attempt < 20 && video->ready() && video->showsNothing(); ++attempt) {
    video.reset();
    sleepMilliseconds(50);
    video = std::make_unique<SdlVideo>(false);
  }
  return video;
}

}  // namespace krv::platform
