#pragma once
// Two questions the panels ask of a tick's input: a key's pressed edge and
// a left-button press inside a rectangle.

#include <cstddef>

#include "engine/core/rect.h"
#include "engine/world/input_frame.h"

namespace halvex {

inline bool keyPressed(const game::InputFrame& frame, int key) {
  return frame.keyPressed[static_cast<std::size_t>(key)];
}

inline bool clickedIn(const game::InputFrame& frame, const Rect& rect) {
  return frame.leftPressed && rect.contains(frame.mouseX, frame.mouseY);
}

}  // namespace halvex
