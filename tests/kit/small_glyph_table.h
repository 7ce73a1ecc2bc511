#pragma once
// The letters of the demo's small font: a pixel font whose capitals and
// digits are 5 rows high above the base line and 3 to 5 columns wide,
// made for lines 7 pixels apart with a blank row between them. The umlaut
// capitals Ä Ö Ü carry their dots in the row right above the letter (6
// rows); only the comma and the semicolon reach a row below the base line.
// It has the printable ASCII codes 33 to 126 and the Latin-1 letters
// Ä Ö Ü ß ä ö ü (0xC4, 0xD6, 0xDC, 0xDF, 0xE4, 0xF6, 0xFC); a small letter
// is drawn as its capital.

#include "tests/kit/glyph_table.h"

namespace kit {

// The small glyph of a Latin-1 code (for a small letter its capital's,
// whose code the glyph keeps), or null for a code without one (the blank
// among them).
const GlyphRows* smallGlyphRows(unsigned char code);

}  // namespace kit
