#pragma once
// SDL's video subsystem, taken and given back by every user (SDL counts the
// users itself). The first user chooses the driver: the offscreen driver
// for runs that never show anything, else SDL's own choice.

namespace krv::platform {

class SdlVideo {
 public:
  explicit SdlVideo(bool offscreen);
  ~SdlVideo();
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;

  // False when the video subsystem could not be started.
  bool ready() const { return ready_; }

 private:
  bool ready_ = false;
};

}  // namespace krv::platform
