#pragma once
// The sprite sets and images the status screen and the ring menu draw
// with, in the kit's game, beside the party bar's (kit_hud_sprites.h):
//
//   bigports  46 big portraits 40 × 48 at (−20, −24); image 0 is the
//             portraits' frame, only its outer two pixels drawn
//   piepower  57 power gauges 8 × 8 at (−20, −4), left inside the disc
//   p_pack    images 2 to 5 beyond its two symbols: 16 × 16 at (−8, −8)
//   c_items   beyond its two symbols and the notice frame (image 4):
//             2 money and 9 fire 16 × 16 at (−8, −8), 3 the ring's sector
//             disc 40 × 40 at (−20, −20), 7 the equipped mark 6 × 6 at
//             (−3, −3), 10 and 11 the world-map tile 24 × 24 at (−12, −12);
//             5, 6 and 8 are blanks
//   smalfont  images 1 to 4 (codes no text draws), marks 3 × 3 at (0, 0):
//             the count glyph of the tiles and the ring's level marks
//
// Every image is one colour, kitStatusColour(set, image); those of
// bigports, piepower and smalfont have a transparent top left pixel, the
// c_items and p_pack images made here all four corners transparent, so
// that the HUD's pixel hit tests miss there (the notice frame, image 4,
// has its top left one).

#include <string>
#include <vector>

#include "tests/kit/game_folder.h"
#include "tests/kit/kit_sprites.h"

namespace kit {

// The width of the big portraits' frame (bigports image 0), in pixels.
inline constexpr int kKitPortraitFrameWidth = 2;

// The colour of image i of "bigports", "piepower", "p_pack", "c_items" or
// "smalfont"; −1 for an image the kit has not made here.
int kitStatusColour(const std::string& set, int image);

KitSpriteSet kitStatusSet(const std::string& name);  // bigports, piepower

// The picture of image i of the sheet (p_pack, c_items) made here, or a
// 1 × 1 blank.
SprPicture kitStatusSheetImage(const std::string& sheet, int image);
// The pictures of the sheet from index first to its last made here.
std::vector<SprPicture> kitStatusSheetTail(const std::string& sheet, int first);
// The small font's images 1 to 4.
SprPicture kitSmallFontMark(int image);

// Writes bigports and piepower into the game folder and lists them.
void addKitStatusSets(MinimalGameFolder& game);

}  // namespace kit
