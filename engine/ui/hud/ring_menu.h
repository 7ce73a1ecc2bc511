#pragma once
// The ring menu: sectors on a circle around the shown hero's portrait,
// first the eight item categories, then the items of the chosen one, with
// a backpack level of its own for the inventory, potions, keys and other
// items. It draws from the frame's HudModel and turns input into a
// RingMenuResult; its owner uses the item, opens the inventory or switches
// the hero.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/asset_cache.h"
#include "engine/render/surface.h"
#include "engine/ui/hud/hud_model.h"
#include "engine/ui/hud/orb_timelines.h"
#include "engine/world/input_frame.h"

namespace halvex {

struct RingSector {
  std::string symbolSet;  // empty: no icon
  std::int32_t symbolImage = -1;
  const InventoryViewItem* entry = nullptr;  // into the model the sectors came from
  std::string textKey;                      // empty: no caption
  std::int32_t value = 0;  // the category (level 0), the backpack value (level 2)
};

enum RingAction : std::int32_t {
  kRingNothing = 0,
  kRingClose = 1,
  kRingUseItem = 2,
  kRingOpenInventory = 3,
  kRingSwitchHero = 4,
};

struct RingMenuResult {
  std::int32_t action = kRingNothing;
  std::int32_t category = 0;
  std::uint8_t backpack = 0;
  std::int32_t backpackChoice = 1;
  std::int32_t itemId = 0;
};

class RingMenu {
 public:
  static constexpr std::int32_t kCategories = 0;
  static constexpr std::int32_t kItems = 1;
  static constexpr std::int32_t kBackpack = 2;
  static constexpr std::int32_t kBackpackCategory = 7;
  static constexpr std::int32_t kShowKeys = 2;

  // The cache and the orb players (the party bar's) must outlive the menu.
  RingMenu(AssetCache& assets, OrbTimelines& orbs) : assets_(&assets), orbs_(&orbs) {}

  // Level 2 for category 7, else level 1 of the category.
  void openCategory(std::int32_t category);
  // Back to the categories.
  void close();

  // The sectors of the current level; their entries point into the model.
  std::vector<RingSector> sectors(const HudModel& model) const;

  // The time in seconds animates the orb.
  void draw(Surface& surface, const HudModel& model, double seconds);
  RingMenuResult handleInput(const game::InputFrame& frame, const HudModel& model);

  std::int32_t level() const { return level_; }
  std::int32_t category() const { return category_; }
  std::int32_t backpackChoice() const { return backpackChoice_; }
  std::int32_t hoveredSector() const { return hovered_; }

 private:
  void drawSector(Surface& surface, const RingSector& sector, int x, int y, bool hovered);
  void drawEntry(Surface& surface, const InventoryViewItem& entry, int x, int y);
  void drawCentre(Surface& surface, const HudModel& model, double seconds);
  void drawCaption(Surface& surface, const std::vector<RingSector>& sectors);
  RingMenuResult click(const RingSector& sector);

  AssetCache* assets_;
  OrbTimelines* orbs_;
  std::int32_t level_ = kCategories;
  std::int32_t category_ = 0;
  std::int32_t backpackChoice_ = 1;
  std::int32_t hovered_ = -1;
};

}  // namespace halvex
