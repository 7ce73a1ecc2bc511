#include "tests/kit/kit_sprites.h"

#include <cmath>
#include <stdexcept>

#include "tests/kit/temp_folder.h"

namespace kit {

namespace {

SprPicture blank() { return SprPicture{1, 1, 0, 0, {-1}}; }

// 256 images by code: glyphs for the printable ASCII codes and a few
// Latin-1 letters.
std::vector<SprPicture> codeGlyphs(int seed, bool opaque) {
  std::vector<SprPicture> images(256, blank());
  for (int c = 33; c <= 126; ++c) images[c] = kitGlyph(seed, c, opaque);
  for (const int c : {0xC4, 0xD6, 0xDC, 0xDF, 0xE4, 0xF6, 0xFC}) images[c] = kitGlyph(seed, c, opaque);
  return images;
}

}  // namespace

SprFile KitSpriteSet::file() const {
  SprFile spr = sprFileOf(kind, images);
  spr.timelines = timelines;
  return spr;
}

const std::vector<std::string>& kitFontNames() {
  static const std::vector<std::string> names = {"font", "systfont", "smalfont", "mapfont", "medfont", "sysfont2"};
  return names;
}

SprPicture kitGlyph(int seed, int g, bool opaque) {
  SprPicture p;
  p.width = 3 + (g + seed) % 4;
  p.height = 5 + (g / 3 + seed) % 4;
  p.offsetX = g % 3 == 0 ? 1 : 0;
  p.offsetY = -p.height + (g % 5 == 0 ? 2 : 0);
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) {
      const bool hole = !opaque && (x + 2 * y + g) % 4 == 0;
      p.pixels.push_back(hole ? -1 : 2 + (x + 3 * y + g + seed) % 14);
    }
  }
  return p;
}

KitSpriteSet kitFontSet(const std::string& name) {
  KitSpriteSet set;
  set.name = name;
  if (name == "font" || name == "systfont") {
    set.kind = 0;
    set.images = codeGlyphs(name == "font" ? 1 : 2, false);
  } else if (name == "smalfont") {
    set.kind = 1;
    set.images = codeGlyphs(3, false);
  } else if (name == "mapfont") {
    set.kind = 2;
    set.images = codeGlyphs(4, true);
  } else if (name == "sysfont2") {
    set.kind = 1;
    for (int k = 0; k < 72; ++k) set.images.push_back(kitGlyph(5, k, false));
  } else if (name == "medfont") {
    set.kind = 0;
    for (int k = 0; k < 11; ++k) set.images.push_back(SprPicture{3, 3, 0, -3, std::vector<int>(9, 1)});
    for (int v = 0; v < 6; ++v) {
      for (int k = 0; k < 11; ++k) set.images.push_back(kitGlyph(6 + v, k, false));
    }
  } else {
    throw std::invalid_argument("no kit font " + name);
  }
  return set;
}

KitSpriteSet kitMouseSet() {
  KitSpriteSet set;
  set.name = "mouse";
  set.kind = 1;
  for (int k = 0; k < 4; ++k) {
    SprPicture p = kitGlyph(9, k, false);
    p.offsetX = -k;
    p.offsetY = -1;
    set.images.push_back(p);
  }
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
    const int left = (n % 4) * kCell;
    const int top = (n / 4) * kCell;
    const int radius = 12 + 2 * n;
    for (int y = 0; y < kCell; ++y) {
      for (int x = 0; x < kCell; ++x) {
        const int dx = x - 32;
        const int dy = y - 32;
        const double d = std::sqrt(static_cast<double>(dx * dx + dy * dy));
        int value = 0;
        if (d < radius) value = 47 - static_cast<int>(std::floor(8.0 * d / radius));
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
  writeFileAt(game.folder + "/" + relative, set.bytes());
  game.files.push_back(relative);
  game.spriteSetNames.push_back(set.name);
}

}  // namespace kit
