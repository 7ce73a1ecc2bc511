#pragma once
// SDL's video subsystem, taken and given back by every user (SDL counts the
// users itself). The first user chooses the driver: the offscreen driver
// for runs that never show anything, else SDL's own choice.

#include <memory>

namespace krv::platform {

class SdlVideo {
 public:
  explicit SdlVideo(bool offscreen);
  ~SdlVideo();
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;

  // False when the video subsystem could not be started.
  bool ready() const { return ready_; }
  // True when the running driver shows nothing (offscreen or dummy).
  bool showsNothing() const { return showsNothing_; }

 private:
  bool ready_ = false;
  bool showsNothing_ = false;
};

// The video subsystem for a run that shows its window. A display server
// that is busy can drop a new connection, and SDL then falls back to a
// driver that shows nothing; this asks the display again a few times. The
// result may still show nothing (the caller decides); a driver chosen by
// hand (SDL_VIDEODRIVER) is taken as it is.
std::unique_ptr<SdlVideo> openVisibleVideo();

}  // namespace krv::platform
