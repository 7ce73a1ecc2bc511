/*
 * Rebuilds three of the kit's font sprite sets and writes them over sprites/font.spr, mapfont.spr
 * and smalfont.spr. Each set starts from kitFontSet and replaces images by index. The font shifts
 * its letters to start at the pen, gets a wider blank and gets the yes and no plates. The mapfont
 * frames each letter with paper. The smalfont redraws every image from the space upward from the
 * small glyph table. framed and fromPen copy a letter into a larger picture from filledPicture and
 * adjust its offsets, so the letter's pixels stay where they were drawn.
 */
#include "tests/kit/demo_font.h"

#include "tests/kit/glyph_table.h"
#include "tests/kit/small_glyph_table.h"
#include "tests/kit/temp_folder.h"

namespace kit {

namespace {

// The letter with one pixel of paper added on every side.
SprPicture framed(const SprPicture& letter) {
  // Example: a 5 × 7 letter at offset (1, −6) becomes a 7 × 9 picture at (0, −7).
  SprPicture p = filledPicture(letter.width + 2, letter.height + 2, letter.offsetX - 1, letter.offsetY - 1, kMapFontPaper);
  for (int y = 0; y < letter.height; ++y) {
    // Each pixel is copied to (x + 1, y + 1), leaving the paper border on all sides.
    for (int x = 0; x < letter.width; ++x) p.pixels[static_cast<std::size_t>((y + 1) * p.width + x + 1)] = letter.at(x, y);
  }
  return p;
}

// The letter with its blank columns on the left drawn into the picture,
// so that it starts at its pen: the end credits move their pen by a
// picture's width, the conversation box by its offset and width alike.
SprPicture fromPen(const SprPicture& letter) {
  // Only a positive left gap is drawn in; any other letter is returned unchanged.
  if (letter.offsetX <= 0) return letter;
  // Example: offsetX 2 with width 4 gives a picture 6 wide at offsetX 0, with the letter in
  // columns 2 to 5 and columns 0 and 1 set to −1.
  SprPicture p = filledPicture(letter.offsetX + letter.width, letter.height, 0, letter.offsetY, -1);
  for (int y = 0; y < letter.height; ++y) {
    for (int x = 0; x < letter.width; ++x) {
      p.pixels[static_cast<std::size_t>(y * p.width + letter.offsetX + x)] = letter.at(x, y);
    }
  }
  return p;
}

}  // namespace

SprPicture demoMarkPlate(const DemoMarkRows& mark, int ink) {
  // Integer division gives an offset of (−8, −7), which places pixel (8, 7), the middle of 17 ×
  // 15, on the anchor.
  SprPicture plate = filledPicture(kDemoMarkWidth, kDemoMarkHeight, -kDemoMarkWidth / 2, -kDemoMarkHeight / 2, ink);
  for (int y = 0; y < kDemoMarkHeight; ++y) {
    for (int x = 0; x < kDemoMarkWidth; ++x) {
      // Only '#' changes a pixel; any other character leaves the ink.
      if (mark[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '#') {
        plate.pixels[static_cast<std::size_t>(y * kDemoMarkWidth + x)] = kDemoMarkWhite;
      }
    }
  }
  // The corners cut, so that the plate reads as a button.
  for (const int x : {0, kDemoMarkWidth - 1}) {
    // Sets the four corner pixels to −1.
    for (const int y : {0, kDemoMarkHeight - 1}) plate.pixels[static_cast<std::size_t>(y * kDemoMarkWidth + x)] = -1;
  }
  return plate;
}

const DemoMarkRows& demoTickRows() {
  static const DemoMarkRows rows = {
      ".................",
      ".................",
      "..............#..",
      ".............##..",
      "............###..",
      "...........###...",
      "..##......###....",
      "..###....###.....",
      "...###..###......",
      "....######.......",
      ".....####........",
      "......##.........",
      ".................",
      ".................",
      ".................",
  };
  return rows;
}

const DemoMarkRows& demoCrossRows() {
  static const DemoMarkRows rows = {
      ".................",
      ".................",
      ".................",
      "....##.....##....",
      "....###...###....",
      ".....###.###.....",
      "......#####......",
      ".......###.......",
      "......#####......",
      ".....###.###.....",
      "....###...###....",
      "....##.....##....",
      ".................",
      ".................",
      ".................",
  };
  return rows;
}

KitSpriteSet demoFontSet() {
  KitSpriteSet set = kitFontSet("font");
  // The loop starts at '!' because the space is replaced below. Characters without kit glyph rows
  // keep their pictures.
  for (int c = '!'; c < static_cast<int>(set.images.size()); ++c) {
    SprPicture& image = set.images[static_cast<std::size_t>(c)];
    if (kitGlyphRows(static_cast<unsigned char>(c)) != nullptr) image = fromPen(image);
  }
  set.images[' '] = SprPicture{kDemoBlankWidth, 1, 0, 0, std::vector<int>(kDemoBlankWidth, -1)};
  // The plates are set after the loop, so they replace whatever the loop left at these indices.
  set.images[kFontYesGlyph] = demoMarkPlate(demoTickRows(), kFontYesInk);
  set.images[kFontNoGlyph] = demoMarkPlate(demoCrossRows(), kFontNoInk);
  return set;
}

KitSpriteSet demoMapFontSet() {
  KitSpriteSet set = kitFontSet("mapfont");
  // Starts at 0, but any index without kit glyph rows is skipped, so those images stay as they
  // are.
  for (int c = 0; c < static_cast<int>(set.images.size()); ++c) {
    if (kitGlyphRows(static_cast<unsigned char>(c)) != nullptr) {
      set.images[static_cast<std::size_t>(c)] = framed(set.images[static_cast<std::size_t>(c)]);
    }
  }
  return set;
}

KitSpriteSet demoSmallFontSet() {
  KitSpriteSet set = kitFontSet("smalfont");
  // Images below ' ', the kit's marks, are left untouched.
  for (int c = ' '; c < static_cast<int>(set.images.size()); ++c) {
    SprPicture& image = set.images[static_cast<std::size_t>(c)];
    const GlyphRows* glyph = smallGlyphRows(static_cast<unsigned char>(c));
    if (glyph == nullptr) {
      // A character without a small glyph becomes a single −1 pixel.
      image = SprPicture{1, 1, 0, 0, {-1}};
      continue;
    }
    image = glyphPicture(*glyph, kSmallFontInk, -1);
    // The drop is added after glyphPicture, so every glyph hangs by the same amount.
    image.offsetY += kDemoSmallFontDrop;
  }
  return set;
}

void addDemoFont(MinimalGameFolder& game) {
  // Nothing is pushed to game.files; these paths overwrite files that are already there.
  writeFileAt(game.folder + "/halvex/sprites/font.spr", demoFontSet().bytes());
  writeFileAt(game.folder + "/halvex/sprites/mapfont.spr", demoMapFontSet().bytes());
  writeFileAt(game.folder + "/halvex/sprites/smalfont.spr", demoSmallFontSet().bytes());
}

}  // namespace kit
