#pragma once
// A pending trade: what a trader offers the party, shown by the trade
// panel until the player buys or cancels.

#include <cstdint>
#include <string>
#include <vector>

namespace halvex {

struct TradeWare {
  std::int32_t itemType = 0;
  // The price the offer names; a ware whose price is 0 or less cannot be
  // chosen. Beyond that the panel shows and checks the item's own price
  // (ItemSystem::priceOf), which is also what buying charges.
  std::int32_t price = 0;
  std::int32_t reserved = 0;
  // Added to the basket count the panel shows on the ware.
  std::int32_t extraCount = 0;
};

struct TradeOffer {
  std::int32_t trader = 0;  // character id of the trader; 0: no offer
  std::string title;        // shown at the top of the panel
  std::vector<TradeWare> wares;  // in display order
  std::int32_t reserved = 0;

  // The panel stands open while the offer names a trader and has wares.
  bool pending() const { return trader != 0 && !wares.empty(); }
};

}  // namespace halvex
