#include "platform/sdl_video.h"

#include <SDL.h>

#include <cstring>

namespace krv::platform {

SdlVideo::SdlVideo(bool offscreen) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
    // Ctrl+C and SIGTERM keep ending the program as they always do.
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
  // Without a display the window surface is plain memory; a GL texture
  // behind it would only load GL libraries for nothing.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver != nullptr && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  } else {
    SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
  }
}

SdlVideo::~SdlVideo() {
  if (ready_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace krv::platform
