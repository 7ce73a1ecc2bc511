#pragma once
// The first step of a frame's HudModel: a row per party entry that has a
// character, tied to its entry.

#include "engine/ui/hud/hud_model.h"
#include "engine/world/world.h"

namespace halvex {

// Appends the rows (name, portrait, hit points and magic, group and
// current flags) and makes the selected hero the row of the World's
// selected entry (-1 when that entry has no row).
void addHeroRows(const game::World& world, HudModel& model);

}  // namespace halvex
