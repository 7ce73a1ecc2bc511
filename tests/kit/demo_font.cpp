#include "tests/kit/demo_font.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "tests/kit/glyph_table.h"
#include "tests/kit/small_glyph_table.h"
#include "tests/kit/temp_folder.h"

namespace kit {

namespace {

constexpr int kCapitalRows = 7;
constexpr int kBelowRows = 2;

struct PlacedLetter {
  SprPicture picture;
  int x = 0;  // its first column, from the word's start
};

// The letter with one pixel of paper added on every side.
SprPicture framed(const SprPicture& letter) {
  SprPicture p = filledPicture(letter.width + 2, letter.height + 2, letter.offsetX - 1, letter.offsetY - 1, kMapFontPaper);
  for (int y = 0; y < letter.height; ++y) {
    for (int x = 0; x < letter.width; ++x) p.pixels[static_cast<std::size_t>((y + 1) * p.width + x + 1)] = letter.at(x, y);
  }
  return p;
}

}  // namespace

SprPicture demoButtonPlate(const std::string& word, int ink) {
  std::vector<PlacedLetter> letters;
  int pen = 0;
  for (const char c : word) {
    PlacedLetter letter{kitLetterPicture(static_cast<unsigned char>(c), kDemoPlateLetters, -1), pen};
    pen += letter.picture.width + 1;
    letters.push_back(std::move(letter));
  }
  const int wordWidth = pen - 1;
  // The gap column nearest the word's middle.
  int gap = letters.size() > 1 ? letters[1].x - 1 : wordWidth / 2;
  for (std::size_t k = 1; k < letters.size(); ++k) {
    if (std::abs(2 * (letters[k].x - 1) - wordWidth) < std::abs(2 * gap - wordWidth)) gap = letters[k].x - 1;
  }
  const int half = std::max(gap, wordWidth - 1 - gap) + kDemoPlateMargin;
  const int left = half - gap;  // where the word starts on the plate
  const int baseline = kDemoPlateMargin + kCapitalRows;
  SprPicture plate = filledPicture(2 * half + 1, baseline + kBelowRows + kDemoPlateMargin, -half,
                                   -(baseline + kBelowRows + kDemoPlateMargin) / 2, ink);
  for (const PlacedLetter& letter : letters) {
    const SprPicture& p = letter.picture;
    for (int y = 0; y < p.height; ++y) {
      for (int x = 0; x < p.width; ++x) {
        if (p.at(x, y) < 0) continue;
        const int px = left + letter.x + x;
        const int py = baseline + p.offsetY + y;
        plate.pixels[static_cast<std::size_t>(py * plate.width + px)] = p.at(x, y);
      }
    }
  }
  return plate;
}

KitSpriteSet demoFontSet() {
  KitSpriteSet set = kitFontSet("font");
  set.images[kFontYesGlyph] = demoButtonPlate("Ja", kFontYesInk);
  set.images[kFontNoGlyph] = demoButtonPlate("Nein", kFontNoInk);
  return set;
}

KitSpriteSet demoMapFontSet() {
  KitSpriteSet set = kitFontSet("mapfont");
  for (int c = 0; c < static_cast<int>(set.images.size()); ++c) {
    if (kitGlyphRows(static_cast<unsigned char>(c)) != nullptr) {
      set.images[static_cast<std::size_t>(c)] = framed(set.images[static_cast<std::size_t>(c)]);
    }
  }
  return set;
}

KitSpriteSet demoSmallFontSet() {
  KitSpriteSet set = kitFontSet("smalfont");
  for (int c = ' '; c < static_cast<int>(set.images.size()); ++c) {
    SprPicture& image = set.images[static_cast<std::size_t>(c)];
    const GlyphRows* glyph = smallGlyphRows(static_cast<unsigned char>(c));
    if (glyph == nullptr) {
      image = SprPicture{1, 1, 0, 0, {-1}};
      continue;
    }
    image = glyphPicture(*glyph, kSmallFontInk, -1);
    image.offsetY += kDemoSmallFontDrop;
  }
  return set;
}

void addDemoFont(MinimalGameFolder& game) {
  writeFileAt(game.folder + "/halvex/sprites/font.spr", demoFontSet().bytes());
  writeFileAt(game.folder + "/halvex/sprites/mapfont.spr", demoMapFontSet().bytes());
  writeFileAt(game.folder + "/halvex/sprites/smalfont.spr", demoSmallFontSet().bytes());
}

}  // namespace kit
