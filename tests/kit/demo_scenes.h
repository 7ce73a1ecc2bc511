#pragma once
// The demo game's pictures of places, painted by the kit (kit_painter.h):
//
//   the title picture levels/menu.raw, 640 × 480: a castle on a green
//     hill by the sea at dusk, a ship under sail, mountains and the sun
//     low over the water; the ground in front (where the title menu's
//     buttons stand) dark
//   the intro film's frames (smacker_films.h), 160 × 120: the same coast,
//     the ship sailing from left to right
//
// Both use kitDemoScenePalette: the demo palette (demo_palette.h) with a
// dusk sky (entries 128 to 159, deep blue at the top to orange at the
// horizon), the sea (160 to 175, light to dark) and the hills and
// mountains (176 to 183).

#include <cstdint>
#include <vector>

#include "tests/kit/game_folder.h"
#include "tests/kit/kit_painter.h"

namespace kit {

inline constexpr int kDemoTitleWidth = 640;
inline constexpr int kDemoTitleHeight = 480;

PaletteBytes kitDemoScenePalette();

// The coast w × h with the ship's bow at x = shipX (in pixels of the
// picture).
Canvas demoCoast(int width, int height, double shipX);

// The title picture's palette index at (x, y).
std::uint8_t demoTitleIndex(int x, int y);
// Its colour as 0x00RRGGBB.
std::uint32_t demoTitleColour(int x, int y);

// Writes levels/menu.raw anew with the title picture (already listed).
void addDemoTitlePicture(MinimalGameFolder& game);

}  // namespace kit
