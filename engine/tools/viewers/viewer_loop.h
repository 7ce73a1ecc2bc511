#pragma once
// What every viewer's window loop shares: wall-clock seconds since its
// start, the run's one screenshot and the end of the loop.
//
//   ViewerLoop loop(options.quitSeconds, options.shotFile, options.shotAtSeconds);
//   while (window.pumpMessages()) {
//     const double t = loop.seconds();
//     ... update and draw ...
//     window.present(surface);
//     if (loop.passDone(surface, t)) break;
//   }

#include <cstdint>
#include <string>

#include "engine/core/background_run.h"
#include "engine/render/surface.h"

namespace halvex {

class ViewerLoop {
 public:
  // No screenshot when shotFile is empty; quitSeconds above 0 ends the loop
  // then (see LoopEnd for background runs). ownPictures: the caller takes
  // further pictures itself, and a background run without a quit time
  // waits for them too (see passDone). idleEnds false: a background run
  // without any pictures to take goes on until it is ended, instead of
  // ending after its first frame.
  ViewerLoop(double quitSeconds, std::string shotFile, double shotAtSeconds, bool ownPictures = false,
             bool idleEnds = true);

  // Seconds since the loop was made, from the system tick count.
  double seconds() const;

  // After a pass's frame was presented: saves the screenshot once t has
  // reached its time (logged "Bild gespeichert: %s"); true when the loop
  // ends, else sleeps 15 ms first. ownPicturesTaken tells whether the
  // caller's own pictures are all taken.
  bool passDone(const Surface& surface, double t, bool ownPicturesTaken = true);

 private:
  std::uint32_t start_;
  std::string shotFile_;
  double shotAtSeconds_;
  bool shotTaken_;
  LoopEnd end_;
};

}  // namespace halvex
