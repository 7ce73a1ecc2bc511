/*
 * Draws the status screen and turns pointer and key input into a StatusAction. draw lays down the
 * greyed picture and the panel frames first, then the hero, the counters, the headings and the
 * tiles, so later layers cover earlier ones. The tile places are recomputed from the equipment
 * list by layoutEquipmentTiles in both drawTiles and tileAt, so the index that handleInput stores
 * matches the tile that draw highlights when both get the same model. draw reads the hover flags
 * and the tile left by the last handleInput.
 */
#include "engine/ui/hud/status_screen.h"

#include <array>
#include <string>
#include <vector>

#include "engine/ui/hud/equipment_tiles.h"
#include "engine/ui/widgets/sprite_hit_test.h"
#include "engine/ui/hud/status_frame.h"
#include "engine/ui/hud/status_text.h"
#include "platform/virtual_keys.h"

namespace halvex {

namespace {

namespace vk = krv::platform::vk;

constexpr std::uint8_t kFrameColour = 15;
// The hero panel, the counter panel and the equipment panel. They leave a one-pixel column at x
// 536 and two free rows at y 96–97 between them.
constexpr std::array<Rect, 3> kPanels = {{{0, 0, 536, 96}, {537, 0, 103, 96}, {0, 98, 640, 382}}};

constexpr int kPortraitX = 44;
constexpr int kPortraitY = 32;
// Maps the hero row's portrait index 0–5 to a "bigports" image; any other index draws no portrait.
constexpr std::array<int, 6> kBigPortraits = {5, 41, 1, 45, 2, 11};
constexpr int kNameY = 66;

constexpr int kStatTop = 8;
constexpr int kStatStep = 11;
// Labels and values of a column share the same rows, at separate x positions.
struct StatColumn {
  int labelX;
  int valueX;
};
constexpr StatColumn kLeftStats = {94, 262};
constexpr StatColumn kRightStats = {340, 508};

constexpr int kMapImage = 10;
constexpr int kMapHoveredImage = 11;
constexpr int kMapX = 565;
constexpr int kMapY = 23;
constexpr int kMoneyCounterImage = 2;
constexpr int kMoneyX = 609;
constexpr int kMoneyY = 23;
constexpr int kArrowImage = 0;
constexpr int kArrowX = 565;
constexpr int kArrowY = 71;
constexpr int kFireImage = 9;
constexpr int kFireX = 609;
constexpr int kFireY = 71;

constexpr std::array<const char*, kEquipmentSlots> kHeadings = {
    "INV_ORBS", "RANGED", "MAGICAL", "BACKPACK", "SHIELDS", "SWORDS", "SPECIALS", "POTIONS", "FOOD", "KEYS"};
constexpr int kHeadingY = 106;

constexpr int kHighlight = 4;
constexpr int kNameLineX = 94;
constexpr int kNameLineY = 68;
constexpr int kValueLineY = 78;
constexpr int kCountGlyph = 1;
constexpr int kCountGlyphX = 8;
constexpr int kCountX = 14;
constexpr int kCountOffsetY = 12;

// Covers the same area as the hero panel. Hovering it sets pointer shape 14, and a left click in
// it asks for the next hero.
constexpr Rect kTopBand = {0, 0, 536, 96};
constexpr std::int32_t kMapShape = 22;
constexpr std::int32_t kBandShape = 14;

}  // namespace

void StatusScreen::draw(Surface& surface, const HudModel& model, int brightness) {
  const Palette& palette = assets_->basePalette();
  greyOut(surface, palette, brightness);
  for (const Rect& panel : kPanels) drawRoundedFrame(surface, panel, palette.colour(kFrameColour));
  if (!model.heroes.empty()) {
    const std::int32_t last = static_cast<std::int32_t>(model.heroes.size()) - 1;
    // Clamps the selected index into the list; with three heroes, −1 shows hero 0 and 7 shows hero
    // 2.
    const std::int32_t shown = model.selectedHero < 0 ? 0 : model.selectedHero > last ? last : model.selectedHero;
    drawHero(surface, model.heroes[static_cast<std::size_t>(shown)]);
  }
  drawCounters(surface, model);
  // Heading k is centred over tile column k at kTileLeft + kTileStep × k.
  for (std::size_t k = 0; k < kHeadings.size(); ++k) {
    drawCentredWords(surface, *assets_, kTileLeft + kTileStep * static_cast<int>(k), kHeadingY,
                     assets_->text(kHeadings[k]));
  }
  drawTiles(surface, model);
}

void StatusScreen::drawHero(Surface& surface, const HudHeroRow& row) {
  if (row.portrait >= 0 && row.portrait < static_cast<std::int32_t>(kBigPortraits.size())) {
    assets_->spriteSet("bigports")
        ->draw(surface, assets_->basePalette(), kBigPortraits[static_cast<std::size_t>(row.portrait)], kPortraitX,
               kPortraitY);
  }
  drawCentredWords(surface, *assets_, kPortraitX, kNameY, row.name);
  struct Stat {
    const char* key;
    std::string value;
  };
  const auto number = [](std::int32_t n) { return std::to_string(n); };
  // Row k of a column sits at y = 8 + 11k, so the fifth left stat is drawn at y 52. HP and MP are
  // shown as current/max.
  const std::array<Stat, 5> left = {{{"LEVEL", number(row.level)},
                                     {"H_POINTS", number(row.hitPoints) + "/" + number(row.maxHitPoints)},
                                     {"MAGIC", number(row.magicPoints) + "/" + number(row.maxMagicPoints)},
                                     {"STRENGTH", number(row.strength)},
                                     {"DEXT", number(row.dexterity)}}};
  const std::array<Stat, 4> right = {{{"R_SKILL", number(row.rangedSkill)},
                                      {"CONST", number(row.constitution)},
                                      {"WISDOM", number(row.wisdom)},
                                      {"A_CLASS", number(row.armourClass)}}};
  // A generic lambda, so the same loop serves both the five-stat and the four-stat array.
  const auto drawColumn = [&](const auto& stats, const StatColumn& column) {
    for (std::size_t k = 0; k < stats.size(); ++k) {
      const int y = kStatTop + kStatStep * static_cast<int>(k);
      drawStatusLine(surface, *assets_, column.labelX, y, assets_->text(stats[k].key));
      drawStatusLine(surface, *assets_, column.valueX, y, stats[k].value);
    }
  };
  drawColumn(left, kLeftStats);
  drawColumn(right, kRightStats);
}

void StatusScreen::drawCounters(Surface& surface, const HudModel& model) {
  // The map tile shows only while the world map is available. Its image follows mapHovered_ from
  // the last handleInput.
  if (model.worldMapAvailable != 0) {
    assets_->spriteSet("c_items")->draw(surface, assets_->basePalette(), mapHovered_ ? kMapHoveredImage : kMapImage,
                                        kMapX, kMapY);
  }
  drawCounter(surface, kMoneyCounterImage, kMoneyX, kMoneyY, model.money);
  // Arrows and fire appear only when positive; money is drawn whatever its value.
  if (model.arrows > 0) drawCounter(surface, kArrowImage, kArrowX, kArrowY, model.arrows);
  if (model.fire > 0) drawCounter(surface, kFireImage, kFireX, kFireY, model.fire);
}

void StatusScreen::drawCounter(Surface& surface, int image, int x, int y, std::int32_t number) {
  assets_->spriteSet("c_items")->draw(surface, assets_->basePalette(), image, x, y);
  // The number is centred on the image's own x, not beside it.
  drawCentredWords(surface, *assets_, x, y, std::to_string(number));
}

void StatusScreen::drawTiles(Surface& surface, const HudModel& model) {
  const std::vector<InventoryViewItem>& list = model.itemLists[kHudEquipmentList];
  // Places are read by the same index as the list entries. Entries that are not placed are skipped
  // when drawing and when hit-testing.
  const std::vector<TilePlace> places = layoutEquipmentTiles(list);
  const Palette& palette = assets_->basePalette();
  for (std::size_t index = 0; index < list.size(); ++index) {
    const TilePlace& place = places[index];
    if (!place.placed) continue;
    const InventoryViewItem& entry = list[index];
    // The highlight goes down before the symbol so the icon stays on top. The description of the
    // hovered tile is drawn in the same pass.
    if (static_cast<std::int32_t>(index) == hoveredTile_) {
      assets_->spriteSet("c_items")->draw(surface, palette, kHighlight, place.x, place.y);
      drawDescription(surface, entry);
    }
    if (!entry.symbolSet.empty() && entry.symbolImage >= 0) {
      assets_->spriteSet(entry.symbolSet)->draw(surface, palette, entry.symbolImage, place.x, place.y);
    }
    // Only stacks larger than one get the small-font glyph followed by the count.
    if (entry.count > 1) {
      assets_->font("smalfont")
          ->drawGlyph(surface, palette, kCountGlyph, place.x + kCountGlyphX, place.y + kCountOffsetY);
      drawStatusLine(surface, *assets_, place.x + kCountX, place.y + kCountOffsetY, std::to_string(entry.count));
    }
  }
}

void StatusScreen::drawDescription(Surface& surface, const InventoryViewItem& entry) {
  drawStatusLine(surface, *assets_, kNameLineX, kNameLineY, assets_->text(entry.name));
  // A labelled entry shows "label value". Without a label, only a value of 1 or more shows, as
  // "+n"; zero or less shows nothing.
  if (!entry.label.empty()) {
    drawStatusLine(surface, *assets_, kNameLineX, kValueLineY,
                   assets_->text(entry.label) + " " + std::to_string(entry.labelValue));
  } else if (entry.labelValue >= 1) {
    drawStatusLine(surface, *assets_, kNameLineX, kValueLineY, "+" + std::to_string(entry.labelValue));
  }
}

std::int32_t StatusScreen::tileAt(int x, int y, const HudModel& model) {
  const std::vector<InventoryViewItem>& list = model.itemLists[kHudEquipmentList];
  const std::vector<TilePlace> places = layoutEquipmentTiles(list);
  const SpriteSet& items = *assets_->spriteSet("c_items");
  // Hit-tests each place against the highlight image's shape. The first hit in list order wins, so
  // where shapes overlap the earlier entry is chosen.
  for (std::size_t index = 0; index < places.size(); ++index) {
    const TilePlace& place = places[index];
    if (place.placed && spriteHitTest(items, kHighlight, place.x, place.y, x, y)) {
      return static_cast<std::int32_t>(index);
    }
  }
  return -1;
}

std::int32_t StatusScreen::handleInput(const game::InputFrame& frame, const HudModel& model) {
  const int x = frame.mouseX;
  const int y = frame.mouseY;
  hoveredTile_ = tileAt(x, y, model);
  // Requires the map to be available, so a hidden map tile can neither be hovered nor clicked.
  mapHovered_ =
      model.worldMapAvailable != 0 && spriteHitTest(*assets_->spriteSet("c_items"), kMapImage, kMapX, kMapY, x, y);
  const bool inBand = kTopBand.contains(x, y);
  // The map tile takes priority, then the top band; elsewhere the shape is 0.
  pointerShape_ = mapHovered_ ? kMapShape : inBand ? kBandShape : 0;
  const auto key = [&](int code) { return frame.keyPressed[static_cast<std::size_t>(code)]; };
  // Checked in order: close, then world map, then next hero. A right click or Escape therefore
  // closes even while the pointer is over the map tile.
  if (frame.rightPressed || key(vk::kEscape)) return kStatusClose;
  if (key(game::kMapKey) || (frame.leftPressed && mapHovered_)) return kStatusWorldMap;
  if (key(vk::kTab) || (frame.leftPressed && inBand)) return kStatusNextHero;
  return kStatusNothing;
}

}  // namespace halvex
