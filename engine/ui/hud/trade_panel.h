#pragma once
// The trade panel: a trader's wares in a grid with their prices, a basket
// filled by clicking wares and emptied from its end by right clicks, the
// money left after the basket, and a buy and a cancel button; the name of
// the ware under the pointer stands below the title. It stands open while
// its offer is pending; a conversation's trader state fills it with the
// partner's wares. Every price is the item's own
// (ItemSystem::priceOf), so the price shown, the basket's check and the
// charge of buying agree; the offer's own price only tells whether a ware
// is for sale at all.

#include <cstdint>
#include <vector>

#include "engine/render/asset_cache.h"
#include "engine/render/surface.h"
#include "engine/ui/hud/trade_offer.h"
#include "engine/world/input_frame.h"
#include "engine/world/world.h"

namespace halvex {

namespace game {
class ItemSystem;
}  // namespace game

class TradePanel {
 public:
  // The cache and the item system must outlive the panel.
  TradePanel(AssetCache& assets, game::ItemSystem& items) : assets_(&assets), items_(&items) {}

  // Shows the offer with an empty basket; an offer without trader or wares
  // shows nothing.
  void open(TradeOffer offer);
  // Empties the offer and the basket.
  void close();
  bool isOpen() const { return offer_.pending(); }

  // The shop of a conversation: when the dialogue engine enters its trader
  // state and the partner holds items for sale, the offer becomes the
  // partner's wares (one per defined type with a price that it holds,
  // ascending, at most 18 at their own prices); what has no price is not
  // offered. When the engine leaves the state, an offer made so is
  // emptied. The session calls it before the panels take input.
  void followTrader(const game::World& world);

  // Escape or the cancel button closes the panel, the buy button buys the
  // basket for the World's selected character and closes it, a ware
  // clicked joins the basket while the money covers it, a right click
  // takes the last one back; the ware under the pointer is remembered for
  // its name.
  void handleInput(const game::InputFrame& frame, game::World& world);
  // Shades the frame and draws the panel over it.
  void draw(Surface& surface);

  const TradeOffer& offer() const { return offer_; }
  // The item types chosen, in the order chosen.
  const std::vector<std::int32_t>& basket() const { return basket_; }

 private:
  // The sum of the basket's prices.
  std::int64_t basketTotal() const;
  void buy(game::World& world);
  // The index of the ware whose area holds the point, -1 for none.
  int wareAt(int x, int y) const;
  void drawWare(Surface& surface, const TradeWare& ware, int x0, int y0);
  // The ware's name (its display text, else its internal name), centred.
  void drawWareName(Surface& surface, const TradeWare& ware);

  AssetCache* assets_;
  game::ItemSystem* items_;
  TradeOffer offer_;
  std::vector<std::int32_t> basket_;
  int hovered_ = -1;  // the ware under the pointer at the last input
  // The engine's change count when its trader state was last looked at,
  // and whether the offer stands for that state.
  std::int32_t traderChangesSeen_ = -1;
  bool traderOffer_ = false;
};

}  // namespace halvex
