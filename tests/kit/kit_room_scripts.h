#pragma once
// The room scripts of the kit game (kit_game.h), written with the kit's
// assembler (names from kit::scriptNames()). Later work adds its calls here.
//
// levels/tessival/dockside/dockside.sct and levels/tessival/markt/markt.sct
// are the same script for now, with the data words
//   0 entries  raised by script 0 (the room's initial script)
//   1 ticks    raised by script 1 (run every tick)
//   2 left     set to 1 by script 2 (the leave script)
// Script 0 also resets the local timer. h_camptp has no script.

#include "tests/kit/game_folder.h"

namespace kit {

// Data words of the kit room scripts.
inline constexpr std::uint32_t kKitScriptEntries = 0;
inline constexpr std::uint32_t kKitScriptTicks = 1;
inline constexpr std::uint32_t kKitScriptLeft = 2;

const char* kitRoomScriptText();

// Writes the scripts into the game folder and lists them in game.files.
void addKitRoomScripts(MinimalGameFolder& game);

}  // namespace kit
