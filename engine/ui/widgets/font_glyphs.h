#pragma once
// The symbols of the game's font ("font") that the pages draw on their
// buttons.

namespace halvex::font_glyphs {

inline constexpr int kCross = 3;  // cancel, no
inline constexpr int kTick = 4;   // confirm, yes, buy

}  // namespace halvex::font_glyphs
