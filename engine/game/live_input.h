#pragma once
// The input of a tick from the window's own mouse and keys (runs without an
// input sequence). Buttons and keys are read as held every tick; their
// edges only in the first iteration of a frame, so that a frame of several
// ticks (speed above 1) sees each press once. An edge is a change against
// the state seen at the previous frame's first iteration, or one the window
// saw come and go in between (a tap shorter than a frame).

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/world/input_frame.h"

namespace halvex {
class GameWindow;
}

namespace halvex::game {

// What the window holds at the start of a frame.
struct LiveWindowInput {
  std::array<bool, kKeyCodes> keys{};  // held, by virtual key
  bool leftButton = false;
  bool rightButton = false;
  bool mouseSeen = false;  // the mouse has been over the window
  // What went down and up since the previous frame, by the window's messages.
  std::array<bool, kKeyCodes> keysPressed{};
  std::vector<std::uint8_t> keyPressOrder;  // the keys that went down, in order
  bool leftPressed = false;
  bool leftReleased = false;
  bool rightPressed = false;
  bool rightReleased = false;
  std::int32_t mouseX = 0;  // in frame pixels
  std::int32_t mouseY = 0;
};

// The window's input, the mouse mapped into a 640 × 480 frame.
LiveWindowInput liveWindowInput(const GameWindow& window);

// The buttons and keys held at the last first iteration; all up at start.
struct LiveInputEdges {
  std::array<bool, kKeyCodes> keys{};
  bool left = false;
  bool right = false;
};

// Fills a fresh frame: the mouse at the middle of the view until the window
// has seen it, the buttons (swapped for a left-handed player), the keys
// held (code 0 never), Alt, Ctrl and Shift from keys 18, 17 and 16; in the
// first iteration also the edges (updating previous) and the typed text,
// in the order the window saw the keys go down.
void readLiveInput(const LiveWindowInput& window, bool leftHanded, bool firstIteration, LiveInputEdges& previous,
                   InputFrame& frame, std::string& typed);

}  // namespace halvex::game
