/*
 * Works out where each equipment entry's tile goes. Entries are visited in order of slot position,
 * then item id (list order breaks any remaining tie), and each entry with a slot in 0..9 takes the
 * next free row of that slot's column.
 */
#include "engine/ui/hud/equipment_tiles.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace halvex {

std::vector<TilePlace> layoutEquipmentTiles(const std::vector<InventoryViewItem>& list) {
  std::vector<std::size_t> order(list.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    if (list[a].slotPosition != list[b].slotPosition) return list[a].slotPosition < list[b].slotPosition;
    return list[a].itemId < list[b].itemId;
  });
  std::array<int, kEquipmentSlots> rows{};
  std::vector<TilePlace> places(list.size());
  for (const std::size_t index : order) {
    const std::int32_t slot = list[index].slot;
    // An entry outside 0..9 keeps a default place with placed false and uses up no row.
    if (slot < 0 || slot >= kEquipmentSlots) continue;
    int& row = rows[static_cast<std::size_t>(slot)];
    // Example: the third entry visited in slot 2 has row 2, so it lands at (37 + 63·2, 148 + 43·2)
    // = (163, 234).
    places[index] = TilePlace{true, kTileLeft + kTileStep * slot, kTileTop + kTileRowStep * row};
    ++row;
  }
  return places;
}

}  // namespace halvex
