#pragma once
// The sprite sets the HUD's party bar draws with, in the kit's game:
//
//   c_ports   8 portraits 20 × 28 at offset (−10, −14)
//   c_gports  7 grey portraits, alike
//   c_panel   29 images; 17 the gauge background 22 × 4 at (−11, −1), 18
//             to 28 the gauge bars 20 × 2 at (−10, 0); the others 2 × 2
//   c_spells  4 spell icons 8 × 8 at (−4, −4)
//   eight orb sets, fireorb … lightorb (the party bar's order): 3 images
//             12 × 12 at (−6, −6) and one timeline 0, 1, 2 and back, of
//             step length 2 for the sets of even place and 5 for the others
//
// and, beside the symbols of their sheets (kit_symbols.h), image 4 of
// c_items, the notice frame 40 × 40 at (−20, −20), and image 7 of p_main,
// the marker 12 × 8 at (0, 0).
//
// Every image is one colour with one transparent pixel, its top left; the
// colour of image i of the set at place s of kitHudSetNames is
// kitHudColour(s, i), of the c_items and p_main images kitHudExtraColour.

#include <string>
#include <vector>

#include "tests/kit/game_folder.h"
#include "tests/kit/kit_sprites.h"

namespace kit {

// "c_ports", "c_gports", "c_panel", "c_spells", then the orb sets.
const std::vector<std::string>& kitHudSetNames();
// The orb sets in the order of the orb item types 0 to 7.
const std::vector<std::string>& kitOrbSetNames();

int kitHudColour(int set, int image);
inline constexpr int kKitNoticeFrameColour = 250;
inline constexpr int kKitMarkerColour = 251;

KitSpriteSet kitHudSet(const std::string& name);
// A picture of one colour whose top left pixel is transparent.
SprPicture kitHudPicture(int colour, int width, int height, int offsetX, int offsetY);
// The images the symbol sheet carries beyond its symbols, from index
// first on: those of kitStatusSheetImage up to the HUD's image, then that;
// none for other sheets.
std::vector<SprPicture> kitHudSheetExtras(const std::string& sheet, int first);

// Writes the HUD's sets into the game folder and lists them.
void addKitHudSets(MinimalGameFolder& game);
// Writes fireorb.spr anew without a timeline (a faulty data folder).
void writeKitFireOrbWithoutTimeline(const std::string& folder);

}  // namespace kit
