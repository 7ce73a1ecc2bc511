#include "engine/render/room_sprites.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <utility>
#include <string>
#include <vector>

#include "engine/render/effect_sheet.h"
#include "tests/kit/game_folder.h"
#include "tests/kit/kit_effects.h"
#include "tests/render/sample_room.h"

namespace halvex {
namespace {

using test::rgb;
using test::SampleRoom;
using test::sampleRoom;

// The kit's fixed.pal: entry i = (i, 3i mod 256, 255 − i).
Palette effectPalette() {
  Palette palette;
  const kit::PaletteBytes bytes = kit::kitFixedPalette();
  std::copy(bytes.begin(), bytes.end(), palette.rgb.begin());
  return palette;
}

const EffectSheet& sparks() {
  static const EffectSheet sheet("funken", kit::kitSparkSheet().bytes());
  return sheet;
}

const EffectSheet& mist() {
  static const EffectSheet sheet("nebel", kit::kitMistSheet().bytes());
  return sheet;
}

// A sprite whose point the camera sees at picture position (x, y) and the
// given depth, drawn at one surface pixel per image pixel (size × focal 250
// / depth = 1).
BillboardSprite spriteAt(const EffectSheet& sheet, int frame, double x, double y, double depth) {
  BillboardSprite sprite;
  sprite.sheet = &sheet;
  sprite.frame = frame;
  const Vec3 p = SampleRoom::worldAt(x, y, depth);
  sprite.x = p.x;
  sprite.y = p.y;
  sprite.z = p.z;
  sprite.size = static_cast<float>(depth / 250.0);
  return sprite;
}

float depthOf(const BillboardSprite& sprite) {
  float x = 0.0f;
  float y = 0.0f;
  float depth = 0.0f;
  sampleRoom().view().project(Vec3{sprite.x, sprite.y, sprite.z}, x, y, depth);
  return depth;
}

GlowLine lineBetween(double x0, double y0, double x1, double y1, double depth, double depth1 = 0.0) {
  const Vec3 a = SampleRoom::worldAt(x0, y0, depth);
  const Vec3 b = SampleRoom::worldAt(x1, y1, depth1 > 0.0 ? depth1 : depth);
  GlowLine line;
  line.x0 = a.x;
  line.y0 = a.y;
  line.z0 = a.z;
  line.x1 = b.x;
  line.y1 = b.y;
  line.z1 = b.z;
  return line;
}

// Room palette entry 7: (7, 50, 248).
constexpr int kBackground = 7;

Surface backgroundSurface() {
  Surface surface(320, 240);
  surface.clear(sampleRoom().paletteColour(kBackground));
  return surface;
}

SpriteDrawCounts draw(Surface& surface, const std::vector<BillboardSprite>& sprites,
                      const std::vector<GlowLine>& lines = {}, const std::vector<AlphaMapEntry>& alphaMap = {}) {
  return drawRoomSprites(surface, sampleRoom().view(), 0, 0, sprites, lines, alphaMap, effectPalette());
}

void expectCounts(const SpriteDrawCounts& counts, std::uint64_t sprites, std::uint64_t written, std::uint64_t hidden,
                  const std::string& what) {
  EXPECT_EQ(counts.sprites, sprites) << what;
  EXPECT_EQ(counts.written, written) << what;
  EXPECT_EQ(counts.hidden, hidden) << what;
}

int countOf(const Surface& surface, std::uint32_t colour) {
  int n = 0;
  for (int y = 0; y < surface.height(); ++y) {
    for (int x = 0; x < surface.width(); ++x) n += surface.pixel(x, y) == colour ? 1 : 0;
  }
  return n;
}

// An alpha map of one entry: record 3 adds (100, 60, 20) at alpha 32/16
// (held at 1), record 4 darkens at alpha 8/16; the others add nothing.
std::vector<AlphaMapEntry> oneEntryMap() {
  AlphaMapEntry entry;
  entry.colours[3] = AlphaMapColour{32, 100, 60, 20, 0};
  entry.colours[4] = AlphaMapColour{8, 0, 0, 0, 1};
  return {entry};
}

// Spark image 0 (35 around a core of 36, bottom corners transparent) at
// picture (100.25, 60.25) and depth 500, offsets (−2, −2): its left edge is
// 98.25, so image column c covers surface column 98 + c, and likewise the
// rows from 58; tile (3, 1) has no occlusion. On the background (7, 50,
// 248), with the effect colours 35 = (35, 105, 220) and 36 = (36, 108, 219):
TEST(RoomSprites, BlendModes) {
  const SampleRoom& room = sampleRoom();
  struct Case {
    const char* what;
    std::uint8_t mode;
    std::int32_t alphaEntry;
    float alpha;
    std::uint32_t at35;  // the colour of surface pixel (98, 58), index 35
    std::uint32_t at36;  // and of (99, 59), index 36
  };
  const std::uint32_t addHalf35 = room.cubeColour(7 + 17, 50 + 52, 255);  // 248 + 110 held at 255
  const std::uint32_t addHalf36 = room.cubeColour(7 + 18, 50 + 54, 255);
  const Case cases[] = {
      {"replace", kSpriteReplace, 0, 0.5f, room.cubeColour(35, 105, 220), room.cubeColour(36, 108, 219)},
      {"add half", kSpriteAdd, 0, 0.5f, addHalf35, addHalf36},
      {"add, alpha held at 1", kSpriteAdd, 0, 2.0f, room.cubeColour(42, 155, 255), room.cubeColour(43, 158, 255)},
      {"add, alpha no number counts as 0", kSpriteAdd, 0, std::numeric_limits<float>::quiet_NaN(),
       room.cubeColour(7, 50, 248), room.cubeColour(7, 50, 248)},
      // Index 35 uses record 3: k = min(32 / 16, 1) × 0.5 = 0.5, adding
      // (50, 30, 10). Index 36 uses record 4: k = 8 / 16 × 0.5 = 0.25, and
      // the pixel keeps 0.75 of each channel: (5, 37, 186).
      {"alpha map", kSpriteAlphaMap, 0, 0.5f, room.cubeColour(57, 80, 255), room.cubeColour(5, 37, 186)},
      {"alpha map without the entry", kSpriteAlphaMap, 1, 0.5f, addHalf35, addHalf36},
      {"alpha map with a negative entry", kSpriteAlphaMap, -1, 0.5f, addHalf35, addHalf36},
      {"another mode adds", 9, 0, 0.5f, addHalf35, addHalf36},
  };
  for (const Case& c : cases) {
    Surface surface = backgroundSurface();
    BillboardSprite sprite = spriteAt(sparks(), 0, 100.25, 60.25, 500.0);
    sprite.mode = c.mode;
    sprite.alphaEntry = c.alphaEntry;
    sprite.alpha = c.alpha;
    const SpriteDrawCounts counts = draw(surface, {sprite}, {}, oneEntryMap());
    expectCounts(counts, 1, 14, 0, c.what);
    EXPECT_EQ(surface.pixel(98, 58), c.at35) << c.what;
    EXPECT_EQ(surface.pixel(99, 59), c.at36) << c.what;
    EXPECT_EQ(surface.pixel(100, 60), c.at36) << c.what;
    EXPECT_EQ(surface.pixel(99, 61), c.at35) << c.what;
    // The transparent corners and the pixels around the image stay.
    const std::uint32_t background = room.paletteColour(kBackground);
    for (const auto& [x, y] : {std::pair{98, 61}, {101, 61}, {97, 58}, {102, 58}, {98, 57}, {98, 62}}) {
      EXPECT_EQ(surface.pixel(x, y), background) << c.what << " " << x << "," << y;
    }
  }
}

// Only sprites more than 10 units in front of the camera are drawn; the
// farther is drawn first, and of two at one depth the later in the list
// covers the earlier. Spark images 1 (index 200) and 2 (index 7) are 2 × 2
// around their point.
TEST(RoomSprites, DepthLimitAndOrder) {
  const SampleRoom& room = sampleRoom();
  const std::uint32_t white = room.cubeColour(200, 88, 55);  // effect colour 200
  const std::uint32_t blue = room.cubeColour(7, 21, 248);    // effect colour 7
  // The eye (0, 300, −400) plus (1/128, −6, 8) lies at depth 10 exactly:
  // with the camera's forward (0, −0.6, 0.8) in float the sum rounds to 10.
  BillboardSprite atTen = spriteAt(sparks(), 1, 160.25, 120.25, 10.0);
  atTen.x = 0.0078125f;
  atTen.y = 294.0f;
  atTen.z = -392.0f;
  const BillboardSprite atTenAndAHalf = spriteAt(sparks(), 1, 160.25, 120.25, 10.5);
  ASSERT_EQ(depthOf(atTen), 10.0f);
  ASSERT_NEAR(depthOf(atTenAndAHalf), 10.5f, 0.0001f);
  for (const auto& [sprite, drawn] : {std::pair{atTen, false}, std::pair{atTenAndAHalf, true}}) {
    Surface surface = backgroundSurface();
    const SpriteDrawCounts counts = draw(surface, {sprite});
    expectCounts(counts, drawn ? 1 : 0, drawn ? 4 : 0, 0, drawn ? "10.5" : "10");
    EXPECT_EQ(surface.pixel(160, 120), drawn ? white : room.paletteColour(kBackground)) << drawn;
  }

  struct Case {
    const char* what;
    double firstDepth;
    double secondDepth;
    std::uint32_t shown;
  };
  const Case cases[] = {
      {"equal depths: the second covers", 500.0, 500.0, blue},
      {"the first nearer", 400.0, 600.0, white},
      {"the second nearer", 600.0, 400.0, blue},
  };
  for (const Case& c : cases) {
    Surface surface = backgroundSurface();
    const SpriteDrawCounts counts =
        draw(surface, {spriteAt(sparks(), 1, 200.5, 30.5, c.firstDepth), spriteAt(sparks(), 2, 200.5, 30.5, c.secondDepth)});
    expectCounts(counts, 2, 8, 0, c.what);
    EXPECT_EQ(countOf(surface, c.shown), 4) << c.what;
    EXPECT_EQ(surface.pixel(200, 30), c.shown) << c.what;
  }
}

// The opaque 8 × 8 mist image against the sample room's occluders: the
// pillar (x 40..71, y 64..191, depth 300) and, behind it, the ledge (x
// 48..159, y 96..127, depth 800). A sprite is tested 48 units in front of
// its depth.
TEST(RoomSprites, WrittenAndHiddenPixels) {
  struct Case {
    const char* what;
    double x;
    double y;
    double depth;
    std::uint64_t written;
    std::uint64_t hidden;
  };
  const Case cases[] = {
      // Columns 68..75, rows 70..77: the four columns left of 72 lie on the pillar.
      {"half behind the pillar", 72.25, 74.25, 500.0, 32, 32},
      {"in front of the pillar", 72.25, 74.25, 250.0, 64, 0},
      // Columns and rows 100..107, on the ledge only.
      {"in front of the ledge", 104.25, 104.25, 500.0, 64, 0},
      {"behind the ledge", 104.25, 104.25, 1000.0, 0, 64},
  };
  for (const Case& c : cases) {
    Surface surface = backgroundSurface();
    const SpriteDrawCounts counts = draw(surface, {spriteAt(mist(), 0, c.x, c.y, c.depth)});
    expectCounts(counts, 1, c.written, c.hidden, c.what);
    EXPECT_EQ(countOf(surface, sampleRoom().paletteColour(kBackground)), static_cast<int>(320 * 240 - c.written))
        << c.what;
  }
}

// A sprite of three times the size at its depth (size × focal / depth = 3):
// the 8 × 8 mist image with offsets (−4, −4) at picture (200.5, 30.5) spans
// 24 × 24 pixels from (188.5, 18.5), each image pixel a block of 3 × 3, on
// a part of the picture without occluders.
TEST(RoomSprites, ASpritesSizeScalesItsImageAndItsOffsets) {
  const SampleRoom& room = sampleRoom();
  BillboardSprite sprite = spriteAt(mist(), 0, 200.5, 30.5, 500.0);
  sprite.size *= 3.0f;
  sprite.mode = kSpriteReplace;
  Surface surface = backgroundSurface();
  expectCounts(draw(surface, {sprite}), 1, 24 * 24, 0, "three times");
  EXPECT_EQ(countOf(surface, room.paletteColour(kBackground)), 320 * 240 - 24 * 24);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      const int q = 48 + (x + y) % 4;  // mist pixel (x, y), effect colour (q, 3q, 255 − q)
      const std::uint32_t colour = room.cubeColour(q, 3 * q, 255 - q);
      for (int d = 0; d < 9; ++d) {
        EXPECT_EQ(surface.pixel(188 + 3 * x + d % 3, 18 + 3 * y + d / 3), colour) << x << "," << y << " " << d;
      }
    }
  }
  const std::uint32_t background = room.paletteColour(kBackground);
  for (const auto& [x, y] : {std::pair{187, 18}, {212, 18}, {188, 17}, {188, 42}, {211, 42}, {212, 41}}) {
    EXPECT_EQ(surface.pixel(x, y), background) << x << "," << y;
  }
}

// Sprites that are not drawn at all: no sheet, a frame outside it, or a
// point the camera does not see.
TEST(RoomSprites, SpritesLeftOut) {
  std::vector<BillboardSprite> sprites(4, spriteAt(sparks(), 1, 160.25, 120.25, 500.0));
  sprites[0].sheet = nullptr;
  sprites[1].frame = 3;
  sprites[2].frame = -1;
  sprites[3].z = -1000.0f;  // behind the eye
  Surface surface = backgroundSurface();
  expectCounts(draw(surface, sprites), 0, 0, 0, "left out");
  EXPECT_EQ(countOf(surface, sampleRoom().paletteColour(kBackground)), 320 * 240);
}

// Lines at depth 500 along row 100. A line of 2000 pixels from x −839.75
// has a point on every column from 0 to 319 (two on column 0: −0.75 and
// 0.25 both truncate to 0); the 32 on the pillar are hidden. One of 2001
// pixels is left out; one of length 0 draws its point twice.
TEST(RoomSprites, Lines) {
  const SampleRoom& room = sampleRoom();
  struct Case {
    const char* what;
    GlowLine line;
    std::uint64_t written;
    std::uint64_t hidden;
    int changed;  // pixels that differ from the background afterwards
  };
  const Case cases[] = {
      {"2000 pixels", lineBetween(-839.75, 100.25, 1160.25, 100.25, 500.0), 321 - 32, 32, 320 - 32},
      {"2001 pixels", lineBetween(-840.25, 100.25, 1160.25, 100.25, 500.0), 0, 0, 0},
      {"length 0", lineBetween(200.25, 30.25, 200.25, 30.25, 500.0), 2, 0, 1},
      {"an end too near", lineBetween(150.25, 30.25, 160.25, 30.25, 500.0, 5.0), 0, 0, 0},
  };
  for (const Case& c : cases) {
    GlowLine line = c.line;
    line.r = 40;
    line.g = 20;
    line.b = 0;
    line.intensity = 0.5f;
    Surface surface = backgroundSurface();
    const SpriteDrawCounts counts = draw(surface, {}, {line});
    expectCounts(counts, 0, c.written, c.hidden, c.what);
    EXPECT_EQ(countOf(surface, room.paletteColour(kBackground)), 320 * 240 - c.changed) << c.what;
  }

  // Each point adds (20, 10, 0) and goes through the cube: (7, 50, 248)
  // first becomes P, then P + (20, 10, 0).
  Surface surface = backgroundSurface();
  GlowLine line = lineBetween(200.25, 30.25, 200.25, 30.25, 500.0);
  line.r = 40;
  line.g = 20;
  line.intensity = 0.5f;
  draw(surface, {}, {line});
  const std::uint32_t p = room.cubeColour(27, 60, 248);
  EXPECT_EQ(surface.pixel(200, 30), room.cubeColour(((p >> 16) & 0xFF) + 20, ((p >> 8) & 0xFF) + 10, p & 0xFF));
  // 2000 pixels: column 50 lies on the pillar, column 20 does not.
  Surface long_ = backgroundSurface();
  GlowLine across = lineBetween(-839.75, 100.25, 1160.25, 100.25, 500.0);
  across.r = 40;
  across.intensity = 2.0f;  // held at 1
  draw(long_, {}, {across});
  EXPECT_EQ(long_.pixel(20, 100), room.cubeColour(47, 50, 248));
  EXPECT_EQ(long_.pixel(50, 100), room.paletteColour(kBackground));
}

// Positions and sizes beyond the range of int, or beyond float, are
// clamped in floating point or left out; nothing is converted out of range.
TEST(RoomSprites, FarOffPositionsAndHugeSizes) {
  const SampleRoom& room = sampleRoom();
  // Seen at depth 20 with size 1e36, image 1 (2 × 2 of index 200) is 1.25e37
  // pixels per image pixel and covers the whole surface, in front of
  // every occluder.
  BillboardSprite huge = spriteAt(sparks(), 1, 160.25, 120.25, 20.0);
  huge.size = 1.0e36f;
  Surface surface = backgroundSurface();
  expectCounts(draw(surface, {huge}), 1, 320 * 240, 0, "huge");
  EXPECT_EQ(countOf(surface, room.cubeColour(200, 88, 55)), 320 * 240);

  BillboardSprite offPicture = spriteAt(sparks(), 1, 160.25, 120.25, 500.0);
  offPicture.x = 1.0e30f;  // far right of the picture, still in front of the camera
  BillboardSprite infinite = offPicture;
  infinite.x = -3.0e38f;  // the picture position overflows to infinity
  BillboardSprite notANumber = offPicture;
  notANumber.y = std::numeric_limits<float>::quiet_NaN();
  BillboardSprite infiniteSize = spriteAt(sparks(), 1, 160.25, 120.25, 500.0);
  infiniteSize.size = std::numeric_limits<float>::infinity();

  GlowLine farOff = lineBetween(160.25, 30.25, 160.25, 30.25, 500.0);
  farOff.x0 = farOff.x1 = 1.0e30f;  // both ends far off the picture, close together
  GlowLine toInfinity = lineBetween(160.25, 30.25, 170.25, 30.25, 500.0);
  toInfinity.x1 = -3.0e38f;
  GlowLine notANumberEnd = toInfinity;
  notANumberEnd.x1 = std::numeric_limits<float>::quiet_NaN();

  Surface untouched = backgroundSurface();
  expectCounts(draw(untouched, {offPicture, infinite, notANumber, infiniteSize}, {farOff, toInfinity, notANumberEnd}),
               0, 0, 0, "far off");
  EXPECT_EQ(countOf(untouched, room.paletteColour(kBackground)), 320 * 240);
}

// Every image of a sheet is decoded when the sheet is made, so a broken
// image fails then and not while drawing.
TEST(EffectSheet, DecodesEveryImageAtOnce) {
  const kit::KitSpriteSet kitSheet = kit::kitSparkSheet();
  const EffectSheet sheet("funken", kitSheet.bytes());
  EXPECT_EQ(sheet.name(), "funken");
  ASSERT_EQ(sheet.imageCount(), 3);
  EXPECT_EQ(sheet.image(0).pixels[5], 36);
  EXPECT_EQ(sheet.entry(0).offsetX, -2);
  EXPECT_EQ(sheet.index().timelines.size(), 1u);

  kit::SprFile broken = kitSheet.file();
  broken.images[2].block[0] ^= 0x10;  // image 2's own width disagrees with the table
  EXPECT_THROW(EffectSheet("funken", kit::writeSpr(broken)), std::runtime_error);
}

}  // namespace
}  // namespace halvex
