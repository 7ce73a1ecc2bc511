#pragma once
// The pictures the demo gives the ring menu's fixed sectors, at the sheet
// images the ring draws for them: the eight categories of its first ring
// and the backpack ring's Inventar, Tränke and Schlüssel. Each says what
// its sector holds, none alike, in the style of the item symbols
// (demo_symbols.h: 24 pixels square, centred, its middle pixel drawn,
// outlined in near black so that it stands on the ring's discs):
//
//   p_main 17  SWORDS    an upright sword, a gold guard and pommel
//   p_main 2   RANGED    a bow drawn with an arrow on its string
//   p_main 1   INV_ORBS  the fire orb's own symbol (an item's, drawn with
//                        the items)
//   p_main 3   MAGICAL   a wand with a star at its tip and sparks
//   p_main 5   SHIELDS   a pointed shield, blue with a gold cross
//   p_main 7   SPECIALS  a gold ring with a red stone (the UI demo's
//                        marker too)
//   p_pack 1   FOOD      a loaf of bread, cut across its crust
//   p_main 4   BACKPACK  a sack tied with a cord
//   p_main 0   INVENT    an open book
//   p_pack 0   POTIONS   the healing potion's own symbol (an item's)
//   p_pack 5   KEYS      two keys on a ring
//
// The orbs and potions share their sectors' images with an item, as the
// ring draws a category with an item's picture; the other images are no
// item's.

#include <string>
#include <vector>

#include "tests/kit/kit_painter.h"

namespace kit {

struct SheetCanvas {
  std::string sheet;
  int image = 0;
  Canvas canvas;
};

// The sectors' own pictures (all but those the items bring).
std::vector<SheetCanvas> demoRingPictures();

}  // namespace kit
