// The HUD controller's drawing: the open panel with the inventory drag
// over the status screen, the trade panel over all, and the pointer's item.
#include "engine/rules/item_system.h"
#include "engine/ui/hud/fill_hud_model.h"
#include "engine/ui/hud/hud_controller.h"
#include "engine/ui/hud/item_look.h"

namespace halvex {

void HudController::draw(Surface& surface, const game::World& world, const HudModel& model, double seconds) {
  if (ringOpen_ || statusOpen_) {
    HudModel viewed = model;
    fillHudModel(world, *items_, viewedHero(world), viewed);
    if (ringOpen_) ring_.draw(surface, viewed, seconds);
    if (statusOpen_) {
      status_.draw(surface, viewed, brightness);
      if (drag_.active()) drag_.draw(surface, viewed);
    }
  }
  if (tradeOpen()) trade_.draw(surface);
}

void HudController::drawHeldItem(Surface& surface, int x, int y) {
  if (pointerItem_ < 0) return;
  drawItemSymbol(surface, *assets_, *items_, pointerItem_, x + 18, y + 18);
}

}  // namespace halvex
