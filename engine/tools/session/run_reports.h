#pragma once
// Log reports that let a developer follow a game run from the log alone:
// a listing of each room entered (its exits, click zones and figures with
// their positions in the frame), and the script-function lines of the end
// report of a game run. They only read the World.

#include <cstdint>
#include <map>
#include <string>

namespace halvex::game {
class World;
}

namespace halvex {

// One line per exit, click zone and figure of the loaded room, each with
// its position in the frame; nothing without a room.
void logRoomListing(game::World& world);

// "<title> (<n> Funktionen):" and, for the 25 most called functions, the
// most called first (of equal counts the larger number first), a blank
// and "<number>:<count>".
void logScriptFunctionGroup(const std::string& title, const std::map<std::uint32_t, std::uint64_t>& counts);

}  // namespace halvex
