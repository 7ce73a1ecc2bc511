#include "engine/render/sprite_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "engine/render/rect_drawing.h"
#include "tests/kit/messages.h"
#include "tests/kit/spr_file.h"

namespace halvex {
namespace {

// Palette entry i is (i, i, i) so that a pixel shows its index.
Palette greyPalette() {
  Palette p;
  for (int i = 0; i < 256; ++i) p.rgb[3 * i] = p.rgb[3 * i + 1] = p.rgb[3 * i + 2] = static_cast<std::uint8_t>(i);
  return p;
}

// The surface as rows of characters: '.' for the background, else the
// pixel's index as a letter ('a' = 1).
std::vector<std::string> picture(const Surface& s) {
  std::vector<std::string> rows;
  for (int y = 0; y < s.height(); ++y) {
    std::string line;
    for (int x = 0; x < s.width(); ++x) {
      const std::uint32_t p = s.pixel(x, y);
      line += p == 0 ? '.' : static_cast<char>('a' - 1 + (p & 0xFF));
    }
    rows.push_back(line);
  }
  return rows;
}

// Image 0: 3 × 2 with one transparent pixel, offsets (1, −1); image 1: 1 × 1;
// image 2: 2 × 1, offsets (−5, 0).
SpriteSet sampleSet(std::uint32_t kind) {
  const kit::SprFile file = kit::sprFileOf(kind, {kit::SprPicture{3, 2, 1, -1, {1, 2, 3, 4, -1, 6}},
                                                  kit::SprPicture{1, 1, 0, 0, {5}},
                                                  kit::SprPicture{2, 1, -5, 0, {7, 8}}});
  return SpriteSet("menu/knopf", kit::writeSpr(file));
}

TEST(SpriteSet, IndexQuestionsNeedNoDecoding) {
  // Image 0's block is broken, yet the set builds and answers from its index.
  kit::SprFile file = kit::sprFileOf(2, {kit::SprPicture{3, 2, 1, -1, {1, 2, 3, 4, 5, 6}}, kit::SprPicture{1, 1, 0, 0, {5}}});
  file.images[0].block.push_back(0);
  const SpriteSet set("kaputt", kit::writeSpr(file));
  EXPECT_EQ(set.imageCount(), 2);
  EXPECT_EQ(set.imageRect(0, 10, 20), (Rect{11, 19, 3, 2}));
  EXPECT_EQ(set.imageRect(2, 10, 20), (Rect{10, 20, 0, 0}));
  EXPECT_EQ(set.imageRect(-1, 10, 20), (Rect{10, 20, 0, 0}));
  EXPECT_FALSE(set.isBlank(0));
  EXPECT_TRUE(set.isBlank(1));
  EXPECT_TRUE(set.isBlank(-1));
  EXPECT_TRUE(set.isBlank(2));

  // The decoding error surfaces at first use, and again at the next.
  EXPECT_EQ(kit::messageOf([&] { set.image(0); }), "SPR: Bild 0 hat Restbytes");
  EXPECT_EQ(kit::messageOf([&] { set.image(0); }), "SPR: Bild 0 hat Restbytes");
  EXPECT_EQ(set.image(1).pixels, (std::vector<std::uint8_t>{5}));

  EXPECT_EQ(kit::messageOf<std::out_of_range>([&] { set.image(2); }), "SpriteSet kaputt: Bild 2 fehlt");
  EXPECT_EQ(kit::messageOf<std::out_of_range>([&] { set.image(-1); }), "SpriteSet kaputt: Bild -1 fehlt");
}

TEST(SpriteSet, CopiesShareDecodedImages) {
  const SpriteSet set = sampleSet(0);
  const SpriteSet copy = set;  // NOLINT: the copy is the point
  const SpriteImage& decoded = copy.image(2);
  EXPECT_EQ(&set.image(2), &decoded);
  EXPECT_EQ(copy.name(), "menu/knopf");
}

TEST(SpriteSet, DrawingPlacesImagesByTheirOffsets) {
  const Palette palette = greyPalette();
  for (const std::uint32_t kind : {0u, 1u}) {
    const SpriteSet set = sampleSet(kind);
    Surface s(8, 4);
    set.draw(s, palette, 0, 2, 2);   // at (3, 1), the hole keeps the background
    set.draw(s, palette, 2, 5, 3);   // at (0, 3)
    set.draw(s, palette, -1, 0, 0);  // nothing
    set.draw(s, palette, 3, 0, 0);   // nothing
    EXPECT_EQ(picture(s), (std::vector<std::string>{"........", "...abc..", "...d.f..", "gh......"})) << kind;

    Surface at(8, 4);
    set.drawAt(at, palette, 0, 6, -1);  // offsets ignored; clipped on the right and the top
    set.drawAt(at, palette, 9, 0, 0);
    EXPECT_EQ(picture(at), (std::vector<std::string>{"......d.", "........", "........", "........"})) << kind;
  }
}

TEST(SpriteSet, DrawPartShowsTheFirstColumns) {
  const Palette palette = greyPalette();
  const SpriteSet set = sampleSet(1);
  struct Case {
    int n;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {2, {".ab..", ".d..."}},
      {3, {".abc", ".d.f"}},  // the whole image (the surface is 4 wide below)
      {99, {".abc", ".d.f"}},
      {0, {"....", "...."}},
      {-4, {"....", "...."}},
  };
  for (const Case& c : cases) {
    Surface s(static_cast<int>(c.expected[0].size()), 2);
    set.drawPart(s, palette, 0, 0, 1, c.n);
    EXPECT_EQ(picture(s), c.expected) << c.n;
  }
  Surface s(4, 2);
  set.drawPart(s, palette, 5, 0, 0, 2);
  set.drawPart(s, palette, 0, -3, 1, 2);  // left of the surface
  EXPECT_EQ(picture(s), (std::vector<std::string>{"....", "...."}));
}

TEST(RectDrawing, Outline) {
  struct Case {
    Rect rect;
    int thickness;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {{1, 0, 4, 4}, 1, {".####.", ".#..#.", ".#..#.", ".####."}},
      {{0, 1, 6, 3}, 2, {"......", "######", "######", "######"}},  // thicker than half: all
      {{-2, -1, 5, 3}, 1, {"..#...", "###...", "......", "......"}},
  };
  for (const Case& c : cases) {
    Surface s(6, 4);
    drawRectOutline(s, c.rect, c.thickness, 0x010101);
    std::vector<std::string> rows = picture(s);
    for (std::string& row : rows) std::replace(row.begin(), row.end(), 'a', '#');
    EXPECT_EQ(rows, c.expected) << c.rect.x << "," << c.rect.y;
  }
}

TEST(RectDrawing, BlendClampsAlphaAndClips) {
  struct Case {
    int alpha;
    std::uint32_t expected;
  };
  // Per channel (colour × alpha + pixel × (256 − alpha)) >> 8 of the colour
  // 0xFF8000 over the pixel 0x204060.
  const Case cases[] = {
      {256, 0xFF8000}, {300, 0xFF8000}, {0, 0x204060}, {-5, 0x204060},
      {128, 0x8F6030},  // (255·128 + 32·128) >> 8 = 143, (128·128 + 64·128) >> 8 = 96, 96·128 >> 8 = 48
  };
  for (const Case& c : cases) {
    Surface s(3, 2);
    s.clear(0xAA204060);  // the top byte is dropped
    blendRect(s, Rect{1, -1, 5, 2}, 0xFF8000, c.alpha);
    EXPECT_EQ(s.pixel(1, 0), c.expected) << c.alpha;
    EXPECT_EQ(s.pixel(2, 0), c.expected) << c.alpha;
    EXPECT_EQ(s.pixel(0, 0), 0xAA204060u) << c.alpha;
    EXPECT_EQ(s.pixel(1, 1), 0xAA204060u) << c.alpha;
  }
}

}  // namespace
}  // namespace halvex
