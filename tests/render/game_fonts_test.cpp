// Text in every game font of the kit's game folder, drawn through the asset
// cache, saved as a screenshot and compared pixel for pixel with where the
// kit's glyph pictures must land.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "common/files.h"
#include "engine/render/asset_cache.h"
#include "engine/render/text_colour.h"
#include "engine/core/text_encoding.h"
#include "tests/kit/bmp_file.h"
#include "tests/kit/game_folder.h"
#include "tests/kit/kit_sprites.h"
#include "tests/kit/temp_folder.h"

namespace halvex {
namespace {

// The font table: glyph mapping, spacing and space width by name.
struct FontRule {
  std::string name;
  // 0 uses the byte itself as the glyph index, 1 uses the byte's position in
  // kit::kLetterFontOrder, and any other value uses the digit-and-plus layout chosen by variant.
  int mapping;
  int spacing;
  // Width used for a space, and for any byte without a glyph; zero or less falls back to 6.
  int spaceWidth;
  std::string text;  // UTF-8, drawn after conversion to Latin-1
  int variant;
  int colour;  // text colour id of the palette
};

// One entry per font in the game folder; the test asserts that the folder's font count equals this
// table's size.
const FontRule kRules[] = {
    {"font", 0, 1, 8, "Grüße, Held! Äpfel & Öl: 42.", 0, 2},
    {"systfont", 0, 1, 5, "Schlüssel {7} ~ß", 0, 0},
    {"smalfont", 0, 1, 4, "Zaubertrank x3", 0, 6},
    {"mapfont", 0, 1, 6, "Nordtor - Bibliothek", 0, 0},
    {"medfont", 2, 2, 6, "+1234567890 x+0", 2, 0},
    {"sysfont2", 1, 2, 6, "Halvex? Ja! (2) ö-", 0, 1},
};

// The glyph picture of a byte as the kit laid the fonts out, or null.
const kit::SprPicture* glyphOf(const kit::KitSpriteSet& set, int mapping, unsigned char c, int variant) {
  int g = -1;
  if (mapping == 0) {
    g = c;
  } else if (mapping == 1) {
    // Checks for byte 0 first, because strchr would otherwise match the string's terminator.
    const char* at = c == 0 ? nullptr : std::strchr(kit::kLetterFontOrder, c);
    g = at == nullptr ? -1 : static_cast<int>(at - kit::kLetterFontOrder);
  } else {
    const int v = std::clamp(variant, 0, 5);
    // Each variant holds eleven slots: ten digits, then '+'. For example, variant 2 maps '5' to 11
    // + 22 + 5 = 38 and '+' to 21 + 22 = 43, the slot after '9'.
    g = c >= '0' && c <= '9' ? 11 + 11 * v + (c - '0') : c == '+' ? 21 + 11 * v : -1;
  }
  if (g < 0 || g >= static_cast<int>(set.images.size())) return nullptr;
  const kit::SprPicture& p = set.images[static_cast<std::size_t>(g)];
  // A picture of at most 1 × 1 counts as no glyph.
  return p.width <= 1 && p.height <= 1 ? nullptr : &p;
}

// Draws the text into the expected picture and returns its advance.
int expectText(std::vector<std::uint32_t>& expected, int width, const FontRule& rule, const Palette& palette, int x,
               int y, const std::string& text) {
  const kit::KitSpriteSet set = kit::kitFontSet(rule.name);
  int top = 0;
  bool any = false;
  // Finds the smallest offsetY over bytes 33 to 255 at variant 0, so the tallest glyph's top lands
  // on y.
  for (int c = 33; c <= 255; ++c) {
    if (const kit::SprPicture* p = glyphOf(set, rule.mapping, static_cast<unsigned char>(c), 0)) {
      top = any ? std::min(top, p->offsetY) : p->offsetY;
      any = true;
    }
  }
  const int baseLine = y - top;
  int pen = x;
  for (const char ch : text) {
    const unsigned char c = static_cast<unsigned char>(ch);
    // Control bytes are neither drawn nor advanced over.
    if (c < 32) continue;
    const kit::SprPicture* drawn = glyphOf(set, rule.mapping, c, rule.variant);
    if (drawn != nullptr && c != ' ') {
      for (int gy = 0; gy < drawn->height; ++gy) {
        for (int gx = 0; gx < drawn->width; ++gx) {
          const int index = drawn->at(gx, gy);
          // A negative index is transparent, except in sets of kind 2, where it is still written
          // through its uint8_t cast (255).
          if (index < 0 && set.kind != 2) continue;
          const std::size_t at = static_cast<std::size_t>(baseLine + drawn->offsetY + gy) * width + pen + drawn->offsetX + gx;
          expected[at] = palette.colour(static_cast<std::uint8_t>(index));
        }
      }
    }
    // The advance always comes from the variant 0 glyph, so it does not depend on the variant;
    // this lets it equal textWidth, which takes no variant.
    const kit::SprPicture* measured = glyphOf(set, rule.mapping, c, 0);
    if (measured == nullptr || (c == ' ' && rule.spaceWidth > 0)) {
      pen += rule.spaceWidth > 0 ? rule.spaceWidth : 6;
    } else {
      // For example, spacing 1 with offsetX 0 and width 7 moves the pen by 8; std::max stops a
      // negative sum from moving the pen back.
      pen += std::max(0, rule.spacing + measured->offsetX + measured->width);
    }
  }
  return pen - x;
}

TEST(GameFonts, TextInEveryFontLandsWhereItsGlyphsSay) {
  kit::TempFolder folder;
  const kit::MinimalGameFolder game = kit::writeMinimalGameFolder(folder.path());
  ASSERT_EQ(game.fontNames.size(), std::size(kRules));
  const DataRoot root(folder.path());
  AssetCache cache(root);

  Surface frame(640, 480);
  std::vector<std::uint32_t> expected(640 * 480, 0);
  int line = 0;
  for (const FontRule& rule : kRules) {
    const Font* font = cache.font(rule.name);
    const Palette& palette = *cache.tintedPalette(rule.colour);
    const std::string text = krv::utf8ToLatin1(rule.text);
    const int x = 12;
    // Each font gets its own 40-pixel band, so the expected glyphs of one font never overlap
    // another's.
    const int y = 10 + 40 * line++;
    const int advance = font->drawText(frame, palette, x, y, text, rule.variant);
    EXPECT_EQ(advance, expectText(expected, 640, rule, palette, x, y, text)) << rule.name;
    EXPECT_EQ(advance, font->textWidth(text)) << rule.name;
    // Counts lit pixels around the band, so a font that drew nothing cannot pass just because its
    // expectation was also empty.
    const auto drawn = std::count_if(frame.pixels() + (y - 2) * 640, frame.pixels() + (y + 30) * 640,
                                     [](std::uint32_t p) { return p != 0; });
    EXPECT_GT(drawn, 40) << rule.name;
  }

  const std::string shot = folder.file("schrift.bmp");
  // Compares the screenshot read back from the BMP file, not the surface, so saving and reading
  // are checked as well.
  frame.saveBmp(shot);
  const kit::BmpPicture back = kit::readBmp(readFile(shot));
  ASSERT_EQ(back.width, 640);
  ASSERT_EQ(back.height, 480);
  int wrong = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      // Every mismatch is counted, but only the first five are reported.
      if (back.at(x, y) != expected[static_cast<std::size_t>(y) * 640 + x] && ++wrong <= 5) {
        ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << back.at(x, y) << " instead of "
                      << expected[static_cast<std::size_t>(y) * 640 + x];
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace halvex
