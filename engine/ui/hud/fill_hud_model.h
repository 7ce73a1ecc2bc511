#pragma once
// Fills what the HUD shows beyond the hero rows: the item lists of one
// hero, the party's money and counters, the item notice, and per hero row
// its shield, orb, stats and display name.

#include <cstdint>

#include "engine/rules/item_system.h"
#include "engine/ui/hud/hud_model.h"
#include "engine/world/world.h"

namespace halvex {

// The hero is an index of the World's party list. The hero rows must be
// there already; each stays tied to its party entry (HudHeroRow::
// partyIndex), and the model's selected hero becomes the row of the hero's
// entry, -1 when that entry has no row.
void fillHudModel(const game::World& world, const game::ItemSystem& items, std::int32_t hero, HudModel& model);

// The row of the party entry, or -1.
std::int32_t rowOfPartyEntry(const HudModel& model, std::int32_t entry);

}  // namespace halvex
