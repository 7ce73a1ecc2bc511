#pragma once
// Crowds for measuring and watching the game: eight waypoints on a ring
// round the middle of a 16 × 16 grid room (kit::gridRoomSpec, 100 units a
// square), and circuits over them that cross one another.
//
// writeCrowdRoom adds the room probe/menge to a written demo game: its room
// script (the kit room script's words, kit_room_scripts.h) makes the ring's
// waypoints in its initial script and 17 walkers "nRaeuber" (the kit
// enemy's folder, not hostile), walker k starting at ring point k mod 8 and
// walking circuit k for ever. A game started there has the hero standing
// on the largest floor; two -hero options make twenty figures. The room is
// no room of the area table.

#include <cstdint>
#include <string>
#include <vector>

#include "tests/kit/point3.h"

namespace kit {

inline constexpr const char* kCrowdScriptRoom = "probe/menge";
inline constexpr std::int32_t kCrowdRoomWalkers = 17;
inline constexpr std::uint32_t kCrowdSquares = 16;
inline constexpr const char* kCrowdWalkerName = "nRaeuber";

// Eight points on a ring round the grid room's middle, at height 0.
std::vector<Point3> crowdRing();
// The ring point numbers that walker k walks to in turn: from point k on,
// every third point for even k, every fifth for odd k.
std::vector<std::int32_t> crowdCircuit(std::int32_t k);

// The room script of probe/menge.
std::string crowdRoomScriptText();

// Writes probe/menge (room file and script) into the game folder.
void writeCrowdRoom(const std::string& gameFolder);

}  // namespace kit
