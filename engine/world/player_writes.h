#pragma once
// The few ways the player's input changes the World directly instead of
// through a queued command, all in one place: a click on a click zone of
// the room's picture and the world map asked for on the status screen.
// Everything else the player does reaches the World as a PlayerCommand.

#include <cstdint>

#include "engine/world/world.h"

namespace halvex::game {

// The click zone under the pointer, for the room script.
inline void clickZone(World& world, std::int32_t zone) { world.storyState.setClickedZone(zone); }

// Asks for the world map; the request stands only while the map is
// unlocked.
inline void askForWorldMap(World& world) { world.storyState.openMapNow = world.storyState.mapUnlocked; }

}  // namespace halvex::game
