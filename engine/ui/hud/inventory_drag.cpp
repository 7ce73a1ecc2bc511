/*
 * Tracks one held inventory item from press to release. start records the press point; follow
 * updates the pointer each tick, turns the press into a drag once it leaves the slack square, and
 * on release hands over to letGo, which uses, hands over or drops the item. An item id of 0 means
 * nothing is held, so cancel and letGo both reset it to 0. draw reads the same HudModel the status
 * screen built, and finds the held item's symbol in its equipment list.
 */
#include "engine/ui/hud/inventory_drag.h"

#include <cstdlib>
#include <string>

#include "engine/core/log.h"
#include "engine/rules/character_name_key.h"
#include "engine/rules/item_system.h"
#include "engine/ui/hud/item_look.h"
#include "engine/ui/hud/party_bar.h"

namespace halvex {
namespace {

constexpr std::int32_t kDragSlack = 6;        // pixels the pointer moves before a press drags
constexpr std::int32_t kDropBandBottom = 97;  // a drag released up to here drops the item
constexpr float kDropRise = 60.0f;            // a dropped item's z above the hero's

}  // namespace

void InventoryDrag::start(std::int32_t item, int x, int y) {
  item_ = item;
  startX_ = pointerX_ = x;
  startY_ = pointerY_ = y;
  dragging_ = false;
}

void InventoryDrag::cancel() {
  item_ = 0;
  dragging_ = false;
}

void InventoryDrag::follow(const game::InputFrame& frame, game::World& world, std::int32_t viewedHero) {
  pointerX_ = frame.mouseX;
  pointerY_ = frame.mouseY;
  // The test is per axis, so a move of 7 pixels in x alone starts a drag; once set, dragging_
  // stays true even if the pointer comes back.
  if (std::abs(pointerX_ - startX_) > kDragSlack || std::abs(pointerY_ - startY_) > kDragSlack) dragging_ = true;
  // Letting go also happens when the button is already up, so a press whose release tick was
  // missed still ends on the next tick.
  if (!frame.leftDown || frame.leftReleased) letGo(frame, world, viewedHero);
}

void InventoryDrag::letGo(const game::InputFrame& frame, game::World& world, std::int32_t viewedHero) {
  const std::int32_t id = item_;
  const bool dragged = dragging_;
  // The id and drag flag are copied before clearing, so the drag is over whatever the outcome
  // below.
  cancel();
  const ItemRecord* record = items_->state.find(id);
  const std::string text = itemDisplayName(*assets_, *items_, record != nullptr ? record->type : -1);
  // The cast to unsigned makes a negative viewedHero fail the size check and give no user.
  const game::Character* user =
      static_cast<std::size_t>(viewedHero) < world.party.size()
          ? world.findCharacter(world.party[static_cast<std::size_t>(viewedHero)].characterId)
          : nullptr;
  if (!dragged) {
    const bool used = user != nullptr && items_->useItem(world, user->id, id);
    logLine("Inventar: benutzt %s: %s", text.c_str(), useOutcome(used));
    return;
  }
  // The first portrait slot under the pointer ends the choice even when the hand-over fails or the
  // entry has no character, so a drop on a portrait never falls through to the floor drop.
  for (std::size_t i = 0; i < world.party.size(); ++i) {
    if (!PartyBar::slotRect(static_cast<int>(i)).contains(frame.mouseX, frame.mouseY)) continue;
    const game::Character* member = world.findCharacter(world.party[i].characterId);
    if (member != nullptr && items_->handOver(id, characterNameKey(*member))) {
      logLine("Inventar: %s an %s gegeben", text.c_str(), characterDisplayName(member).c_str());
    }
    return;
  }
  // Outside the portraits, only a release at y 97 or above, with a viewed hero, drops the item;
  // anywhere else nothing is called.
  if (frame.mouseY <= kDropBandBottom && user != nullptr) {
    const Vec3 at{user->position.x, user->position.y, user->position.z + kDropRise};
    items_->dropItem(world, id, at);
    logLine("Inventar: %s abgelegt", text.c_str());
  }
}

void InventoryDrag::draw(Surface& surface, const HudModel& model) {
  const Palette& palette = assets_->basePalette();
  const SpriteSet& portraits = *assets_->spriteSet("c_ports");
  for (std::size_t i = 0; i < model.heroes.size(); ++i) {
    const HudHeroRow& row = model.heroes[i];
    if (row.portrait < 0) continue;
    const Rect slot = PartyBar::slotRect(static_cast<int>(i));
    const Rect image = portraits.imageRect(row.portrait, 0, 0);
    // Centres the image in the slot less one pixel; e.g. a 20-wide image in slot 0 (x 12, width
    // 22) starts at 12 + 11 − 1 − 10 = 12.
    portraits.drawAt(surface, palette, row.portrait, slot.x + slot.w / 2 - 1 - image.w / 2,
                     slot.y + slot.h / 2 - 1 - image.h / 2);
  }
  for (const InventoryViewItem& entry : model.itemLists[kHudEquipmentList]) {
    // Only the equipment view's list is searched, so a held item not listed there is not drawn at
    // the pointer.
    if (entry.itemId != item_ || entry.symbolSet.empty() || entry.symbolImage < 0) continue;
    assets_->spriteSet(entry.symbolSet)->draw(surface, palette, entry.symbolImage, pointerX_, pointerY_);
    break;
  }
}

}  // namespace halvex
