#pragma once
// The letters of the kit's fonts: a glyph table of at most 5 columns for
// the printable ASCII codes 33 to 126 and the Latin-1 letters Ä Ö Ü ß ä ö
// ü (0xC4, 0xD6, 0xDC, 0xDF, 0xE4, 0xF6, 0xFC). Capitals and digits are 7
// rows high, small letters 5 above the base line (those with a stroke
// below reach 2 rows under it), the umlauts' dots stand above the letter.

#include <array>
#include <string>
#include <vector>

namespace kit {

struct GlyphRows {
  unsigned char code = 0;
  int above = 0;                  // rows above the base line; the rest lie below it
  std::vector<std::string> rows;  // top first, '#' ink, '.' none, at most 5 wide
};

// The glyph of a Latin-1 code, or null for a code without one (the blank
// among them).
const GlyphRows* kitGlyphRows(unsigned char code);

// A glyph table's glyphs by code: null where the table has none.
std::array<const GlyphRows*, 256> glyphsByCode(const std::vector<GlyphRows>& glyphs);

}  // namespace kit
