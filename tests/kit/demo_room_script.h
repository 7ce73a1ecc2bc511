#pragma once
// The room script of the demo room, levels/demo/halle/halle.sct.
//
// Script 0 creates the figure "held" at (320, 0, 240), rolls a number from
// 1 to 6, resets the local timer and logs a greeting with Latin-1 letters.
// Script 1 waits until the local timer passes 10 ticks; then, once, it sets
// room_state and is_room_cleared to 1 and makes two calls the dispatcher
// answers generically: create_char with one argument instead of four, and
// function 400, which is beyond the table.

#include <string>

#include "tests/kit/game_folder.h"

namespace kit {

inline constexpr const char* kDemoRoomScript = "levels/demo/halle/halle.sct";

// The script in the assembler's text form (sct_assembler.h), with names
// from kit::scriptNames().
const char* demoRoomScriptText();

// Writes the script into the game folder and lists it in game.files.
void addDemoRoomScript(MinimalGameFolder& game);

}  // namespace kit
