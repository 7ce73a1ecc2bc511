/*
 * Shows a modal trade offer and collects the player's choices into a basket of item types.
 * followTrader builds an offer from what the dialogue partner holds when the trader dialogue
 * changes. It also closes its own offer once the dialogue leaves the trader state. handleInput
 * adds clicked wares while the money covers the basket, and buy hands each basket entry to
 * ItemSystem::buyItem. Shown, checked and summed prices all come from priceOf; TradeWare::price
 * only decides whether a ware may be chosen.
 */
#include "engine/ui/hud/trade_panel.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/text_encoding.h"
#include "engine/render/rect_drawing.h"
#include "engine/rules/character_name_key.h"
#include "engine/rules/item_system.h"
#include "engine/ui/hud/item_look.h"
#include "engine/ui/widgets/font_glyphs.h"
#include "engine/ui/widgets/menu_colours.h"
#include "platform/virtual_keys.h"

namespace halvex {
namespace {

namespace vk = krv::platform::vk;

constexpr Rect kPanel = {70, 60, 500, 330};
constexpr int kColumns = 6;
constexpr int kCellLeft = 100;
constexpr int kCellWidth = 72;
// Cells are 72 wide in six columns, with rows 80 apart. cellY starts at 0, and the per-cell
// rectangles add their own offsets. Example: ware 7 has its origin at (172, 80), so its hit area
// is (172, 198, 72, 72).
constexpr int kRowHeight = 80;
// Relative to a ware's cell origin.
constexpr Rect kWareArea = {0, 118, 72, 72};
constexpr Rect kWareLight = {2, 130, 68, 60};
constexpr int kSymbolX = 36;
constexpr int kSymbolY = 160;
constexpr int kPriceY = 114;
constexpr int kCountRight = 66;
constexpr int kCountY = 178;

constexpr Rect kBuyButton = {460, 344, 36, 32};
constexpr Rect kCancelButton = {508, 344, 36, 32};

constexpr int kMoneyImage = 2;
constexpr int kMoneyImageX = 100;
constexpr int kMoneyImageY = 360;
constexpr int kMoneyTextX = 122;
constexpr int kMoneyTextY = 350;
constexpr int kTitleY = 72;
// The name of the ware under the pointer, between the title and the wares.
constexpr int kNameY = 96;

constexpr int kShadeAlpha = 100;
constexpr std::uint32_t kPanelColour = 0x1B140A;
constexpr int kPanelAlpha = 215;
constexpr int kOutline = 2;
constexpr std::uint8_t kOutlineColour = 47;
constexpr std::uint32_t kChosenColour = 0x305F20;
constexpr int kLightAlpha = 80;

// The panel's three rows of wares.
constexpr std::size_t kMostWares = 18;

// The cell origin of ware i.
int cellX(std::size_t i) { return kCellLeft + kCellWidth * static_cast<int>(i % kColumns); }
int cellY(std::size_t i) { return kRowHeight * static_cast<int>(i / kColumns); }

Rect shifted(const Rect& rect, int x, int y) { return {rect.x + x, rect.y + y, rect.w, rect.h}; }

}  // namespace

void TradePanel::open(TradeOffer offer) {
  offer_ = std::move(offer);
  basket_.clear();
  hovered_ = -1;
  // Cleared here; followTrader sets it again after opening an offer it built itself. An offer
  // opened from outside is therefore not closed when the dialogue leaves the trader state.
  traderOffer_ = false;
}

void TradePanel::close() {
  offer_ = TradeOffer{};
  basket_.clear();
  hovered_ = -1;
  traderOffer_ = false;
}

void TradePanel::followTrader(const game::World& world) {
  const game::WorldDialogue& dialogue = world.dialogue();
  if (dialogue.state() != game::kDialogueTrader) {
    if (traderOffer_) close();
    return;
  }
  // Rebuilds only when the dialogue's change count moves. The count is stored before the wares are
  // gathered, so a partner with nothing to sell is not rescanned every frame.
  if (dialogue.changeCount() == traderChangesSeen_) return;
  traderChangesSeen_ = dialogue.changeCount();
  std::vector<std::int32_t> types;
  for (const ItemRecord* record : items_->itemsHeldBy(dialogue.partner())) {
    // Keeps only types that have a definition and a positive price.
    if (items_->definition(record->type) != nullptr && items_->priceOf(record->type) > 0) {
      types.push_back(record->type);
    }
  }
  // Sorting and unique leave one ware per type in ascending type order. The cut to 18 then drops
  // the highest types.
  std::sort(types.begin(), types.end());
  types.erase(std::unique(types.begin(), types.end()), types.end());
  if (types.size() > kMostWares) types.resize(kMostWares);
  // With nothing to sell, any open panel stays as it is.
  if (types.empty()) return;
  TradeOffer offer;
  offer.trader = dialogue.partner();
  offer.title = krv::utf8ToLatin1("Händler");
  // Each ware takes the current price from priceOf, with reserved and extraCount at zero.
  for (const std::int32_t type : types) offer.wares.push_back({type, items_->priceOf(type), 0, 0});
  open(std::move(offer));
  traderOffer_ = true;
}

std::int64_t TradePanel::basketTotal() const {
  std::int64_t total = 0;
  // Summed in 64 bits, so a large basket cannot overflow an int32.
  for (const std::int32_t type : basket_) total += items_->priceOf(type);
  return total;
}

void TradePanel::buy(game::World& world) {
  // The hero buys when no one is selected.
  const game::Character* buyer = world.selectedCharacter();
  // The selected character's name key, or the hero folder when no one is selected.
  const std::string key = buyer != nullptr ? characterNameKey(*buyer) : std::string(game::kHeroFolder);
  int bought = 0;
  for (const std::int32_t type : basket_) {
    // Each basket entry is tried on its own; a failed purchase only lowers the logged count.
    if (items_->buyItem(world, offer_.trader, type, key)) ++bought;
  }
  logLine("Handel: %d Waren gekauft, %d Gold übrig", bought, items_->state.money);
}

void TradePanel::handleInput(const game::InputFrame& frame, game::World& world) {
  const int x = frame.mouseX;
  const int y = frame.mouseY;
  // Cancel is checked before buy, so Escape discards the basket even in a frame that also clicks
  // buy.
  if (frame.keyPressed[vk::kEscape] || (frame.leftPressed && kCancelButton.contains(x, y))) {
    logLine("Handel: abgebrochen, nichts gekauft");
    close();
    return;
  }
  if (frame.leftPressed && kBuyButton.contains(x, y)) {
    buy(world);
    close();
    return;
  }
  // A right click removes the ware added most recently.
  if (frame.rightPressed && !basket_.empty()) basket_.pop_back();
  // The hover is refreshed every frame, with or without a click.
  hovered_ = wareAt(x, y);
  if (!frame.leftPressed || hovered_ < 0) return;
  const TradeWare& ware = offer_.wares[static_cast<std::size_t>(hovered_)];
  const std::int64_t price = items_->priceOf(ware.itemType);
  const bool forSale = ware.price > 0 && price > 0;
  // Example: with money 100 and a basket of 60, a ware costing 50 is refused (110 > 100) and one
  // costing 40 is added.
  if (forSale && std::int64_t{items_->state.money} >= price + basketTotal()) basket_.push_back(ware.itemType);
}

int TradePanel::wareAt(int x, int y) const {
  for (std::size_t i = 0; i < offer_.wares.size(); ++i) {
    // Cells do not overlap, since their width equals the column step, so at most one ware contains
    // the point.
    if (shifted(kWareArea, cellX(i), cellY(i)).contains(x, y)) return static_cast<int>(i);
  }
  return -1;
}

void TradePanel::draw(Surface& surface) {
  const Palette& palette = assets_->basePalette();
  // Dims the whole screen first, then lays the panel and its outline over it.
  blendRect(surface, {0, 0, surface.width(), surface.height()}, 0, kShadeAlpha);
  blendRect(surface, kPanel, kPanelColour, kPanelAlpha);
  drawRectOutline(surface, kPanel, kOutline, palette.colour(kOutlineColour));

  const Font& font = *assets_->font("font");
  const Palette& brown = *assets_->tintedPalette(menu_colours::kBrown);
  // Centred across the panel: x = (500 − width) / 2 + 70.
  font.drawText(surface, brown, (kPanel.w - font.textWidth(offer_.title)) / 2 + kPanel.x, kTitleY, offer_.title);

  for (std::size_t i = 0; i < offer_.wares.size(); ++i) drawWare(surface, offer_.wares[i], cellX(i), cellY(i));
  // Checked against the current wares, because hovered_ was set against the offer of the last
  // handleInput.
  if (hovered_ >= 0 && static_cast<std::size_t>(hovered_) < offer_.wares.size()) {
    drawWareName(surface, offer_.wares[static_cast<std::size_t>(hovered_)]);
  }

  assets_->spriteSet("c_items")->draw(surface, palette, kMoneyImage, kMoneyImageX, kMoneyImageY);
  const std::string money =
      assets_->text("GOLD") + "  " + std::to_string(std::int64_t{items_->state.money} - basketTotal());
  assets_->font("systfont")->drawText(surface, *assets_->tintedPalette(menu_colours::kGrey), kMoneyTextX,
                                      kMoneyTextY, money);

  // The tick and the cross sit at the button centres, (478, 360) and (526, 360).
  font.drawGlyph(surface, palette, font_glyphs::kTick, kBuyButton.x + kBuyButton.w / 2, kBuyButton.y + kBuyButton.h / 2);
  font.drawGlyph(surface, palette, font_glyphs::kCross, kCancelButton.x + kCancelButton.w / 2,
                 kCancelButton.y + kCancelButton.h / 2);
}

void TradePanel::drawWareName(Surface& surface, const TradeWare& ware) {
  const ItemDef* item = items_->definition(ware.itemType);
  if (item == nullptr) return;
  const std::string& name = shownName(*item);
  const Font& system = *assets_->font("systfont");
  system.drawText(surface, *assets_->tintedPalette(menu_colours::kGrey),
                  (kPanel.w - system.textWidth(name)) / 2 + kPanel.x, kNameY, name);
}

void TradePanel::drawWare(Surface& surface, const TradeWare& ware, int x0, int y0) {
  std::int32_t chosen = 0;
  // Counts this type's entries in the basket; the cell is tinted green when there is at least one.
  for (const std::int32_t type : basket_) chosen += type == ware.itemType ? 1 : 0;
  blendRect(surface, shifted(kWareLight, x0, y0), chosen > 0 ? kChosenColour : 0, kLightAlpha);
  drawItemSymbol(surface, *assets_, *items_, ware.itemType, x0 + kSymbolX, y0 + kSymbolY);

  const Palette& brown = *assets_->tintedPalette(menu_colours::kBrown);
  const Font& system = *assets_->font("systfont");
  const std::string price = std::to_string(items_->priceOf(ware.itemType));
  system.drawText(surface, brown, x0 + (kCellWidth - system.textWidth(price)) / 2, y0 + kPriceY, price);

  const Font& small = *assets_->font("smalfont");
  // The count is the basket count plus extraCount, right-aligned at x0 + 66 and widened to 64 bits
  // before adding.
  const std::string count = std::to_string(std::int64_t{chosen} + ware.extraCount);
  small.drawText(surface, assets_->basePalette(), x0 + kCountRight - small.textWidth(count), y0 + kCountY, count);
}

}  // namespace halvex
