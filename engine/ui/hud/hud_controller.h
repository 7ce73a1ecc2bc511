#pragma once
// The HUD controller: the game session's coordinator of the HUD's panels.
// It opens and closes the ring menu and the status screen, gives each
// tick's input to the open one (a pending trade first, in the trade panel),
// uses the items chosen in them and lets the inventory drag carry items
// out of the status screen. With no panel open it takes the clicks in the
// room that pick items up and open chests, marks locked exits and chests
// with their key's symbol and lets the keys 7, 8 and 9 choose the hero's
// weapon class. A room change closes everything and reports the items.

#include <cstdint>
#include <string>

#include "engine/render/asset_cache.h"
#include "engine/render/surface.h"
#include "engine/ui/hud/hud_model.h"
#include "engine/ui/hud/inventory_drag.h"
#include "engine/ui/hud/party_bar.h"
#include "engine/ui/hud/ring_menu.h"
#include "engine/ui/hud/status_screen.h"
#include "engine/ui/hud/trade_panel.h"
#include "engine/world/input_frame.h"
#include "engine/world/player_command.h"
#include "engine/world/world.h"

namespace halvex {

namespace game {
class ItemSystem;
class PointerTargets;
}  // namespace game

// Pointer shapes the HUD asks for: over a panel, over an item or chest.
inline constexpr std::int32_t kPointerPanel = 0;
inline constexpr std::int32_t kPointerTake = 16;

class HudController {
 public:
  // The cache, the item system and the party bar must outlive the
  // controller; the ring menu draws its orbs with the bar's timelines.
  HudController(AssetCache& assets, game::ItemSystem& items, PartyBar& bar);

  // Whether the HUD took the tick's input; the session then skips the
  // party bar's hit test and the input scheme. A pending trade takes every
  // tick's input, before the status screen and the ring menu. In the room
  // the item or chest the targets find under the pointer is what a click
  // takes; the walk there is appended to walks.
  bool handleInput(const game::InputFrame& frame, game::PointerTargets& targets, game::World& world,
                   std::vector<game::PlayerCommand>& walks);
  // What the HUD shows beyond the hero rows: for the viewed hero while a
  // panel is open, else for the World's selected one.
  void fillModel(const game::World& world, HudModel& model) const;
  // The open panel, the drop targets and the dragged item, then over all
  // of it the trade panel while a trade is pending.
  void draw(Surface& surface, const game::World& world, const HudModel& model, double seconds);
  // The pointer item's symbol beside the pointer, at (x + 18, y + 18).
  void drawHeldItem(Surface& surface, int x, int y);

  // The party entry the panels show.
  std::int32_t viewedHero(const game::World& world) const;
  bool ringOpen() const { return ringOpen_; }
  bool statusOpen() const { return statusOpen_; }
  bool tradeOpen() const { return trade_.isOpen(); }
  // Whether the next handleInput gives Escape to an open panel: the ring
  // menu, the status screen or a trade is open and the room has not changed
  // since (a room change closes them first).
  bool takesEscape(const game::World& world) const;
  // Opens the ring menu at its categories for the World's selected hero.
  void openRing(const game::World& world);
  // Opens the status screen for the World's selected hero.
  void openStatus(const game::World& world);
  // The trade panel, which the session lets follow the conversation's
  // trader before the panels take input.
  TradePanel& trade() { return trade_; }
  const TradePanel& trade() const { return trade_; }
  // The cursor image wished for this tick, -1 none; the item type whose
  // symbol goes beside the pointer, -1 none.
  std::int32_t pointerShape() const { return pointerShape_; }
  std::int32_t pointerItem() const { return pointerItem_; }

  // Set by the session every frame: the sum of red, green and blue of the
  // room palette's brightest colour, against which the status screen greys.
  std::int32_t brightness = 765;

 private:
  HudModel viewedModel(const game::World& world) const;
  void closePanels();
  void statusInput(const game::InputFrame& frame, game::World& world);
  void ringInput(const game::InputFrame& frame, game::World& world);
  bool worldInput(const game::InputFrame& frame, game::PointerTargets& targets, game::World& world,
                  std::vector<game::PlayerCommand>& walks);
  void chooseWeapon(const game::InputFrame& frame, game::World& world);
  // The item's name for the player.
  std::string itemText(std::int32_t type) const;

  game::ItemSystem* items_;
  AssetCache* assets_;
  RingMenu ring_;
  StatusScreen status_;
  TradePanel trade_;
  InventoryDrag drag_;

  bool ringOpen_ = false;
  bool statusOpen_ = false;
  std::int32_t heroOffset_ = 0;
  std::int32_t pointerShape_ = -1;
  std::int32_t pointerItem_ = -1;
  std::int32_t roomChangesSeen_ = -1;
};

}  // namespace halvex
