#include "engine/render/surface.h"
#include "engine/tools/viewers/nav_viewer.h"
#include "engine/tools/viewers/viewer_loop.h"

namespace halvex {

// Sets the viewer up from the options in a fixed order, draws one frame, then runs the window loop
// until the window closes or the loop reports the pass as its last.
int runNavigationViewer(const DataRoot& dataRoot, const NavViewOptions& options) {
  NavViewer viewer(dataRoot, loadAreaTable(dataRoot));
  viewer.loadRoom(options.room, -1);
  viewer.setScroll(options.scrollX, options.scrollY);
  // Going through an exit loads that room, and its start centring takes the place of the scroll
  // set just before.
  if (options.startExit >= 0) viewer.goThroughExit(options.startExit);
  // Clicked last, so the goal is picked in the room that is finally shown, at its final scroll.
  if (options.hasPath) viewer.click(options.pathX, options.pathY);

  Surface surface(kFrameWidth, kFrameHeight);
  viewer.draw(surface);
  const int scale = boundedWindowFactor(options.scale, kFrameWidth, kFrameHeight);
  GameWindow window("Halvex (korvel) Navigation", kFrameWidth * scale, kFrameHeight * scale);

  ViewerLoop loop(options.quitSeconds, options.shotFile, options.shotAtSeconds);
  while (window.pumpMessages()) {
    const double t = loop.seconds();
    // Only input that changes something redraws; otherwise the frame from before the loop or the
    // last redraw is presented again.
    if (viewer.handleInput(window)) viewer.draw(surface);
    window.present(surface);
    if (loop.passDone(surface, t)) break;
  }
  return 0;
}

}  // namespace halvex
