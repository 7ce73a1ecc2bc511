/*
 * Status screen sprites made of flat single-colour HUD pictures, where kitStatusColour gives each
 * image its own colour. Portraits use 180 to 225, power gauges 30 to 86, sheet images 226 to 235
 * and small font marks 236 to 239, so the ranges never overlap. The set builders, the sheet images
 * and the small font marks all paint with these colours.
 */
#include "tests/kit/kit_status_sprites.h"

#include <stdexcept>

#include "tests/kit/kit_hud_sprites.h"

namespace kit {

namespace {

constexpr int kBigPortraits = 46;
constexpr int kPowerGauges = 57;

// One listed image of a sheet: its sheet name, its index, its colour and the side of its square in
// pixels.
struct SheetImage {
  const char* sheet;
  int image;
  int colour;
  int size;
};

constexpr SheetImage kSheetImages[] = {
    {"p_pack", 2, 226, 16},  {"p_pack", 3, 227, 16},  {"p_pack", 4, 228, 16},  {"p_pack", 5, 229, 16},
    {"c_items", 2, 230, 16}, {"c_items", 3, 231, 40}, {"c_items", 7, 232, 6},  {"c_items", 9, 233, 16},
    {"c_items", 10, 234, 24}, {"c_items", 11, 235, 24},
};

const SheetImage* sheetImage(const std::string& sheet, int image) {
  for (const SheetImage& made : kSheetImages) {
    if (sheet == made.sheet && image == made.image) return &made;
  }
  return nullptr;
}

SprPicture blankKitStatusSprites() { return SprPicture{1, 1, 0, 0, {-1}}; }

}  // namespace

int kitStatusColour(const std::string& set, int image) {
  // Portrait 45 gets 225; an index outside 0 to 45 gives −1.
  if (set == "bigports") return image >= 0 && image < kBigPortraits ? 180 + image : -1;
  if (set == "piepower") return image >= 0 && image < kPowerGauges ? 30 + image : -1;
  // Marks 1 to 4 get 236 to 239, just after the sheet colours.
  if (set == "smalfont") return image >= 1 && image <= 4 ? 235 + image : -1;
  const SheetImage* made = sheetImage(set, image);
  return made == nullptr ? -1 : made->colour;
}

KitSpriteSet kitStatusSet(const std::string& name) {
  KitSpriteSet set;
  set.name = name;
  set.kind = 1;
  if (name == "bigports") {
    for (int i = 0; i < kBigPortraits; ++i) set.images.push_back(kitHudPicture(kitStatusColour(name, i), 40, 48, -20, -24));
    // The first portrait is hollowed out: every pixel inside a border of kKitPortraitFrameWidth is
    // made transparent, row-major at y × 40 + x.
    SprPicture& frame = set.images.front();
    for (int y = kKitPortraitFrameWidth; y < 48 - kKitPortraitFrameWidth; ++y) {
      for (int x = kKitPortraitFrameWidth; x < 40 - kKitPortraitFrameWidth; ++x) frame.pixels[static_cast<std::size_t>(y * 40 + x)] = -1;
    }
  } else if (name == "piepower") {
    for (int i = 0; i < kPowerGauges; ++i) set.images.push_back(kitHudPicture(kitStatusColour(name, i), 8, 8, -20, -4));
  } else {
    throw std::invalid_argument("no kit status set " + name);
  }
  return set;
}

SprPicture kitStatusSheetImage(const std::string& sheet, int image) {
  const SheetImage* made = sheetImage(sheet, image);
  // A sheet image not in the list comes back as a 1 × 1 transparent blank.
  if (made == nullptr) return blankKitStatusSprites();
  // The picture is centred on its point: a side of 40 gives offsets of −20.
  SprPicture p = kitHudPicture(made->colour, made->size, made->size, -made->size / 2, -made->size / 2);
  const std::size_t side = static_cast<std::size_t>(made->size);
  // Three corners turn transparent and the top-left keeps its colour. For side 6 these are pixels
  // 5, 30 and 35.
  p.pixels[side - 1] = -1;
  p.pixels[(side - 1) * side] = -1;
  p.pixels[side * side - 1] = -1;
  return p;
}

std::vector<SprPicture> kitStatusSheetTail(const std::string& sheet, int first) {
  int last = -1;
  for (const SheetImage& made : kSheetImages) {
    // last is the sheet's highest listed image; a sheet that is not listed leaves it at −1 and
    // yields an empty tail.
    if (sheet == made.sheet && made.image > last) last = made.image;
  }
  std::vector<SprPicture> tail;
  // Gaps are filled with blanks: c_items from 2 gives ten pictures, with 4, 5, 6 and 8 blank.
  for (int i = first; i <= last; ++i) tail.push_back(kitStatusSheetImage(sheet, i));
  return tail;
}

// A 3 × 3 square in the mark's colour, anchored at its top-left pixel.
SprPicture kitSmallFontMark(int image) { return kitHudPicture(kitStatusColour("smalfont", image), 3, 3, 0, 0); }

void addKitStatusSets(MinimalGameFolder& game) {
  addSpriteSet(game, kitStatusSet("bigports"));
  addSpriteSet(game, kitStatusSet("piepower"));
}

}  // namespace kit
