/*
 * Runs the ring menu on three levels: the category ring, the item ring of one category, and the
 * backpack ring with three fixed sectors and five item sectors. sectors rebuilds the ring from the
 * frame's HudModel on every call, and hovered_ indexes that list. handleInput sets hovered_ from
 * the pointer first, backs out one level on a right press or Escape, switches hero on Tab or a
 * click in the centre, and passes other left clicks to click, which either moves between levels or
 * returns an action for the caller to carry out.
 */
#include "engine/ui/hud/ring_menu.h"

#include <algorithm>
#include <array>

#include "engine/core/rect.h"
#include "engine/render/rect_drawing.h"
#include "engine/ui/hud/ring_geometry.h"
#include "engine/ui/widgets/menu_colours.h"
#include "platform/virtual_keys.h"

namespace halvex {

namespace {

namespace vk = krv::platform::vk;

struct Category {
  const char* textKey;
  const char* iconSet;
  std::int32_t icon;
};

// The index in this table is the category number shown as each sector's value; categories below
// kBackpackCategory also index itemLists directly, and an open category's caption falls back to
// its row here.
constexpr std::array<Category, 8> kCategoryRows = {{
    {"SWORDS", "p_main", 17},
    {"RANGED", "p_main", 2},
    {"INV_ORBS", "p_main", 1},
    {"MAGICAL", "p_main", 3},
    {"SHIELDS", "p_main", 5},
    {"SPECIALS", "p_main", 7},
    {"FOOD", "p_pack", 1},
    {"BACKPACK", "p_main", 4},
}};

// The backpack's three fixed sectors, then five of the other items.
constexpr std::array<Category, 3> kBackpackRows = {{{"INVENT", "p_main", 0}, {"POTIONS", "p_pack", 0}, {"KEYS", "p_pack", 5}}};
// The backpack ring always has 3 + 5 sectors; item sectors beyond the listed items stay empty and
// do nothing when clicked.
constexpr std::size_t kBackpackItems = 5;

constexpr int kShade = 120;
constexpr int kDisc = 3;
constexpr int kHoveredDisc = 4;
constexpr int kEquippedMark = 7;
constexpr int kGauges = 56;
constexpr int kMarkOffset = 17;
constexpr int kCountEnd = 19;
constexpr int kCountDown = 10;
constexpr int kReservedLeft = 18;
constexpr int kReservedUp = 22;
constexpr int kLevelMarkX = 14;
constexpr int kLevelMarkY = 15;
constexpr int kHitPointsBase = 198;
constexpr int kMagicRingTop = 248;
constexpr int kMagicVariant = 4;
constexpr int kOrbX = 342;
constexpr int kOrbY = 220;
constexpr int kCaptionBelow = 260;

// Guards the caption fallback, since category_ holds whatever value openCategory was given.
bool known(std::int32_t category) { return category >= 0 && category < static_cast<std::int32_t>(kCategoryRows.size()); }

int centred(const Font& font, const std::string& text, int x) { return x - font.textWidth(text) / 2; }

}  // namespace

void RingMenu::openCategory(std::int32_t category) {
  // Only the backpack category opens the backpack ring; any other value opens an item ring, which
  // is empty unless it indexes a list.
  level_ = category == kBackpackCategory ? kBackpack : kItems;
  category_ = category;
  hovered_ = -1;
}

void RingMenu::close() {
  level_ = kCategories;
  hovered_ = -1;
}

std::vector<RingSector> RingMenu::sectors(const HudModel& model) const {
  std::vector<RingSector> out;
  if (level_ == kCategories) {
    for (std::size_t c = 0; c < kCategoryRows.size(); ++c) {
      const Category& row = kCategoryRows[c];
      out.push_back(RingSector{row.iconSet, row.icon, nullptr, row.textKey, static_cast<std::int32_t>(c)});
    }
  } else if (level_ == kItems) {
    const std::vector<InventoryViewItem>* list = nullptr;
    if (category_ == kBackpackCategory) {
      // Inside the backpack, the keys list is shown when backpackChoice_ equals kShowKeys and the
      // potions list otherwise.
      list = &model.itemLists[backpackChoice_ == kShowKeys ? kHudKeyList : kHudPotionList];
    } else if (category_ >= 0 && category_ < kBackpackCategory) {
      list = &model.itemLists[static_cast<std::size_t>(category_)];
    }
    if (list != nullptr) {
      for (std::size_t i = 0; i < list->size(); ++i) {
        const InventoryViewItem& entry = (*list)[i];
        // Sectors point into the model's lists, so they are valid only while that model lives
        // unchanged.
        out.push_back(RingSector{entry.symbolSet, entry.symbolImage, &entry, entry.name, static_cast<std::int32_t>(i)});
      }
    }
  } else {
    for (std::size_t k = 0; k < kBackpackRows.size(); ++k) {
      const Category& row = kBackpackRows[k];
      out.push_back(RingSector{row.iconSet, row.icon, nullptr, row.textKey, static_cast<std::int32_t>(k)});
    }
    const std::vector<InventoryViewItem>& others = model.itemLists[kHudOtherList];
    for (std::size_t k = 0; k < kBackpackItems; ++k) {
      RingSector sector;
      // Item sectors are numbered from 3, after the fixed ones, so click tells them apart by
      // value.
      sector.value = static_cast<std::int32_t>(kBackpackRows.size() + k);
      if (k < others.size()) {
        const InventoryViewItem& entry = others[k];
        sector.symbolSet = entry.symbolSet;
        sector.symbolImage = entry.symbolImage;
        sector.entry = &entry;
        sector.textKey = entry.name;
      }
      out.push_back(std::move(sector));
    }
  }
  return out;
}

void RingMenu::draw(Surface& surface, const HudModel& model, double seconds) {
  // The whole screen is blended before the ring is drawn over it.
  blendRect(surface, Rect{0, 0, surface.width(), surface.height()}, 0, kShade);
  const std::vector<RingSector> shown = sectors(model);
  const int n = static_cast<int>(shown.size());
  for (int i = 0; i < n; ++i) {
    const RingPoint centre = ringSectorCentre(i, n);
    drawSector(surface, shown[static_cast<std::size_t>(i)], centre.x, centre.y, i == hovered_);
  }
  drawCentre(surface, model, seconds);
  drawCaption(surface, shown);
}

void RingMenu::drawSector(Surface& surface, const RingSector& sector, int x, int y, bool hovered) {
  const Palette& palette = assets_->basePalette();
  assets_->spriteSet("c_items")->draw(surface, palette, hovered ? kHoveredDisc : kDisc, x, y);
  if (!sector.symbolSet.empty() && sector.symbolImage >= 0) {
    assets_->spriteSet(sector.symbolSet)->draw(surface, palette, sector.symbolImage, x, y);
  }
  if (sector.entry != nullptr) drawEntry(surface, *sector.entry, x, y);
}

void RingMenu::drawEntry(Surface& surface, const InventoryViewItem& entry, int x, int y) {
  const Palette& palette = assets_->basePalette();
  if (entry.gauge >= 0) {
    // The pie image counts down as the gauge rises: 100 gives image 0, 0 gives 56, 50 gives 56 −
    // 28 = 28; the clamp keeps values beyond 0..100 within the images.
    const long long image = std::clamp(kGauges - static_cast<long long>(entry.gauge) * kGauges / 100, 0LL,
                                       static_cast<long long>(kGauges));
    assets_->spriteSet("piepower")->draw(surface, palette, static_cast<int>(image), x, y);
  }
  if (entry.equipped != 0) {
    // The equipped mark sits 17 pixels right of and above the sector centre.
    assets_->spriteSet("c_items")->draw(surface, palette, kEquippedMark, x + kMarkOffset, y - kMarkOffset);
  }
  const Font& small = *assets_->font("smalfont");
  if (entry.count >= 0) {
    const std::string count = std::to_string(entry.count);
    // The count is right-aligned to end at x + 19, 10 pixels below the centre.
    small.drawText(surface, palette, x + kCountEnd - small.textWidth(count), y + kCountDown, count);
  }
  if (entry.reserved >= 0) {
    small.drawText(surface, palette, x - kReservedLeft, y - kReservedUp, std::to_string(entry.reserved));
  }
  // Item levels 1..3 are drawn as font glyphs 2..4; any other level shows nothing.
  if (entry.itemLevel >= 1 && entry.itemLevel <= 3) {
    small.drawGlyph(surface, palette, entry.itemLevel + 1, x + kLevelMarkX, y + kLevelMarkY);
  }
}

void RingMenu::drawCentre(Surface& surface, const HudModel& model, double seconds) {
  if (model.heroes.empty()) return;
  const std::int32_t last = static_cast<std::int32_t>(model.heroes.size()) - 1;
  const HudHeroRow& row =
      model.heroes[static_cast<std::size_t>(model.selectedHero < 0 ? 0 : std::min(model.selectedHero, last))];
  const Palette& palette = assets_->basePalette();
  assets_->spriteSet("c_ports")->draw(surface, palette, row.portrait, kRingCentreX, kRingCentreY);
  const Font& digits = *assets_->font("medfont");
  // Negative points show as 0; hit points sit one line height above y 198, magic points start at y
  // 248 in font variant 4.
  const std::string life = std::to_string(std::max(row.hitPoints, 0));
  digits.drawText(surface, palette, centred(digits, life, kRingCentreX), kHitPointsBase - digits.lineHeight(), life);
  const std::string magic = std::to_string(std::max(row.magicPoints, 0));
  digits.drawText(surface, palette, centred(digits, magic, kRingCentreX), kMagicRingTop, magic, kMagicVariant);
  orbs_->draw(surface, row.orb, seconds, kOrbX, kOrbY);
}

void RingMenu::drawCaption(Surface& surface, const std::vector<RingSector>& shown) {
  std::string key;
  // The hovered sector's own text wins; with no hover or an empty key there, an open category
  // shows its own name, and the category ring shows nothing.
  if (hovered_ >= 0 && hovered_ < static_cast<std::int32_t>(shown.size()) &&
      !shown[static_cast<std::size_t>(hovered_)].textKey.empty()) {
    key = shown[static_cast<std::size_t>(hovered_)].textKey;
  } else if (level_ != kCategories && known(category_)) {
    key = kCategoryRows[static_cast<std::size_t>(category_)].textKey;
  }
  if (key.empty()) return;
  const Font& font = *assets_->font("systfont");
  const std::string caption = assets_->text(key);
  // The caption drops as the ring grows: 260 plus the radius, e.g. y 344 at the 84 minimum.
  const int y = ringRadius(static_cast<int>(shown.size())) + kCaptionBelow;
  font.drawText(surface, *assets_->tintedPalette(menu_colours::kGrey), centred(font, caption, kRingCentreX), y, caption);
}

RingMenuResult RingMenu::handleInput(const game::InputFrame& frame, const HudModel& model) {
  const std::vector<RingSector> shown = sectors(model);
  // Hover is set before any other check, so it is current even on ticks that return early.
  hovered_ = ringSectorAt(frame.mouseX, frame.mouseY, static_cast<int>(shown.size()));
  RingMenuResult result;
  const auto key = [&](int code) { return frame.keyPressed[static_cast<std::size_t>(code)]; };
  if (frame.rightPressed || key(vk::kEscape)) {
    if (level_ == kCategories) {
      result.action = kRingClose;
    } else {
      // Backing out of the potions or keys ring returns to the backpack ring; every other item
      // ring and the backpack ring return to the categories.
      level_ = level_ == kItems && category_ == kBackpackCategory ? kBackpack : kCategories;
      hovered_ = -1;
    }
    return result;
  }
  if (key(vk::kTab)) {
    result.action = kRingSwitchHero;
    return result;
  }
  if (!frame.leftPressed) return result;
  // A click within 28 pixels of the centre switches hero; ringSectorAt already returns −1 there.
  if (ringDistanceSquared(frame.mouseX, frame.mouseY) < kRingInnerSquared) {
    result.action = kRingSwitchHero;
    return result;
  }
  if (hovered_ < 0) return result;
  return click(shown[static_cast<std::size_t>(hovered_)]);
}

RingMenuResult RingMenu::click(const RingSector& sector) {
  RingMenuResult result;
  if (level_ == kCategories) {
    // Category sectors carry their table index as value.
    openCategory(sector.value);
    return result;
  }
  if (level_ == kItems) {
    if (sector.entry == nullptr) return result;
    result.action = kRingUseItem;
    result.category = category_;
    // backpack and backpackChoice let the caller tell a potion or key from another category's
    // item.
    result.backpack = category_ == kBackpackCategory ? 1 : 0;
    result.backpackChoice = backpackChoice_;
    result.itemId = sector.entry->itemId;
    return result;
  }
  // In the backpack ring, value 0 opens the inventory, 1 or kShowKeys opens the potions or keys
  // ring, and item sectors from 3 on use their item if they have one.
  if (sector.value == 0) {
    result.action = kRingOpenInventory;
  } else if (sector.value == 1 || sector.value == kShowKeys) {
    level_ = kItems;
    category_ = kBackpackCategory;
    backpackChoice_ = sector.value;
    hovered_ = -1;
  } else if (sector.entry != nullptr) {
    result.action = kRingUseItem;
    result.category = kBackpackCategory;
    // backpackChoice keeps its default here, unlike a use from the item ring.
    result.backpack = 1;
    result.itemId = sector.entry->itemId;
  }
  return result;
}

}  // namespace halvex
