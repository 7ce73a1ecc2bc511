#pragma once
// The demo game's base palette (fixed.pal), chosen so that a player can
// read every screen: black and near-black first (the screens darken their
// boxes with colour 0), then the eight text colours' ramps from dark to
// light, so that the fonts' inks (the ramps' upper ends) stand light on the
// dark grounds, and a few dark plates for the yes and no buttons. Entries
// kPortraitFirst on hold the colours the kit's portraits and pictures are
// drawn in. Every other entry is the minimal folder's (kitFixedPalette).
//
//   0          black                1      near black
//   2 … 15     grey, dark to white (the status screen's grey-out uses 1 to
//              15, its text the light end)
//   16 … 28    red       37 … 49   gold (BROWN)     61 … 73   green
//   74 … 86    light blue (BLUE1)  87 … 96   cyan (BLUE2)
//   97 … 109   lilac (PURPLE1)     110 … 119 violet (PURPLE2)
//   60, 61     the no and yes buttons' plates (kit_sprites.h), dark red
//              and dark green; 62 the "more" arrow, gold

#include <cstdint>

#include "tests/kit/game_folder.h"
#include "tests/kit/raw_writer.h"

namespace kit {

// The colours of the kit's faces and scenes, entries of the demo palette.
enum DemoPictureColour : std::uint8_t {
  kPortraitFirst = 224,
  kSkinShadow = kPortraitFirst,
  kSkin,
  kSkinLight,
  kHairDark,
  kHairBlond,
  kHairRed,
  kEyeWhite,
  kEyeDark,
  kMouth,
  kClothBlue,
  kClothGreen,
  kClothRed,
  kClothBrown,
  kSkyBlue,
  kNightBlue,
  kMetal,
  kBeardGrey,
  kGold,
  kStone,
  kStoneDark,
  kGrass,
  kSea,
  kSun,
  kPortraitLast = kSun,
};

// The colour of an entry of the picture range (kPortraitFirst to
// kPortraitLast).
Rgb demoPictureRgb(std::uint8_t entry);

PaletteBytes kitDemoPalette();

// Writes fixed.pal anew as kitDemoPalette and sets game.fixedPalette.
void writeDemoPalette(MinimalGameFolder& game);

}  // namespace kit
