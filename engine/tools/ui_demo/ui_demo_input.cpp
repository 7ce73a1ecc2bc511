/*
 * Builds the demo's InputFrame each pass from the window's live state. Once the window has seen
 * the mouse, the pointer is mapped into frame coordinates; before that, it is placed at the
 * position given in the options.
 */
#include "engine/tools/ui_demo/ui_demo_input.h"

#include <string>

namespace halvex {

void makeDemoInput(DemoInputState& state, game::InputFrame& frame, const GameWindow& window, int width, int height,
                   const UiDemoOptions& options, double seconds) {
  game::LiveWindowInput live = game::liveWindowInput(window);
  // Before the mouse is seen, the live coordinates are left unmapped; they are overwritten after
  // readLiveInput.
  if (window.mouseSeen) {
    int x = 0;
    int y = 0;
    window.mouseToFrame(width, height, x, y);
    live.mouseX = x;
    live.mouseY = y;
  }
  frame.viewWidth = width;
  frame.viewHeight = height;
  frame.time = seconds;
  std::string typed;
  game::readLiveInput(live, false, true, state, frame, typed);
  if (!window.mouseSeen) {
    // Example: with width 640 and mouseX -1, the pointer is placed at x 320.
    frame.mouseX = options.mouseX < 0 ? width / 2 : options.mouseX;
    frame.mouseY = options.mouseY < 0 ? height / 2 : options.mouseY;
  }
}

}  // namespace halvex
