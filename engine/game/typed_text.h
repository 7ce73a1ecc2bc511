#pragma once
// The text typed in one tick, for the name of a save game.

#include <string>

#include "engine/world/input_frame.h"

namespace halvex::game {

// The characters of the keys pressed in the frame, always in this order
// whatever the order of pressing: the letters A to Z (capitals with Shift),
// the digits, a blank for the space bar, '-' ('_' with Shift), '.' and ','.
// Other keys give nothing.
std::string typedText(const InputFrame& frame, bool shift);

}  // namespace halvex::game
