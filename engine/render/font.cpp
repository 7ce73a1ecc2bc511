/*
 * Maps Latin-1 bytes to the glyph images of a sprite set by one of three schemes, measures and
 * draws text with them, and picks a font's scheme and spacing from its file name. Every lookup
 * goes through mappedIndex and then the set's blank test, and drawText steps its pen by the same
 * advances that textWidth sums.
 */
#include "engine/render/font.h"

#include <algorithm>
#include <array>
#include <limits>

#include "common/files.h"

namespace halvex {

namespace {

constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789?!&(),.:;-";
constexpr int kDefaultSpace = 6;

// The letter mapping as a table by code: −1 where the code has no letter.
constexpr std::array<std::int8_t, 256> letterTable() {
  std::array<std::int8_t, 256> table{};
  for (std::int8_t& entry : table) entry = -1;
  for (std::size_t i = 0; i < kLetters.size(); ++i) {
    table[static_cast<unsigned char>(kLetters[i])] = static_cast<std::int8_t>(i);
  }
  return table;
}

constexpr std::array<std::int8_t, 256> kLetterIndex = letterTable();

struct FontSettings {
  std::string_view name;
  GlyphMapping mapping;
  int spacing;
  int spaceWidth;
};

constexpr std::array<FontSettings, 5> kFontSettings = {{
    {"sysfont2", GlyphMapping::Letters, 2, 6},
    {"medfont", GlyphMapping::Digits, 2, 6},
    {"smalfont", GlyphMapping::Code, 1, 4},
    {"mapfont", GlyphMapping::Code, 1, 6},
    {"systfont", GlyphMapping::Code, 1, 5},
}};
// Used for any name not in the list above, so an unknown font maps by code with a blank of 8.
constexpr FontSettings kOtherFont = {"", GlyphMapping::Code, 1, 8};

}  // namespace

Font::Font(SpriteSet set, GlyphMapping mapping, int spacing, int spaceWidth)
    : sprites_(std::move(set)), mapping_(mapping), spacing_(spacing), spaceWidth_(spaceWidth) {
  long long top = std::numeric_limits<long long>::max();
  long long bottom = std::numeric_limits<long long>::min();
  bool any = false;
  // Codes 0 to 32 are left out, so the blank and control codes never set the metrics; the digit
  // mapping is measured with variant 0 only.
  for (int c = 33; c <= 255; ++c) {
    const int g = glyphIndex(static_cast<unsigned char>(c));
    if (g < 0) continue;
    const Rect r = sprites_.imageRect(g, 0, 0);
    top = std::min<long long>(top, r.y);
    bottom = std::max<long long>(bottom, static_cast<long long>(r.y) + r.h);
    any = true;
  }
  // With no glyph at all, ascent and descent stay 0.
  if (!any) return;
  ascent_ = clampToInt(-top);
  descent_ = bottom < 1 ? 0 : clampToInt(bottom);
}

int Font::mappedIndex(unsigned char c, int variant) const {
  switch (mapping_) {
    case GlyphMapping::Code:
      return c;
    case GlyphMapping::Letters:
      return kLetterIndex[c];
    case GlyphMapping::Digits: {
      const int v = std::clamp(variant, 0, 5);
      // '0' is code 48, so variant v puts '0'..'9' at 11 + 11v to 20 + 11v and '+' at 21 + 11v;
      // e.g. '3' in variant 2 is 51 − 37 + 22 = 36.
      if (c >= '0' && c <= '9') return c - 37 + 11 * v;
      if (c == '+') return 21 + 11 * v;
      return -1;
    }
  }
  return -1;
}

int Font::glyphIndex(unsigned char c, int variant) const {
  const int g = mappedIndex(c, variant);
  return sprites_.isBlank(g) ? -1 : g;  // isBlank covers negative and missing indices
}

int Font::advance(unsigned char c) const {
  const int g = glyphIndex(c);
  // A blank takes a positive space width even when the font has a glyph for it; a missing glyph
  // also takes the space width, or 6 when that is 0 or less.
  if (g < 0 || (c == kBlank && spaceWidth_ > 0)) return spaceWidth_ > 0 ? spaceWidth_ : kDefaultSpace;
  const SprImageEntry& entry = sprites_.index().images[static_cast<std::size_t>(g)];
  // Summed in long long before clampToInt: e.g. spacing 2, offset −1 and width 5 advance 6.
  const long long sum = static_cast<long long>(spacing_) + entry.offsetX + entry.width;
  return sum <= 0 ? 0 : clampToInt(sum);
}

int Font::textWidth(std::string_view text) const {
  long long width = 0;
  for (const char ch : text) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c >= kBlank) width += advance(c);
  }
  return clampToInt(width);
}

int Font::drawText(Surface& surface, const Palette& palette, int x, int y, std::string_view text, int variant) const {
  long long pen = x;
  const int row = clampToInt(static_cast<long long>(y) + ascent_);
  for (const char ch : text) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c < kBlank) continue;
    const int g = glyphIndex(c, variant);
    // A pen that has run outside int range still advances but draws nothing.
    if (g >= 0 && c != kBlank && pen >= INT_MIN && pen <= INT_MAX) {
      sprites_.draw(surface, palette, g, static_cast<int>(pen), row);
    }
    pen += advance(c);
  }
  return clampToInt(pen - x);
}

int Font::drawCentred(Surface& surface, const Palette& palette, int y, std::string_view text) const {
  return drawText(surface, palette, (kFrameWidth - textWidth(text)) / 2, y, text);
}

void Font::drawGlyph(Surface& surface, const Palette& palette, int glyph, int x, int y) const {
  sprites_.draw(surface, palette, glyph, x, y);
}

Font makeFont(SpriteSet set) {
  const std::string base = baseNameLower(set.name());
  const auto found = std::find_if(kFontSettings.begin(), kFontSettings.end(),
                                  [&](const FontSettings& s) { return s.name == base; });
  const FontSettings& settings = found == kFontSettings.end() ? kOtherFont : *found;
  return Font(std::move(set), settings.mapping, settings.spacing, settings.spaceWidth);
}

std::string baseNameLower(std::string_view path) {
  // Both separators count, and the extension is searched only after the last one:
  // "Data.v2\SysFont2.SPR" gives "sysfont2", "a.b.spr" gives "a.b".
  const std::size_t cut = path.find_last_of("\\/");
  std::string_view name = cut == std::string_view::npos ? path : path.substr(cut + 1);
  const std::size_t dot = name.rfind('.');
  if (dot != std::string_view::npos) name = name.substr(0, dot);
  return toLower(std::string(name));
}

}  // namespace halvex
