#pragma once
// Where the status screen puts the tiles of the equipment list: one column
// per equipment slot, filled from the top in the order of slot position,
// then item id.

#include <cstdint>
#include <vector>

#include "engine/ui/hud/hud_model.h"

namespace halvex {

struct TilePlace {
  bool placed = false;  // entries of a slot outside 0..9 have no tile
  int x = 0;
  int y = 0;
};

// Slot s, row r: (37 + 63 s, 148 + 43 r).
inline constexpr int kTileLeft = 37;
inline constexpr int kTileStep = 63;
inline constexpr int kTileTop = 148;
inline constexpr int kTileRowStep = 43;
inline constexpr int kEquipmentSlots = 10;

// The place of each entry, by the entry's index in the list.
std::vector<TilePlace> layoutEquipmentTiles(const std::vector<InventoryViewItem>& list);

}  // namespace halvex
