/*
 * Draws the centred LEVELUP text while a countdown runs, switching palettes every 16 ticks.
 */
#include "engine/ui/hud/level_up_notice.h"

#include <string>

#include "engine/ui/widgets/menu_colours.h"

namespace halvex {

namespace {

constexpr int kCentreX = 328;
constexpr int kTop = 230;
constexpr std::int64_t kBlinkTicks = 16;

}  // namespace

void drawLevelUpNotice(Surface& surface, AssetCache& assets, std::int64_t ticksLeft) {
  if (ticksLeft <= 0) return;
  const Font& font = *assets.font("font");
  const std::string text = assets.text("LEVELUP");
  // Counting down from 48: ticks 48..33 give (t − 1) / 16 = 2 (base), 32..17 give 1 (red), 16..1
  // give 0 (base).
  const bool red = ((ticksLeft - 1) / kBlinkTicks) % 2 == 1;
  const Palette& palette = red ? *assets.tintedPalette(menu_colours::kRed) : assets.basePalette();
  font.drawText(surface, palette, kCentreX - font.textWidth(text) / 2, kTop, text);
}

}  // namespace halvex
