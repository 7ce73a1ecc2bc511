#pragma once
// The text typed in one frame, for the name of a save game.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/world/input_frame.h"

namespace halvex::game {

// The characters of the keys pressed in the frame, in the order typed:
// first the keys of pressOrder (the window's key presses in the order of
// their messages; a key pressed twice types twice), then any other key the
// frame has pressed, letters before digits before the blank, '-', '.' and
// ','. The letters A to Z type capitals with Shift, the key 0xBD '-' ('_'
// with Shift), 0xBE '.' and 0xBC ','; other keys type nothing.
std::string typedText(const InputFrame& frame, const std::vector<std::uint8_t>& pressOrder, bool shift);

}  // namespace halvex::game
