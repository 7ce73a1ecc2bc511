/*
 * Loads the area table and the chosen room, applies the scroll and the optional start exit and
 * path click, then draws one 640×480 frame. The loop redraws only when handleInput reports a
 * change. It saves at most one screenshot once shotAtSeconds has passed, and stops when LoopEnd
 * says so, sleeping 15 milliseconds on each turn.
 */
#include <cstdint>

#include "engine/core/background_run.h"
#include "engine/core/log.h"
#include "engine/tools/nav_viewer.h"
#include "platform/clock.h"

namespace halvex {

namespace {

constexpr int kFrameWidth = 640;
constexpr int kFrameHeight = 480;

}  // namespace

int runNavigationViewer(const DataRoot& dataRoot, const NavViewOptions& options) {
  NavViewer viewer(dataRoot, loadAreaTable(dataRoot));
  viewer.loadRoom(options.room, -1);
  viewer.setScroll(options.scrollX, options.scrollY);
  if (options.startExit >= 0) viewer.goThroughExit(options.startExit);
  if (options.hasPath) viewer.click(options.pathX, options.pathY);

  Surface surface(kFrameWidth, kFrameHeight);
  viewer.draw(surface);
  const int scale = boundedWindowFactor(options.scale, kFrameWidth, kFrameHeight);
  GameWindow window("Halvex (korvel) Navigation", kFrameWidth * scale, kFrameHeight * scale);

  const std::uint32_t start = krv::platform::tickCount();
  // Without a shot file the shot counts as already taken.
  bool shotTaken = options.shotFile.empty();
  const LoopEnd end(options.quitSeconds, !options.shotFile.empty(), isBackgroundRun());
  while (window.pumpMessages()) {
    // Casting the difference to 32 bits keeps the elapsed time right across a wrap of the tick
    // counter.
    const double t = static_cast<std::uint32_t>(krv::platform::tickCount() - start) / 1000.0;
    if (viewer.handleInput(window)) viewer.draw(surface);
    window.present(surface);
    if (!shotTaken && t >= options.shotAtSeconds) {
      surface.saveBmp(options.shotFile);
      logLine("Bild gespeichert: %s", options.shotFile.c_str());
      shotTaken = true;
    }
    if (end.reached(t, shotTaken)) break;
    krv::platform::sleepMilliseconds(15);
  }
  return 0;
}

}  // namespace halvex
