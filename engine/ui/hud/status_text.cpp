/*
 * Draws the status screen's text. Each character steps the pen a fixed six pixels whatever its
 * glyph width; words are centred by that same step.
 */
#include "engine/ui/hud/status_text.h"

#include <string>
#include <vector>

#include "engine/core/rect.h"
#include "engine/ui/hud/hud_words.h"

namespace halvex {

namespace {

constexpr int kCharacterStep = 6;
constexpr int kWordStep = 7;

}  // namespace

void drawStatusLine(Surface& surface, AssetCache& assets, int x, int y, std::string_view text) {
  const Font& font = *assets.font("smalfont");
  const Palette& palette = assets.basePalette();
  // The pen runs in long long and is clamped per glyph, so long text near the int limit does not
  // overflow.
  long long pen = x;
  for (const char c : text) {
    if (c != ' ') font.drawGlyph(surface, palette, static_cast<unsigned char>(upperLatin1(c)), clampToInt(pen), y);
    pen += kCharacterStep;
  }
}

void drawCentredWords(Surface& surface, AssetCache& assets, int x, int y, std::string_view text) {
  const std::vector<std::string> words = splitUpperWords(text);
  for (std::size_t k = 0; k < words.size(); ++k) {
    // Example: a five-letter word at x = 44 starts at 44 − 15 + 3 = 32, and its middle glyph lands
    // on 44.
    const long long left = static_cast<long long>(x) - 3 * static_cast<long long>(words[k].size()) + 3;
    const long long top = static_cast<long long>(y) + kWordStep * static_cast<long long>(k);
    drawStatusLine(surface, assets, clampToInt(left), clampToInt(top), words[k]);
  }
}

}  // namespace halvex
