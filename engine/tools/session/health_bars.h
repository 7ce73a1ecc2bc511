#pragma once
// Health bars over the heads of fighting characters, drawn by the game's
// render after the scene.

#include "engine/render/surface.h"

namespace halvex::game {
class World;
}

namespace halvex {

// A bar, 40 pixels wide and 4 high in a black frame, centred over the head
// of every living character outside the party that fights (has a target,
// is engaged or is wounded) on a side of the fight, filled by its share of
// hit points: green above 60 per cent, yellow above 30, else red. Nothing
// without a combat system or a room.
void drawHealthBars(Surface& surface, game::World& world);

}  // namespace halvex
