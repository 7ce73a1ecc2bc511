/*
 * Builds the mouse cursor pictures from 16 × 16 letter grids. kitPointerPicture picks a grid and
 * its point offsets by image number, doubledArt scales the grid up to kKitPointerSize square, and
 * pointerColour turns each letter into a palette index. Image numbers with no case of their own
 * fall back to the arrow, and for images 1 to 3 a glint is then painted onto the finished arrow.
 */
#include "tests/kit/kit_pointers.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "tests/kit/demo_palette.h"

namespace kit {
namespace {

using PointerArt = std::array<std::string_view, 16>;

// Each grid is 16 strings read top row first, and doubledArt indexes every one up to column 15, so
// each string must hold 16 letters.
constexpr PointerArt kArrowArt = {
    "k...............", "kk..............", "kwk.............", "kwwk............",
    "kwwwk...........", "kwwwwk..........", "kwwwwwk.........", "kwwwwwwk........",
    "kwwwwwwwk.......", "kwwwwwwwwk......", "kwwwwwkkkkk.....", "kwwkwwk.........",
    "kwk.kwwk........", "kk..kwwk........", "k....kwwk.......", "......kk........",
};

constexpr PointerArt kOpenHandArt = {
    "...kk.kk.kk.....", "..ksskssksskk...", "..ksskssksskssk.", "..ksskssksskssk.",
    "..ksskssksskssk.", "..ksskssksskssk.", "kk.kssssssssssk.", "kssksssssssssk..",
    "kssssssssssssk..", ".kssssssssssssk.", "..ksssssssssssk.", "..kssssssssssk..",
    "...ksssssssssk..", "...kssssssssk...", "....kbbbbbbk....", "....kkkkkkkk....",
};

constexpr PointerArt kPointingHandArt = {
    "....kk..........", "...kssk.........", "...kssk.........", "...kssk.........",
    "...ksskkk.kk....", "...ksskssksskk..", ".kkksskssksskssk", "ksskssssssssssk.",
    "ksssssssssssssk.", ".kssssssssssssk.", "..ksssssssssssk.", "..ksssssssssssk.",
    "...kssssssssssk.", "...kssssssssk...", "....kbbbbbbk....", "....kkkkkkkk....",
};

constexpr PointerArt kBubbleArt = {
    "................", "...kkkkkkkkkk...", "..kwwwwwwwwwwk..", ".kwwwwwwwwwwwwk.",
    ".kwwkkwwkkwwkwk.", ".kwwwwwwwwwwwwk.", ".kwwkkkkwwkkwwk.", ".kwwwwwwwwwwwwk.",
    "..kwwwwwwwwwwk..", "...kkwwkkkkkk...", "....kwwk........", "....kwk.........",
    "....kk..........", "................", "................", "................",
};

constexpr PointerArt kExitArt = {
    "..kkkkkkkkkkkk..", "..kbbbbbbbbbbk..", "..kbk......kbk..", "..kbk..kk..kbk..",
    "..kbk.kggk.kbk..", "..kbkkggggkkbk..", "..kbkggggggkbk..", "..kbkkkggkkkbk..",
    "..kbk.kggk.kbk..", "..kbk.kggk.kbk..", "..kbk.kggk.kbk..", "..kbk.kkkk.kbk..",
    "..kbk......kbk..", "..kbk......kbk..", "..kbk......kbk..", "..kkk......kkk..",
};

constexpr PointerArt kClosedExitArt = {
    "..kkkkkkkkkkkk..", "..kbbbbbbbbbbk..", "..kbk......kbk..", "..kbrr....rrbk..",
    "..kbkrr..rrkbk..", "..kbk.rrrr.kbk..", "..kbk..rr..kbk..", "..kbk.rrrr.kbk..",
    "..kbkrr..rrkbk..", "..kbrr....rrbk..", "..kbk......kbk..", "..kbk......kbk..",
    "..kbk......kbk..", "..kbk......kbk..", "..kbk......kbk..", "..kkk......kkk..",
};

constexpr PointerArt kCrossHairArt = {
    "......kkkk......", "......krrk......", "......krrk......", "......krrk......",
    "......krrk......", "................", "kkkkk......kkkkk", "krrrr..kk..rrrrk",
    "krrrr..kk..rrrrk", "kkkkk......kkkkk", "................", "......krrk......",
    "......krrk......", "......krrk......", "......krrk......", "......kkkk......",
};

// Letters map to palette indices, 's' and 'b' through the demo palette's named constants; '.' and
// any other letter give -1.
int pointerColour(char c) {
  switch (c) {
    case 'k':
      return 1;
    case 'w':
      return 15;
    case 's':
      return kSkin;
    case 'b':
      return kClothBrown;
    case 'g':
      return 46;
    case 'r':
      return 24;
    default:
      return -1;
  }
}

// Output pixel (x, y) takes the letter at row y/2, column x/2, so pixel (5, 3) reads row 1, column
// 2 and each letter fills a 2 × 2 block; pixels are pushed row by row, 32 × 32 = 1024 in all.
SprPicture doubledArt(const PointerArt& art, int offsetX, int offsetY) {
  SprPicture p;
  p.width = kKitPointerSize;
  p.height = kKitPointerSize;
  p.offsetX = offsetX;
  p.offsetY = offsetY;
  for (int y = 0; y < kKitPointerSize; ++y) {
    for (int x = 0; x < kKitPointerSize; ++x) p.pixels.push_back(pointerColour(art[std::size_t(y / 2)][std::size_t(x / 2)]));
  }
  return p;
}

}  // namespace

SprPicture kitPointerPicture(int image) {
  // -16 on both axes puts the point at the picture's middle; the arrow keeps 0, 0 because its tip
  // is the grid's top-left letter.
  constexpr int kCentre = -kKitPointerSize / 2;
  switch (image) {
    case 9:
      return doubledArt(kBubbleArt, kCentre, kCentre);
    case 10:
      return doubledArt(kClosedExitArt, kCentre, kCentre);
    case 11:
      return doubledArt(kExitArt, kCentre, kCentre);
    case 12:
      return doubledArt(kCrossHairArt, kCentre, kCentre);
    case 14:
    case kKitPointerHand:
      return doubledArt(kOpenHandArt, kCentre, kCentre);
    // The finger's tip letters sit in row 0, grid columns 4 and 5, which are pixels 8 to 11, so an
    // x offset of -9 puts the point on the tip.
    case kKitPointerFinger:
      return doubledArt(kPointingHandArt, -9, 0);
    default:
      break;
  }
  SprPicture arrow = doubledArt(kArrowArt, 0, 0);
  // The glint of the timeline's frames 1 to 3 runs down the arrow's back.
  if (image >= 1 && image <= 3) {
    // Image n paints pixel rows 6n and 6n+1, columns 2 and 3, with the index 'g' also uses: image
    // 1 hits rows 6 to 7 and image 3 rows 18 to 19, each a 'w' cell of grid column 1, so the glint
    // steps down the arrow as n rises.
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < 2; ++x) arrow.pixels[std::size_t((6 * image + y) * kKitPointerSize + 2 + x)] = 46;
    }
  }
  return arrow;
}

}  // namespace kit
