#pragma once
// The demo game's "font": the kit's (kit_sprites.h) with its yes and no
// marks made buttons a player can read, a plate in the mark's ink with the
// word on it in the font's white (palette entry 15):
//
//   image 4, the yes   "Ja" on kFontYesInk
//   image 3, the no    "Nein" on kFontNoInk
//
// The plate reaches kDemoPlateMargin pixels beyond the word on every side;
// the word's letters stand a pixel apart as the kit's glyphs are, and the
// plate's anchor (the mark's centre) lies in the gap between the two
// letters nearest the word's middle, so that the centre shows the ink.
//
// And its "mapfont": the kit's with a pixel of paper around every letter on
// all four sides, so that a label's letters never touch the map beneath;
// its "smalfont": the kit's marks (images 1 to 4) and the letters of the
// small glyph table (small_glyph_table.h) in the small font's ink, each
// hanging kDemoSmallFontDrop pixels below its base line: a status line's
// capitals stand centred on its y, words stacked 7 pixels apart keep a
// blank row between them, the status screen's lines and headings keep
// clear of the frames above them, and a tile's count stands level with
// its mark.

#include <string>

#include "tests/kit/game_folder.h"
#include "tests/kit/kit_sprites.h"

namespace kit {

inline constexpr int kDemoPlateMargin = 2;
inline constexpr int kDemoPlateLetters = 15;
inline constexpr int kDemoSmallFontDrop = 3;

// The plate of the word in the ink.
SprPicture demoButtonPlate(const std::string& word, int ink);

KitSpriteSet demoFontSet();
KitSpriteSet demoMapFontSet();
KitSpriteSet demoSmallFontSet();

// Writes sprites/font.spr, mapfont.spr and smalfont.spr anew as
// demoFontSet, demoMapFontSet and demoSmallFontSet (already listed).
void addDemoFont(MinimalGameFolder& game);

}  // namespace kit
