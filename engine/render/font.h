#pragma once
// Bitmap fonts: a sprite set whose images are the glyphs, a mapping from
// character codes (Latin-1 bytes) to images, the spacing and the vertical
// metrics. Fonts normally come from the asset cache, built once.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/formats/palette.h"
#include "engine/render/sprite_set.h"
#include "engine/render/surface.h"

namespace halvex {

// The blank: the gap between words, and the first character a font draws.
inline constexpr char kBlank = ' ';

// How a character code finds its glyph image.
enum class GlyphMapping : std::int32_t {
  Code = 0,     // the code itself
  Letters = 1,  // the position in "A…Za…z0…9?!&(),.:;-"
  Digits = 2,   // '0'..'9' and '+' in blocks of 11 images per colour variant
};

class Font {
 public:
  // Takes the set over (a copy shares its bytes and decoded images) and
  // computes ascent and descent from the glyphs of the codes 33 to 255.
  Font(SpriteSet set, GlyphMapping mapping, int spacing, int spaceWidth);

  const SpriteSet& sprites() const { return sprites_; }
  GlyphMapping mapping() const { return mapping_; }
  int spacing() const { return spacing_; }
  int spaceWidth() const { return spaceWidth_; }
  // Minus the smallest glyph y offset: the glyph row lies this far below the
  // top edge of the text.
  int ascent() const { return ascent_; }
  // The largest glyph bottom (y offset + height), 0 when below 1.
  int descent() const { return descent_; }
  // One line of text is ascent + descent high.
  int lineHeight() const { return ascent_ + descent_; }

  // The glyph image of c, or −1 for none (also for an image that is missing
  // or blank). The variant only matters for the digit mapping (clamped 0..5).
  int glyphIndex(unsigned char c, int variant = 0) const;

  // Horizontal advance of one character, measured with variant 0.
  int advance(unsigned char c) const;

  // Sum of the advances of the bytes of 32 and above; the others measure 0.
  int textWidth(std::string_view text) const;

  // Draws Latin-1 text with its top edge at y and returns the total advance.
  // Bytes below 32 are skipped; a blank only advances.
  int drawText(Surface& surface, const Palette& palette, int x, int y, std::string_view text, int variant = 0) const;
  // The same, centred across the frame: (kFrameWidth − its width) / 2 from
  // the left edge.
  int drawCentred(Surface& surface, const Palette& palette, int y, std::string_view text) const;

  // Glyph image g at (x, y) plus its offsets; nothing for an index outside.
  void drawGlyph(Surface& surface, const Palette& palette, int glyph, int x, int y) const;

 private:
  int mappedIndex(unsigned char c, int variant) const;

  SpriteSet sprites_;
  GlyphMapping mapping_;
  int spacing_;
  int spaceWidth_;
  int ascent_ = 0;
  int descent_ = 0;
};

// The font of a set with the mapping and spacing its name calls for
// (baseNameLower of the set's name): "sysfont2", "medfont", "smalfont",
// "mapfont", "systfont", and the rest alike (the conversation font "font").
Font makeFont(SpriteSet set);

// The path without folders ('\' or '/') and without its last extension, in
// lower case.
std::string baseNameLower(std::string_view path);

}  // namespace halvex
