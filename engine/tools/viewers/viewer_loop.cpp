#include "engine/tools/viewers/viewer_loop.h"

#include <utility>

#include "engine/core/log.h"
#include "platform/clock.h"

namespace halvex {

namespace {

constexpr int kPassSleepMilliseconds = 15;

}  // namespace

ViewerLoop::ViewerLoop(double quitSeconds, std::string shotFile, double shotAtSeconds, bool ownPictures,
                       bool idleEnds)
    : start_(krv::platform::tickCount()),
      shotFile_(std::move(shotFile)),
      shotAtSeconds_(shotAtSeconds),
      shotTaken_(shotFile_.empty()),
      end_(quitSeconds, !shotFile_.empty() || ownPictures,
           isBackgroundRun() && (idleEnds || !shotFile_.empty() || ownPictures)) {}

double ViewerLoop::seconds() const {
  return static_cast<std::uint32_t>(krv::platform::tickCount() - start_) / 1000.0;
}

bool ViewerLoop::passDone(const Surface& surface, double t, bool ownPicturesTaken) {
  // A run that quits before its screenshot is due takes it of the last
  // frame: asked for a picture, it never ends without one.
  if (!shotTaken_ && (t >= shotAtSeconds_ || end_.quitDue(t))) {
    surface.saveBmp(shotFile_);
    logLine("Bild gespeichert: %s", shotFile_.c_str());
    shotTaken_ = true;
  }
  if (end_.reached(t, shotTaken_ && ownPicturesTaken)) return true;
  krv::platform::sleepMilliseconds(kPassSleepMilliseconds);
  return false;
}

}  // namespace halvex
