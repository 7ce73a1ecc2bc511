#pragma once
// The demo game's "font": the kit's (kit_sprites.h) with each letter's
// blank columns on its left drawn into its picture (offset 0), so that the
// end credits, which move their pen by a picture's width, keep the gaps
// between letters the conversation box keeps; with a blank of
// kDemoBlankWidth, about a letter wide, by which the credits set their
// words a letter apart; and with its yes and no marks
// made buttons a player can read, a plate in the mark's ink with the mark
// on it in the font's white (palette entry 15):
//
//   image 4, the yes   a tick on kFontYesInk     (confirm, yes, buy)
//   image 3, the no    a cross on kFontNoInk     (cancel, no, and the mark
//                                                 of a companion left behind)
//
// Each plate is kDemoMarkWidth × kDemoMarkHeight, its corners cut, anchored
// at its middle pixel; the two rows at its top and bottom are the plate's
// alone.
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

#include <array>
#include <string_view>

#include "tests/kit/game_folder.h"
#include "tests/kit/kit_sprites.h"

namespace kit {

inline constexpr int kDemoBlankWidth = 5;
inline constexpr int kDemoMarkWidth = 17;
inline constexpr int kDemoMarkHeight = 15;
inline constexpr int kDemoMarkWhite = 15;
// A plate's pixel clear of its mark lies this far above its anchor.
inline constexpr int kDemoPlateAbove = kDemoMarkHeight / 2 - 1;
inline constexpr int kDemoSmallFontDrop = 3;

// A mark's rows, top first: '#' white, '.' the plate.
using DemoMarkRows = std::array<std::string_view, kDemoMarkHeight>;
const DemoMarkRows& demoTickRows();
const DemoMarkRows& demoCrossRows();
// The plate of the mark in the ink.
SprPicture demoMarkPlate(const DemoMarkRows& mark, int ink);

KitSpriteSet demoFontSet();
KitSpriteSet demoMapFontSet();
KitSpriteSet demoSmallFontSet();

// Writes sprites/font.spr, mapfont.spr and smalfont.spr anew as
// demoFontSet, demoMapFontSet and demoSmallFontSet (already listed).
void addDemoFont(MinimalGameFolder& game);

}  // namespace kit
