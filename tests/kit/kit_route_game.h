#pragma once
// The kit game for the kit routes (kit::writeKitRouteGame): the finale
// variant (kit_finale.h) with the tutorial's rooms (kit_tutorial.h), so one
// play-through runs from a new game through the tutorial, pfad's rooms and
// the bell to the vault, whose fight ends the game.
//
// dockside's script holds both variants' parts, the finale's first: a new
// game gets the money, the world map and the fire orb on the ground, then
// the hero's event and the change to vemhouse. A party that comes back
// finds the villager and the trader on the docks again (on the room's
// first tick, in every game but a new one). levels.sct lists the kit
// rooms with dockside's variant, pfad's rooms and the tutorial's rooms.
//
// The kit routes (tests/kit/routes/<name>.route, UTF-8 with CR LF line
// ends) play this game under the 34 route names: the first is the route
// that korvel carries, routes/01_tessival.route; the others are short
// stretches that between them use every command word, and the last one
// turns the automatic attack on and waits for the game's end. failing.route
// stands in for the second route and stops at a line that cannot succeed.

#include <string>

#include "tests/kit/game_folder.h"

namespace kit {

MinimalGameFolder writeKitRouteGame(const std::string& folder);

}  // namespace kit
