#pragma once
// The inventory drag: an item pressed on the status screen goes with the
// pointer until the button is let go. Dropped on a portrait it goes to
// that party member, in the top band it is laid at the viewed hero's feet,
// and moved no further than a few pixels it was a click that uses it.
// While it is held, the portraits that take it and the item itself are
// drawn at the pointer.

#include <cstdint>

#include "engine/render/asset_cache.h"
#include "engine/render/surface.h"
#include "engine/ui/hud/hud_model.h"
#include "engine/world/input_frame.h"
#include "engine/world/world.h"

namespace halvex {

namespace game {
class ItemSystem;
}  // namespace game

class InventoryDrag {
 public:
  // The cache and the item system must outlive the drag.
  InventoryDrag(AssetCache& assets, game::ItemSystem& items) : assets_(&assets), items_(&items) {}

  // Takes up the item (its record id), pressed at (x, y).
  void start(std::int32_t item, int x, int y);
  // Whether an item is held.
  bool active() const { return item_ != 0; }
  // Follows the pointer; when the button is up, lets the item go as above
  // for the party entry the status screen shows.
  void follow(const game::InputFrame& frame, game::World& world, std::int32_t viewedHero);
  // Lets the item go without effect.
  void cancel();

  // The portraits of the model's heroes and the held item at the pointer;
  // the model is the status screen's.
  void draw(Surface& surface, const HudModel& model);

 private:
  void letGo(const game::InputFrame& frame, game::World& world, std::int32_t viewedHero);

  AssetCache* assets_;
  game::ItemSystem* items_;
  std::int32_t item_ = 0;
  std::int32_t startX_ = 0;
  std::int32_t startY_ = 0;
  std::int32_t pointerX_ = 0;
  std::int32_t pointerY_ = 0;
  bool dragging_ = false;  // moved beyond the slack since the press
};

}  // namespace halvex
