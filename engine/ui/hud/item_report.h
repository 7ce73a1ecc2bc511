#pragma once
// The item report: for following a run in its log, where each item of the
// World's room lies (in the room and on the screen) and which items each
// character holds, the equipped ones marked. The HUD writes it whenever
// the room changes, the game start after its item options.

namespace halvex {

namespace game {
class ItemSystem;
class World;
}  // namespace game

// Nothing without a room.
void logItemReport(const game::World& world, const game::ItemSystem& items);

}  // namespace halvex
