#pragma once
// Stand-ins for what the developer tools add to a running game until they
// are built: the combat callbacks, the health bars and the room listing
// do nothing yet. The tools replace this file.

#include "engine/render/surface.h"

namespace halvex::game {

class World;

// The combat's party-dead and hero-fallen callbacks.
void installCombatCallbacks(World& world);
// Health bars above the fighting characters.
void drawHealthBars(Surface& surface, World& world);
// The exits, click zones and figures of the current room, into the log.
void logRoomListing(World& world);

}  // namespace halvex::game
