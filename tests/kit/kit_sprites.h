#pragma once
// The sprite sets of the kit's game folder: the six game fonts with their
// glyphs laid out as the engine's font mappings expect them, and the mouse
// cursor with an animation timeline. Each set keeps its pictures so that a
// test can work out from them where every pixel must land.

#include <cstdint>
#include <string>
#include <vector>

#include "tests/kit/game_folder.h"
#include "tests/kit/glyph_table.h"
#include "tests/kit/spr_file.h"

namespace kit {

struct KitSpriteSet {
  std::string name;  // the file is sprites/<name>.spr
  std::uint32_t kind = 0;
  std::vector<SprPicture> images;
  std::vector<SprTimelineEntry> timelines;

  SprFile file() const;
  std::vector<std::uint8_t> bytes() const { return writeSpr(file()); }
};

// The 72 letters of the letter-mapped font, glyph k for letter k.
inline constexpr char kLetterFontOrder[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789?!&(),.:;-";

// "font", "systfont", "smalfont", "mapfont", "medfont", "sysfont2".
const std::vector<std::string>& kitFontNames();

// The ink of each font (palette indices among the tinted entries 2 to 15).
inline constexpr int kFontInk = 15;
inline constexpr int kSystemFontInk = 15;
inline constexpr int kSmallFontInk = 14;
inline constexpr int kMapFontInk = 15;
inline constexpr int kMapFontPaper = 2;
inline constexpr int kLetterFontInk = 14;
inline constexpr int kDigitFontInk = 10;  // to 15, one per colour variant

// The font set of that name, its letters from the glyph table
// (glyph_table.h, kitLetterPicture):
// - "font" (kind 0), "systfont" (kind 0), "smalfont" (kind 1), "mapfont"
//   (kind 2): 256 images, image c the glyph of code c; codes 33 to 126 and
//   the Latin-1 letters Ä Ö Ü ß ä ö ü have glyphs, the other images are
//   1 × 1 blanks, except the blank (code 32) of "font": a word's space of
//   kFontBlankWidth, nothing inked, by whose width the end credits move
//   their pen; the small font's images 1 to 4 are the marks of
//   kit_status_sprites.h. The map font is opaque: paper behind its letters.
// - "sysfont2" (kind 1): the 72 glyphs of kLetterFontOrder.
// - "medfont" (kind 0): 11 images the digit mapping never uses, then six
//   colour variants of 11 glyphs each: the digits 0 to 9 and '+', variant v
//   in the ink kDigitFontInk + v.
KitSpriteSet kitFontSet(const std::string& name);
inline constexpr int kFontBlankWidth = 10;

// The marks of the conversation font "font" (images no text draws, one
// colour each, centred on their point): image 3 the no, a 9 × 9 square
// in kFontNoInk; 4 the yes, 9 × 9 in kFontYesInk; 8 the "more" arrow,
// 7 × 5 in kFontArrowInk.
inline constexpr int kFontNoGlyph = 3;
inline constexpr int kFontYesGlyph = 4;
inline constexpr int kFontArrowGlyph = 8;
inline constexpr int kFontNoInk = 60;
inline constexpr int kFontYesInk = 61;
inline constexpr int kFontArrowInk = 62;

// "font" with the bar '|' stretched so that the font's ascent + descent is
// lineHeight (at least the kit font's own, 11).
KitSpriteSet kitFontVariant(int lineHeight);

// A glyph as a picture: its inked columns (offsetX the blank columns left
// of them), offsetY minus its rows above the base line; ink pixels `ink`,
// the others `paper` (−1: transparent).
SprPicture glyphPicture(const GlyphRows& glyph, int ink, int paper);

// The glyph table's letter of a code as a picture (glyphPicture). Throws
// for a code without a glyph.
SprPicture kitLetterPicture(unsigned char code, int ink, int paper);

// "mouse" (kind 1): kKitMouseImages pointer images, the pictures of
// kit_pointers.h (the HUD's pointer shapes 14, 16 and 22 among them), and
// one timeline of step length 6 that shows 0, 1, (event −9), 2, 3 and
// jumps back to its start.
inline constexpr int kKitMouseImages = 23;
KitSpriteSet kitMouseSet();

// "shadow" (kind 2): one 256 × 128 sheet of eight 64 × 64 blob cells in two
// rows of four. Cell n holds a disc around (32, 32) of radius 12 + 2n whose
// value falls from 47 at its middle to 40 at its rim (47 − floor(8 × d / r)
// at distance d < r), 0 outside; each cell also has 48 at its (0, 0) and 39
// at its (1, 0), values the blob cut ignores.
KitSpriteSet kitShadowSet();

// Writes the set as halvex/sprites/<name>.spr into the game folder and
// lists it in game.files and game.spriteSetNames.
void addSpriteSet(MinimalGameFolder& game, const KitSpriteSet& set);

}  // namespace kit
