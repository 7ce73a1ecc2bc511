#include "engine/render/font.h"

#include <gtest/gtest.h>

#include "engine/render/text_colour.h"
#include "tests/kit/glyph_table.h"
#include "tests/kit/kit_sprites.h"
#include "tests/kit/spr_file.h"

namespace halvex {
namespace {

SpriteSet setOf(const std::string& name, std::uint32_t kind, const std::vector<kit::SprPicture>& pictures) {
  return SpriteSet(name, kit::writeSpr(kit::sprFileOf(kind, pictures)));
}

SpriteSet kitSet(const std::string& fileName, const std::string& kitName) {
  return SpriteSet(fileName, kit::kitFontSet(kitName).bytes());
}

// 256 images by code: 'A' 4 × 5 at offsets (0, −5), 'B' 3 × 7 at (1, −6)
// (one below the base line), 'j' 2 × 4 at (−1, −2) (two below), the blank
// its own 2 × 2 glyph, every other image a 1 × 1 blank.
std::vector<kit::SprPicture> handFont() {
  std::vector<kit::SprPicture> images(256, kit::SprPicture{1, 1, 0, 0, {1}});
  images['A'] = kit::SprPicture{4, 5, 0, -5, std::vector<int>(20, 2)};
  images['B'] = kit::SprPicture{3, 7, 1, -6, std::vector<int>(21, 3)};
  images['j'] = kit::SprPicture{2, 4, -1, -2, std::vector<int>(8, 4)};
  images[' '] = kit::SprPicture{2, 2, 0, -2, std::vector<int>(4, 5)};
  return images;
}

TEST(Font, SettingsByName) {
  struct Case {
    const char* setName;
    const char* kitName;
    GlyphMapping mapping;
    int spacing;
    int spaceWidth;
  };
  const Case cases[] = {
      {"C:\\Spiele\\Halvex\\SysFont2.SPR", "sysfont2", GlyphMapping::Letters, 2, 6},
      {"sprites/medfont.spr", "medfont", GlyphMapping::Digits, 2, 6},
      {"smalfont", "smalfont", GlyphMapping::Code, 1, 4},
      {"MAPFONT", "mapfont", GlyphMapping::Code, 1, 6},
      {"systfont.x.spr", "systfont", GlyphMapping::Code, 1, 8},  // "systfont.x" is no known name
      {"systfont", "systfont", GlyphMapping::Code, 1, 5},
      {"font", "font", GlyphMapping::Code, 1, 8},
  };
  for (const Case& c : cases) {
    const Font font = makeFont(kitSet(c.setName, c.kitName));
    EXPECT_EQ(font.mapping(), c.mapping) << c.setName;
    EXPECT_EQ(font.spacing(), c.spacing) << c.setName;
    EXPECT_EQ(font.spaceWidth(), c.spaceWidth) << c.setName;
    EXPECT_EQ(font.sprites().name(), c.setName);
  }

  const std::pair<const char*, const char*> names[] = {
      {"a/b\\SysFont2.SPR", "sysfont2"}, {"font", "font"}, {"x.tar.gz", "x.tar"},
      {"dir.d/name", "name"},            {"", ""},         {"C:\\FONT.", "font"},
  };
  for (const auto& [path, base] : names) EXPECT_EQ(baseNameLower(path), base) << path;
}

TEST(Font, LetterMapping) {
  const Font font = makeFont(kitSet("sysfont2", "sysfont2"));
  struct Case {
    unsigned char c;
    int glyph;
  };
  const Case cases[] = {{'A', 0}, {'Z', 25}, {'a', 26}, {'0', 52}, {'9', 61}, {'?', 62}, {'-', 71},
                        {0xE4, -1}, {' ', -1}, {0, -1}, {'*', -1}};
  for (const Case& c : cases) EXPECT_EQ(font.glyphIndex(c.c), c.glyph) << int(c.c);
  // A byte outside the letters measures as a blank.
  EXPECT_EQ(font.advance(0xE4), 6);
  const kit::SprPicture question = kit::kitFontSet("sysfont2").images[62];
  EXPECT_EQ(font.advance('?'), 2 + question.offsetX + question.width);
}

TEST(Font, DigitMapping) {
  const Font font = makeFont(kitSet("medfont", "medfont"));
  EXPECT_EQ(font.glyphIndex('0'), 11);
  EXPECT_EQ(font.glyphIndex('9'), 20);
  EXPECT_EQ(font.glyphIndex('+'), 21);
  EXPECT_EQ(font.glyphIndex('7', 3), 51);
  EXPECT_EQ(font.glyphIndex('+', 3), 54);
  EXPECT_EQ(font.glyphIndex('7', 9), font.glyphIndex('7', 5));
  EXPECT_EQ(font.glyphIndex('7', -2), font.glyphIndex('7', 0));
  EXPECT_EQ(font.glyphIndex('A', 2), -1);
  EXPECT_EQ(font.glyphIndex('-'), -1);
  const kit::SprPicture seven = kit::kitFontSet("medfont").images[18];
  EXPECT_EQ(font.advance('7'), 2 + seven.offsetX + seven.width);
}

TEST(Font, MetricsAndAdvances) {
  const Font font(setOf("hand", 2, handFont()), GlyphMapping::Code, 1, 0);
  EXPECT_EQ(font.ascent(), 6);   // 'B' reaches 6 above the base line
  EXPECT_EQ(font.descent(), 2);  // 'j' reaches 2 below it
  EXPECT_EQ(font.lineHeight(), 8);
  EXPECT_EQ(font.advance('A'), 1 + 0 + 4);
  EXPECT_EQ(font.advance('B'), 1 + 1 + 3);
  EXPECT_EQ(font.advance('j'), 1 - 1 + 2);
  EXPECT_EQ(font.advance('x'), 6);  // no glyph, space width 0: 6
  // With space width 0 the blank's own glyph measures it.
  EXPECT_EQ(font.advance(' '), 1 + 0 + 2);
  EXPECT_EQ(font.textWidth("A\nB"), font.textWidth("AB"));
  EXPECT_EQ(font.textWidth("A\x01\x1F"), 5);

  const Font spaced(setOf("hand", 2, handFont()), GlyphMapping::Code, 1, 7);
  EXPECT_EQ(spaced.advance(' '), 7);
  EXPECT_EQ(spaced.advance('x'), 7);

  // An advance that would be negative is 0.
  std::vector<kit::SprPicture> images = handFont();
  images['A'].offsetX = -9;
  EXPECT_EQ(Font(setOf("neg", 2, images), GlyphMapping::Code, 1, 4).advance('A'), 0);

  // All glyphs below the base line: descent from the lowest, no ascent above.
  std::vector<kit::SprPicture> low(256, kit::SprPicture{1, 1, 0, 0, {1}});
  low['q'] = kit::SprPicture{2, 2, 0, 3, {1, 1, 1, 1}};
  const Font lowFont(setOf("low", 2, low), GlyphMapping::Code, 1, 4);
  EXPECT_EQ(lowFont.ascent(), -3);
  EXPECT_EQ(lowFont.descent(), 5);

  // A font without any glyph.
  const Font empty(setOf("leer", 2, {}), GlyphMapping::Code, 1, 4);
  EXPECT_EQ(empty.ascent(), 0);
  EXPECT_EQ(empty.descent(), 0);
  EXPECT_EQ(empty.textWidth("abc"), 12);
}

TEST(Font, DrawTextPlacesGlyphsOnTheBaseLine) {
  const Font font(setOf("hand", 2, handFont()), GlyphMapping::Code, 1, 3);
  Palette palette;
  for (int i = 0; i < 256; ++i) palette.rgb[3 * i + 2] = static_cast<std::uint8_t>(i);
  Surface s(30, 12);
  // 'A' at pen 2; control bytes skipped; blank advances 3; 'B' at pen 10.
  EXPECT_EQ(font.drawText(s, palette, 2, 1, "A\x05 B"), 5 + 3 + 5);
  std::vector<std::string> rows;
  for (int y = 0; y < 12; ++y) {
    std::string line;
    for (int x = 0; x < 18; ++x) line += s.pixel(x, y) == 0 ? '.' : static_cast<char>('0' + s.pixel(x, y));
    rows.push_back(line);
  }
  // The base line is row 1 + ascent 6 = 7.
  EXPECT_EQ(rows, (std::vector<std::string>{"..................", "...........333....", "..2222.....333....",
                                            "..2222.....333....", "..2222.....333....", "..2222.....333....",
                                            "..2222.....333....", "...........333....", "..................",
                                            "..................", "..................", ".................."}));

  Surface glyph(6, 6);
  font.drawGlyph(glyph, palette, 'j', 2, 3);  // at (1, 1): offsets (−1, −2)
  font.drawGlyph(glyph, palette, 400, 0, 0);
  EXPECT_EQ(glyph.pixel(1, 1), 4u);
  EXPECT_EQ(glyph.pixel(2, 4), 4u);
  EXPECT_EQ(glyph.pixel(0, 0), 0u);
}

// The kit's system font spells its text as the glyph table draws the
// letters: a word drawn through the engine's font shows, letter by letter,
// the table's rows on the base line, ink where the table has '#'.
TEST(Font, TheKitSystemFontDrawsTheGlyphTablesLetters) {
  const Font font = makeFont(kitSet("systfont", "systfont"));
  Palette palette;
  for (int i = 0; i < 256; ++i) palette.rgb[3 * i] = static_cast<std::uint8_t>(i);
  // "Grüße, Öl & Äxte: Übung 42?" in Latin-1.
  const std::string text = "Gr\xFC\xDF" "e, \xD6l & \xC4xte: \xDC" "bung 42?";
  constexpr int kLeft = 3;
  constexpr int kTop = 2;
  Surface drawn(200, 16);
  font.drawText(drawn, palette, kLeft, kTop, text);

  // The same line laid out from the table: each letter's inked columns
  // follow the pen, its blank columns to their left count in its advance.
  std::vector<std::string> expected(16, std::string(200, '.'));
  const int base = kTop + font.ascent();
  int pen = kLeft;
  for (const char c : text) {
    const kit::GlyphRows* glyph = kit::kitGlyphRows(static_cast<unsigned char>(c));
    if (glyph == nullptr) {
      pen += font.spaceWidth();
      continue;
    }
    int left = 5;
    int right = 0;
    for (const std::string& row : glyph->rows) {
      if (row.find('#') == std::string::npos) continue;
      left = std::min(left, static_cast<int>(row.find('#')));
      right = std::max(right, static_cast<int>(row.rfind('#')));
    }
    for (std::size_t r = 0; r < glyph->rows.size(); ++r) {
      for (int x = left; x <= right; ++x) {
        if (glyph->rows[r][static_cast<std::size_t>(x)] == '#') {
          expected[static_cast<std::size_t>(base - glyph->above) + r][static_cast<std::size_t>(pen + x)] = '#';
        }
      }
    }
    pen += font.spacing() + right + 1;
  }
  std::vector<std::string> rows;
  for (int y = 0; y < 16; ++y) {
    std::string line;
    for (int x = 0; x < 200; ++x) line += drawn.pixel(x, y) == 0 ? '.' : '#';
    rows.push_back(line);
  }
  EXPECT_EQ(rows, expected);
  // Ink, not noise: every drawn pixel has the font's one colour.
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 200; ++x) {
      if (drawn.pixel(x, y) != 0) {
        ASSERT_EQ(drawn.pixel(x, y), palette.colour(kit::kSystemFontInk)) << x << " " << y;
      }
    }
  }
}

TEST(TextColour, NamesAndTintedPalettes) {
  int id = -1;
  EXPECT_TRUE(textColourByName("PURPLE2", id));
  EXPECT_EQ(id, 7);
  for (const char* name : {"red", "GREY ", "", "BLUE"}) {
    id = 99;
    EXPECT_FALSE(textColourByName(name, id)) << name;
    EXPECT_EQ(id, 99);
  }

  Palette base;
  for (int i = 0; i < 768; ++i) base.rgb[i] = static_cast<std::uint8_t>(i * 7 + i / 3);
  const auto entry = [](const Palette& p, int i) {
    return std::vector<std::uint8_t>(p.rgb.begin() + 3 * i, p.rgb.begin() + 3 * i + 3);
  };
  const Palette red = makeTintedPalette(base, 1);
  EXPECT_EQ(entry(red, 2), entry(base, 16));
  EXPECT_EQ(entry(red, 3), entry(base, 17));  // 12/13 taken to the nearest integer
  EXPECT_EQ(entry(red, 15), entry(base, 28));
  for (const int i : {0, 1, 16, 100, 255}) EXPECT_EQ(entry(red, i), entry(base, i)) << i;

  const Palette blue2 = makeTintedPalette(base, 5);  // 87..96: entry 8 takes 87 + round(6·9/13) = 91
  EXPECT_EQ(entry(blue2, 8), entry(base, 91));
  EXPECT_EQ(entry(blue2, 15), entry(base, 96));

  for (const int unknown : {0, 8, -1, 42}) EXPECT_EQ(makeTintedPalette(base, unknown).rgb, base.rgb) << unknown;
}

}  // namespace
}  // namespace halvex
