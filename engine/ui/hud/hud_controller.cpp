/*
 * Sets up the controller's panels and picks which party entry the HUD model describes. viewedHero
 * wraps heroOffset_ into the party's range. fillModel uses that entry while the ring menu or
 * status screen is open, and the World's selected index otherwise. viewedModel builds a fresh
 * model with one row per party entry for the input handlers.
 */
#include "engine/ui/hud/hud_controller.h"

#include "engine/rules/item_system.h"
#include "engine/ui/hud/fill_hud_model.h"
#include "engine/ui/hud/item_look.h"

namespace halvex {

HudController::HudController(AssetCache& assets, game::ItemSystem& items, PartyBar& bar)
    : items_(&items),
      assets_(&assets),
      ring_(assets, bar.orbs()),
      status_(assets),
      trade_(assets, items),
      drag_(assets, items) {}

std::int32_t HudController::viewedHero(const game::World& world) const {
  const auto n = static_cast<std::int32_t>(world.party.size());
  if (n == 0) return 0;
  // This gives a valid index for any offset. With 3 entries, an offset of 4 gives (3 + 1) % 3 = 1,
  // and -4 gives (3 + -1) % 3 = 2.
  return (n + heroOffset_ % n) % n;
}

void HudController::fillModel(const game::World& world, HudModel& model) const {
  const bool panelOpen = ringOpen_ || statusOpen_;
  fillHudModel(world, *items_, panelOpen ? viewedHero(world) : world.selectedIndex, model);
}

HudModel HudController::viewedModel(const game::World& world) const {
  HudModel model;
  model.heroes.resize(world.party.size());
  // Every party entry gets a row tied to it, so fillHudModel can fill each of them.
  for (std::size_t i = 0; i < model.heroes.size(); ++i) model.heroes[i].partyIndex = static_cast<std::int32_t>(i);
  fillHudModel(world, *items_, viewedHero(world), model);
  return model;
}

std::string HudController::itemText(std::int32_t type) const { return itemDisplayName(*assets_, *items_, type); }

}  // namespace halvex
