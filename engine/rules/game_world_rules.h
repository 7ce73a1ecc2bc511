#pragma once
// The creators of the game's rules for a World: its combat system, its
// magic system and its dialogue engine. The game session, the developer
// modes and tests hand them to the World.

#include "engine/world/world_rules.h"

namespace halvex::game {

WorldRules gameWorldRules();

}  // namespace halvex::game
