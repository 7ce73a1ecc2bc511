/*
 * Draws the party bar from one frame's HudModel: each hero row gets its frame, portrait (grey when
 * at no hit points), spell icon, orb and, if enabled, its gauges; then the item notice and the
 * main marker go on top. Slot rectangles come from slotRect, which hitTest and the inventory drag
 * also use, so clicks and drops line up with the drawn portraits. Nothing is kept between frames
 * except the OrbTimelines member.
 */
#include "engine/ui/hud/party_bar.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/rect_drawing.h"
#include "engine/ui/hud/hud_words.h"

namespace halvex {

namespace {

// Slot i spans x 12 + 34 i to 34 + 34 i and y 8 to 38.
constexpr int kSlotLeft = 12;
constexpr int kSlotStep = 34;
constexpr int kSlotTop = 8;
constexpr int kSlotWidth = 22;
constexpr int kSlotHeight = 30;
// Portraits go at (22 + 34 i, 22): slot i's centre (12 + 34 i + 11, 8 + 15) less one pixel each
// way, the same point the drag centres on.
constexpr int kOriginLeft = 22;
constexpr int kOriginTop = 22;

constexpr std::uint8_t kCurrentFrame = 70;
constexpr std::uint8_t kGroupFrame = 84;
constexpr int kFrameGap = 2;
// Only portrait images 0..6 have a grey form; other heroes at no hit points keep their normal
// portrait.
constexpr int kGreyPortraits = 7;

constexpr int kOrbOffsetX = 9;
constexpr int kOrbTop = 10;

constexpr int kGaugeBackground = 17;
constexpr int kGaugeLength = 20;
constexpr int kHitPointTop = 43;
constexpr int kHitPointBars = 23;
constexpr int kMagicTop = 48;
constexpr int kMagicBars = 18;
constexpr int kShieldTop = 53;
constexpr int kShieldBar = 28;

constexpr int kNoticeFrame = 4;
constexpr int kNoticeInset = 32;
constexpr int kNoticeLines = 58;
constexpr int kNoticeLineStep = 7;
constexpr int kNoticeMargin = 3;
constexpr int kMarkerImage = 7;
constexpr int kMarkerInset = 76;
constexpr int kMarkerTop = 28;

double ratio(std::int32_t value, std::int32_t maximum) {
  // A maximum below 1 gives an empty gauge instead of dividing by zero; values outside 0..maximum
  // clamp to the ends.
  if (maximum < 1) return 0.0;
  return std::clamp(static_cast<double>(value) / maximum, 0.0, 1.0);
}

// The bar image of a five-step gauge: the first for more than 0.8, one
// further for each 0.2 less.
int stepImage(int first, double r) {
  // E.g. 50 of 100 hit points is 0.5, giving image 23 + 2 = 25.
  if (r > 0.8) return first;
  if (r > 0.6) return first + 1;
  if (r > 0.4) return first + 2;
  if (r > 0.2) return first + 3;
  return first + 4;
}

void drawGauge(Surface& surface, const SpriteSet& panel, const Palette& palette, int bar, double r, int x, int y) {
  panel.draw(surface, palette, kGaugeBackground, x, y);
  // The background is drawn whole, then the bar only over its first r × 20 pixels, rounded; e.g. r
  // 0.33 gives 6.6 + 0.5 → 7.
  panel.drawPart(surface, palette, bar, x, y, static_cast<int>(r * kGaugeLength + 0.5));
}

}  // namespace

Rect PartyBar::slotRect(int i) { return Rect{kSlotLeft + kSlotStep * i, kSlotTop, kSlotWidth, kSlotHeight}; }

void PartyBar::draw(Surface& surface, const HudModel& model, double seconds) {
  for (std::size_t i = 0; i < model.heroes.size(); ++i) {
    drawHero(surface, model.heroes[i], static_cast<int>(i), seconds, model.showGauges != 0);
  }
  drawNotice(surface, model);
  if (model.mainMarker != 0) {
    assets_->spriteSet("p_main")->draw(surface, assets_->basePalette(), kMarkerImage, surface.width() - kMarkerInset,
                                       kMarkerTop);
  }
}

void PartyBar::drawHero(Surface& surface, const HudHeroRow& row, int i, double seconds, bool gauges) {
  const Palette& palette = assets_->basePalette();
  const SpriteSet& portraits = *assets_->spriteSet("c_ports");
  const SpriteSet& panel = *assets_->spriteSet("c_panel");
  const SpriteSet& spells = *assets_->spriteSet("c_spells");
  const int x = kOriginLeft + kSlotStep * i;
  // When both flags are set, the current member's colour wins; the frame is 2 pixels thick and
  // sits 2 pixels outside the slot.
  if (row.current != 0 || row.inGroup != 0) {
    const Rect slot = slotRect(i);
    drawRectOutline(surface,
                    Rect{slot.x - kFrameGap, slot.y - kFrameGap, slot.w + 2 * kFrameGap, slot.h + 2 * kFrameGap},
                    kFrameGap, palette.colour(row.current != 0 ? kCurrentFrame : kGroupFrame));
  }
  if (row.hitPoints <= 0 && row.portrait >= 0 && row.portrait < kGreyPortraits) {
    assets_->spriteSet("c_gports")->draw(surface, palette, row.portrait, x, kOriginTop);
  } else {
    portraits.draw(surface, palette, row.portrait, x, kOriginTop);
  }
  if (row.spellIcon >= 0) spells.draw(surface, palette, row.spellIcon, x, kOriginTop);
  // Orb types outside 0..7, such as −1 for none, draw nothing.
  orbs_.draw(surface, row.orb, seconds, x + kOrbOffsetX, kOrbTop);
  if (gauges) drawGauges(surface, panel, row, x);
}

void PartyBar::drawGauges(Surface& surface, const SpriteSet& panel, const HudHeroRow& row, int x) const {
  const Palette& palette = assets_->basePalette();
  const double life = ratio(row.hitPoints, row.maxHitPoints);
  drawGauge(surface, panel, palette, stepImage(kHitPointBars, life), life, x, kHitPointTop);
  const double magic = ratio(row.magicPoints, row.maxMagicPoints);
  drawGauge(surface, panel, palette, stepImage(kMagicBars, magic), magic, x, kMagicTop);
  // Without a shield maximum the third gauge is left out.
  if (row.shieldHitsMax > 0) {
    drawGauge(surface, panel, palette, kShieldBar, ratio(row.shieldHitsLeft, row.shieldHitsMax), x, kShieldTop);
  }
}

void PartyBar::drawNotice(Surface& surface, const HudModel& model) {
  if (model.noticeSymbolSet.empty() || model.noticeSymbolImage < 0) return;
  const Palette& palette = assets_->basePalette();
  const int width = surface.width();
  const int centre = width - kNoticeInset;
  // The frame and the item symbol are drawn at the same point, (width − 32, 32).
  assets_->spriteSet("c_items")->draw(surface, palette, kNoticeFrame, centre, kNoticeInset);
  assets_->spriteSet(model.noticeSymbolSet)->draw(surface, palette, model.noticeSymbolImage, centre, kNoticeInset);
  const Font& font = *assets_->font("smalfont");
  const std::vector<std::string> words = splitUpperWords(model.noticeText);
  for (std::size_t k = 0; k < words.size(); ++k) {
    const int wordWidth = font.textWidth(words[k]);
    // Each word is centred under the symbol unless that would bring it within 3 pixels of the
    // right edge; on a 640-wide screen a 70-pixel word would start at 608 − 35 = 573 but is pulled
    // to 640 − 70 − 3 = 567.
    const int x = std::min(width - wordWidth - kNoticeMargin, centre - wordWidth / 2);
    // Words stack 7 pixels apart from y 58.
    font.drawText(surface, palette, x, kNoticeLines + kNoticeLineStep * static_cast<int>(k), words[k]);
  }
}

PartyBarHit PartyBar::hitTest(const game::InputFrame& frame, const HudModel& model) {
  PartyBarHit hit;
  // Only a press on this tick counts, not a held button.
  if (!frame.leftPressed && !frame.rightPressed) return hit;
  for (std::size_t i = 0; i < model.heroes.size(); ++i) {
    if (!slotRect(static_cast<int>(i)).contains(frame.mouseX, frame.mouseY)) continue;
    // Slots are 22 wide with a step of 34, so at most one matches; a right press wins when both
    // buttons were pressed.
    hit.kind = frame.rightPressed ? 2 : 1;
    // Rows with a party index report it, since rows and entries may part; rows without one report
    // their own place.
    hit.hero = model.heroes[i].partyIndex >= 0 ? model.heroes[i].partyIndex : static_cast<std::int32_t>(i);
  }
  return hit;
}

}  // namespace halvex
