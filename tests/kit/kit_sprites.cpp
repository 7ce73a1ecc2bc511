/*
 * Builds the kit's sprite sets (the fonts, the mouse pointer with a timeline and the shadow blob
 * sheet) as lists of SprPictures. file() turns a set into an SprFile, and addSpriteSet writes its
 * bytes into a game folder and records it there.
 */
#include "tests/kit/kit_sprites.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "tests/kit/glyph_table.h"
#include "tests/kit/kit_pointers.h"
#include "tests/kit/kit_status_sprites.h"
#include "tests/kit/temp_folder.h"

namespace kit {

namespace {

// A 1 × 1 picture whose one pixel is −1, which is transparent.
SprPicture blank() { return SprPicture{1, 1, 0, 0, {-1}}; }

// 256 images by code: the glyph table's letters, blanks for the others.
std::vector<SprPicture> codeGlyphs(int ink, int paper) {
  // Codes without a glyph keep the blank, so the vector always has 256 entries indexed by code.
  std::vector<SprPicture> images(256, blank());
  for (int c = 0; c < 256; ++c) {
    if (kitGlyphRows(static_cast<unsigned char>(c)) != nullptr) {
      images[static_cast<std::size_t>(c)] = kitLetterPicture(static_cast<unsigned char>(c), ink, paper);
    }
  }
  return images;
}

}  // namespace

SprFile KitSpriteSet::file() const {
  SprFile spr = sprFileOf(kind, images);
  // Timelines are copied after sprFileOf, which is given only the kind and the images.
  spr.timelines = timelines;
  return spr;
}

const std::vector<std::string>& kitFontNames() {
  static const std::vector<std::string> names = {"font", "systfont", "smalfont", "mapfont", "medfont", "sysfont2"};
  return names;
}

SprPicture glyphPicture(const GlyphRows& glyph, int ink, int paper) {
  int left = std::numeric_limits<int>::max();
  int right = -1;
  for (const std::string& row : glyph.rows) {
    const std::size_t first = row.find('#');
    if (first == std::string::npos) continue;
    // left and right span the inked columns over all rows, and rows without '#' are skipped. For
    // rows "..#.." and ".###." the result is left 1, right 3, width 3 and offsetX 1.
    left = std::min(left, static_cast<int>(first));
    right = std::max(right, static_cast<int>(row.rfind('#')));
  }
  SprPicture p;
  p.width = right - left + 1;
  p.height = static_cast<int>(glyph.rows.size());
  p.offsetX = left;
  // A negative offsetY puts the glyph's top rows above the anchor's base line.
  p.offsetY = -glyph.above;
  for (const std::string& row : glyph.rows) {
    for (int x = left; x <= right; ++x) p.pixels.push_back(row[static_cast<std::size_t>(x)] == '#' ? ink : paper);
  }
  return p;
}

SprPicture kitLetterPicture(unsigned char code, int ink, int paper) {
  const GlyphRows* glyph = kitGlyphRows(code);
  if (glyph == nullptr) throw std::invalid_argument("kit: no glyph for code " + std::to_string(code));
  return glyphPicture(*glyph, ink, paper);
}

KitSpriteSet kitFontSet(const std::string& name) {
  KitSpriteSet set;
  set.name = name;
  if (name == "font" || name == "systfont") {
    set.kind = 0;
    // Both fonts use transparent paper; only "font" then overrides the space and the three mark
    // images.
    set.images = codeGlyphs(name == "font" ? kFontInk : kSystemFontInk, -1);
    if (name == "font") {
      set.images[' '] = SprPicture{kFontBlankWidth, 1, 0, 0, std::vector<int>(kFontBlankWidth, -1)};
      // The marks are centred: offset −4 puts pixel (4, 4) of the 9 × 9 square on the point.
      set.images[kFontNoGlyph] = SprPicture{9, 9, -4, -4, std::vector<int>(81, kFontNoInk)};
      set.images[kFontYesGlyph] = SprPicture{9, 9, -4, -4, std::vector<int>(81, kFontYesInk)};
      set.images[kFontArrowGlyph] = SprPicture{7, 5, -3, -2, std::vector<int>(35, kFontArrowInk)};
    }
  } else if (name == "smalfont") {
    set.kind = 1;
    set.images = codeGlyphs(kSmallFontInk, -1);
    for (int g = 1; g <= 4; ++g) set.images[static_cast<std::size_t>(g)] = kitSmallFontMark(g);
  } else if (name == "mapfont") {
    set.kind = 2;
    set.images = codeGlyphs(kMapFontInk, kMapFontPaper);
  } else if (name == "sysfont2") {
    set.kind = 1;
    // 72 is the letter count of kLetterFontOrder without its terminating NUL, and images are
    // indexed by letter position, not by code.
    for (int k = 0; k < 72; ++k) {
      set.images.push_back(kitLetterPicture(static_cast<unsigned char>(kLetterFontOrder[k]), kLetterFontInk, -1));
    }
  } else if (name == "medfont") {
    set.kind = 0;
    // There are 11 filler images, then 6 variants of 11 glyphs each, 77 in all. Variant v's glyph
    // i is image 11 + 11v + i, so '+' of variant 2 is image 43.
    for (int k = 0; k < 11; ++k) set.images.push_back(SprPicture{3, 3, 0, -3, std::vector<int>(9, 1)});
    for (int v = 0; v < 6; ++v) {
      for (const char c : std::string("0123456789+")) {
        set.images.push_back(kitLetterPicture(static_cast<unsigned char>(c), kDigitFontInk + v, -1));
      }
    }
  } else {
    throw std::invalid_argument("no kit font " + name);
  }
  return set;
}

KitSpriteSet kitFontVariant(int lineHeight) {
  int below = 0;
  // below is the largest descent (rows minus rows above) over codes 33 to 255, the space excluded.
  for (int c = 33; c < 256; ++c) {
    if (const GlyphRows* glyph = kitGlyphRows(static_cast<unsigned char>(c))) {
      below = std::max(below, static_cast<int>(glyph->rows.size()) - glyph->above);
    }
  }
  KitSpriteSet set = kitFontSet("font");
  // The bar fills the rest of the line above the base line. If below were 3, lineHeight 14 would
  // give a bar 11 rows high, rising from the base line (offsetY −11).
  const int height = lineHeight - below;
  set.images['|'] = SprPicture{1, height, 2, -height, std::vector<int>(static_cast<std::size_t>(height), kFontInk)};
  return set;
}

KitSpriteSet kitMouseSet() {
  KitSpriteSet set;
  set.name = "mouse";
  set.kind = 1;
  for (int k = 0; k < kKitMouseImages; ++k) set.images.push_back(kitPointerPicture(k));
  SprTimelineEntry timeline;
  timeline.stepLength = 6;
  timeline.program = {0, 1, -9, 2, 3, -1, 5};
  set.timelines.push_back(timeline);
  return set;
}

KitSpriteSet kitShadowSet() {
  constexpr int kCell = 64;
  KitSpriteSet set;
  set.name = "shadow";
  set.kind = 2;
  SprPicture sheet;
  sheet.width = 4 * kCell;
  sheet.height = 2 * kCell;
  sheet.pixels.assign(static_cast<std::size_t>(sheet.width) * sheet.height, 0);
  for (int n = 0; n < 8; ++n) {
    // Cell n sits at column n % 4 and row n / 4. Cell 5 has left 64, top 64 and radius 22.
    const int left = (n % 4) * kCell;
    const int top = (n / 4) * kCell;
    const int radius = 12 + 2 * n;
    for (int y = 0; y < kCell; ++y) {
      for (int x = 0; x < kCell; ++x) {
        const int dx = x - 32;
        const int dy = y - 32;
        const double d = std::sqrt(static_cast<double>(dx * dx + dy * dy));
        int value = 0;
        // Inside the disc floor(8d/r) lies between 0 and 7, so values run from 47 to 40. With d =
        // 11 and r = 22 the value is 47 − 4 = 43.
        if (d < radius) value = 47 - static_cast<int>(std::floor(8.0 * d / radius));
        // The two marker pixels are set after the disc and overwrite it in every cell.
        if (y == 0 && x == 0) value = 48;
        if (y == 0 && x == 1) value = 39;
        sheet.pixels[static_cast<std::size_t>(top + y) * sheet.width + left + x] = value;
      }
    }
  }
  set.images.push_back(sheet);
  return set;
}

void addSpriteSet(MinimalGameFolder& game, const KitSpriteSet& set) {
  const std::string relative = "halvex/sprites/" + set.name + ".spr";
  // The file goes under the folder, while game.files gets the path relative to it.
  writeFileAt(game.folder + "/" + relative, set.bytes());
  game.files.push_back(relative);
  game.spriteSetNames.push_back(set.name);
}

}  // namespace kit
