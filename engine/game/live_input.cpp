/*
 * liveWindowInput copies everything the window holds into a plain LiveWindowInput, so
 * readLiveInput works from that snapshot alone and never touches the window. readLiveInput
 * overwrites the held state on every call. Only when firstIteration is true does it derive edges
 * and typed text and advance previous. The caller must keep one LiveInputEdges across frames.
 */
#include "engine/game/live_input.h"

#include <cstddef>

#include "engine/game/typed_text.h"
#include "engine/render/surface.h"
#include "engine/window/game_window.h"

namespace halvex::game {
namespace {

// A button's press and release as the window's messages reported them, chosen per side so the
// left-handed swap covers edges as well as held state.
struct ButtonEdges {
  bool pressed = false;
  bool released = false;
};

}  // namespace

LiveWindowInput liveWindowInput(const GameWindow& window) {
  LiveWindowInput input;
  input.keys = window.keys;
  input.leftButton = window.leftButton;
  input.rightButton = window.rightButton;
  input.mouseSeen = window.mouseSeen;
  input.keysPressed = window.keysPressed;
  input.keyPressOrder = window.keyPressOrder;
  input.leftPressed = window.leftPressed;
  input.leftReleased = window.leftReleased;
  input.rightPressed = window.rightPressed;
  input.rightReleased = window.rightReleased;
  int x = 0;
  int y = 0;
  window.mouseToFrame(kFrameWidth, kFrameHeight, x, y);
  input.mouseX = x;
  input.mouseY = y;
  return input;
}

void readLiveInput(const LiveWindowInput& window, bool leftHanded, bool firstIteration, LiveInputEdges& previous,
                   InputFrame& frame, std::string& typed) {
  // Without a seen mouse, a 640 × 480 view puts the pointer at 320, 240.
  frame.mouseX = window.mouseSeen ? window.mouseX : frame.viewWidth / 2;
  frame.mouseY = window.mouseSeen ? window.mouseY : frame.viewHeight / 2;
  frame.leftDown = leftHanded ? window.rightButton : window.leftButton;
  frame.rightDown = leftHanded ? window.leftButton : window.rightButton;
  for (std::size_t k = 1; k < static_cast<std::size_t>(kKeyCodes); ++k) frame.keyDown[k] = window.keys[k];
  frame.alt = window.keys[vk::kAlt];
  frame.ctrl = window.keys[vk::kControl];
  frame.shift = window.keys[vk::kShift];
  // Later iterations keep the fresh frame's edge fields and leave previous untouched, so each
  // press counts once per frame.
  if (!firstIteration) return;

  const ButtonEdges left = leftHanded ? ButtonEdges{window.rightPressed, window.rightReleased}
                                      : ButtonEdges{window.leftPressed, window.leftReleased};
  const ButtonEdges right = leftHanded ? ButtonEdges{window.leftPressed, window.leftReleased}
                                       : ButtonEdges{window.rightPressed, window.rightReleased};
  // For example, a tap pressed and released between two frames leaves leftDown and previous.left
  // both false, yet left.pressed and left.released still set both edges.
  frame.leftPressed = (frame.leftDown && !previous.left) || left.pressed;
  frame.leftReleased = (!frame.leftDown && previous.left) || left.released;
  frame.rightPressed = (frame.rightDown && !previous.right) || right.pressed;
  frame.rightReleased = (!frame.rightDown && previous.right) || right.released;
  // Previous is advanced only after all four edges have read it.
  previous.left = frame.leftDown;
  previous.right = frame.rightDown;
  for (std::size_t k = 1; k < static_cast<std::size_t>(kKeyCodes); ++k) {
    frame.keyPressed[k] = (frame.keyDown[k] && !previous.keys[k]) || window.keysPressed[k];
    previous.keys[k] = frame.keyDown[k];
  }
  // The Shift held now applies to every key in the order.
  typed = typedText(frame, window.keyPressOrder, frame.shift);
}

}  // namespace halvex::game
