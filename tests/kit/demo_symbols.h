#pragma once
// The demo game's item symbols: a picture of every item a player of the
// demo finds or buys, in its floor model's colour and shape
// (demo_item_models.h), and of the orbs, drawn in entries of the demo
// palette (symbol_art.h) over the kit's patterned patches (kit_symbols.h),
// beside the ring menu's own (demo_ring_symbols.h). The sheets keep the
// kit's HUD images at their places, all but the money tile:
//
//   p_main   1  the fire orb, a red ball glowing yellow inside, which the
//               ring menu's INV_ORBS shows too
//            6  the ice orb, a light blue ball
//   p_pack   0  the healing potion, a tall red bottle, which the ring
//               menu's POTIONS shows too
//            2  the salve, a green cube-shaped jar
//            6  the sabre and the sword, a long grey blade
//   c_items  0  the arrows' counter: a dark wooden plate with an arrow
//               along its foot
//            1  the hall key, ochre
//            2  the money tile: an oval coin, its dark bronze face in a gold
//               rim
//            5  the store key, iron grey
//            6  the gold, a stack of ochre coins
//            8  the leather shield, a brown square with an iron boss
//   p_misc   1  the knives, two thin grey blades crossed
//
// The items name theirs by the icon codes kKit…Icon (kit_items.h,
// kit_arena.h, kit_orbs.h).
//
// A symbol is 24 pixels square, centred on its drawing point, with its
// middle pixel drawn, and outlined in a dark shade of its colour (near
// black round the orbs) so that it stands on the ring's discs, the
// notice's frame and the greyed status screen alike. The two counters of
// the status screen are ovals 32 × 20, centred too, wide enough for the
// count it writes over their middle, so that the small font's light ink
// stands on their dark faces.

#include <cstdint>
#include <string>

#include "tests/kit/game_folder.h"
#include "tests/kit/kit_sprites.h"

namespace kit {

// The sheet as the demo writes it: the kit's (kit_symbols.h) with the
// pictures above and the ring menu's in place.
KitSpriteSet demoSymbolSheet(const std::string& name);
// The colour index of the symbol an icon code of the item table names, at
// (dx, dy) from its drawing point; −1 where it is transparent.
int demoIconPixel(std::int32_t icon, int dx, int dy);

// Writes p_main, p_pack, c_items and p_misc anew over the kit's
// (addSymbolSheets has listed them).
void addDemoSymbols(MinimalGameFolder& game);

}  // namespace kit
