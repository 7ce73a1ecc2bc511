#pragma once
// The item symbol sheets of the kit's game, each keeping its pictures so
// that a test can work out where every symbol pixel lands. Symbols are
// centred on their drawing point (offsets −width / 2, −height / 2); the
// corners (0, 0) and (width − 1, height − 1) are transparent.
//
//   halvex/sprites/p_main.spr   kind 1, 3 symbols  (the fire orb uses 1)
//   halvex/sprites/p_pack.spr   kind 0, 2 symbols
//   halvex/sprites/c_items.spr  kind 0, 2 symbols
//   halvex/sprites/p_misc.spr   kind 1, 2 symbols  (the bow uses 0)
// c_items, p_main and p_pack carry the HUD's images after their symbols
// (kit_hud_sprites.h, kit_status_sprites.h). The demo game writes p_pack,
// c_items and p_misc anew with pictures of its items (demo_symbols.h).

#include <string>
#include <vector>

#include "tests/kit/game_folder.h"
#include "tests/kit/kit_sprites.h"

namespace kit {

// "p_main", "p_pack", "c_items", "p_misc".
const std::vector<std::string>& kitSymbolSheetNames();

// Symbol k of sheet s (its place in kitSymbolSheetNames) is
// (14 + 2 (k mod 3)) × (12 + 2 ((s + k) mod 2)); pixel (x, y) has index
// 100 + 16 s + 4 k + (x + y) mod 4.
KitSpriteSet kitSymbolSheet(const std::string& name);
// The colour index of symbol k of that sheet at (dx, dy) from the point
// it is drawn centred on; −1 where it is transparent.
int kitSymbolPixel(const std::string& sheet, int k, int dx, int dy);

// Writes the four sheets into the game's sprites folder and lists them.
void addSymbolSheets(MinimalGameFolder& game);

}  // namespace kit
