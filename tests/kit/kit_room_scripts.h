#pragma once
// The room scripts of the kit game (kit_game.h), written with the kit's
// assembler (names from kit::scriptNames()). Later work adds its calls here.
//
// levels/tessival/dockside/dockside.sct and levels/tessival/markt/markt.sct
// begin alike, with the data words
//   0 entries  raised by script 0 (the room's initial script)
//   1 ticks    raised by script 1 (run every tick)
//   2 left     set to 1 by script 2 (the leave script)
// Script 0 also resets the local timer. markt's script goes on with the
// room's animations (kit_room_films.h, started with play_2d_anim, each
// after setting SMACKER_X and SMACKER_Y, without a play word), the
// generators of kit_market_script.h and the command lists of
// kit_market_lists.h. h_camptp has no script.

#include <string>

#include "tests/kit/game_folder.h"

namespace kit {

// Data words of the kit room scripts.
inline constexpr std::uint32_t kKitScriptEntries = 0;
inline constexpr std::uint32_t kKitScriptTicks = 1;
inline constexpr std::uint32_t kKitScriptLeft = 2;

// The script; a room's own statements go at the end of script 0, its own
// data items after the three words.
std::string kitRoomScriptText(const std::string& moreInit = "", const std::string& moreData = "");

// Statements for the initial script and data items of a room's own.
struct KitScriptLines {
  std::string init;
  std::string data;
};

// Starts the room's animations (none for a room without).
KitScriptLines kitRoomFilmStarts(const std::string& room);

// Writes the scripts into the game folder and lists them in game.files.
void addKitRoomScripts(MinimalGameFolder& game);

}  // namespace kit
