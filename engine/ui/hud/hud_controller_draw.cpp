// The HUD controller's drawing: the open panel, the portraits that take a
// dragged item with the item at the pointer, and the pointer's item (the
// trade panel is drawn by hud_controller_trade.cpp).
#include "engine/rules/item_system.h"
#include "engine/ui/hud/fill_hud_model.h"
#include "engine/ui/hud/hud_controller.h"

namespace halvex {

void HudController::draw(Surface& surface, const game::World& world, const HudModel& model, double seconds) {
  if (!panels_) return;
  if (ringOpen_ || statusOpen_) {
    HudModel viewed = model;
    fillHudModel(world, *items_, viewedHero(world), viewed);
    if (ringOpen_) panels_->ring.draw(surface, viewed, seconds);
    if (statusOpen_) {
      panels_->status.draw(surface, viewed, brightness);
      if (draggedItem_ != 0) drawDropTargets(surface, viewed);
    }
  }
  if (tradeOpen()) drawTrade(surface);
}

void HudController::drawDropTargets(Surface& surface, const HudModel& model) {
  const Palette& palette = assets_->basePalette();
  const SpriteSet& portraits = *assets_->spriteSet("c_ports");
  for (std::size_t i = 0; i < model.heroes.size(); ++i) {
    const HudHeroRow& row = model.heroes[i];
    if (row.portrait < 0) continue;
    const Rect slot = PartyBar::slotRect(static_cast<int>(i));
    const Rect image = portraits.imageRect(row.portrait, 0, 0);
    portraits.drawAt(surface, palette, row.portrait, slot.x + slot.w / 2 - 1 - image.w / 2,
                     slot.y + slot.h / 2 - 1 - image.h / 2);
  }
  for (const InventoryViewItem& entry : model.itemLists[kHudEquipmentList]) {
    if (entry.itemId != draggedItem_ || entry.symbolSet.empty() || entry.symbolImage < 0) continue;
    assets_->spriteSet(entry.symbolSet)->draw(surface, palette, entry.symbolImage, pointerX_, pointerY_);
    break;
  }
}

void HudController::drawHeldItem(Surface& surface, int x, int y) {
  if (items_ == nullptr || pointerItem_ < 0) return;
  drawSymbol(surface, pointerItem_, x + 18, y + 18);
}

void HudController::drawSymbol(Surface& surface, std::int32_t type, int x, int y) {
  const ItemDef* item = items_->definition(type);
  if (item == nullptr || item->iconSheet.empty() || item->iconIndex < 0) return;
  assets_->spriteSet(item->iconSheet)->draw(surface, assets_->basePalette(), item->iconIndex, x, y);
}

}  // namespace halvex
