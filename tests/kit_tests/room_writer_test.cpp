/*
 * Checks the kit's room-file writers against worked values: run-length occlusion mask rows, exit
 * parameters packed into one word, the 64-cubed colour lookup cube, floor linking in room
 * geometry, and the rendered room picture whose occluders feed the occlusion tiles. The
 * colour-cube tests compare against their own brute-force nearest-colour search rather than fixed
 * tables. The picture test cross-checks three outputs of one render against each other: palette
 * ramps in the pixels, occluder depths, and the per-tile occlusion layers built from those
 * occluders.
 */
#include "tests/kit/room_writer.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "tests/kit/nav_rooms.h"
#include "tests/kit/raw_writer.h"
#include "tests/kit/room_picture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Each row becomes signed runs read from bit 0 upward: a positive byte counts set bits, a negative
// one clear bits, and in every case here the runs total 32, e.g. 0x80000001 is one set, 30 clear,
// one set.
TEST(RoomWriterTest, MaskRowsAsRuns) {
  auto runs = [](std::initializer_list<int> values) {
    Bytes b;
    // A negative run such as -12 is stored as its two's-complement byte, 244.
    for (const int v : values) b.push_back(static_cast<std::uint8_t>(v));
    return b;
  };
  EXPECT_EQ(kit::maskRowRuns(0x000FFFFFu), runs({20, -12}));
  EXPECT_EQ(kit::maskRowRuns(0u), runs({-32}));
  EXPECT_EQ(kit::maskRowRuns(0xFFFFFFFFu), runs({32}));
  EXPECT_EQ(kit::maskRowRuns(0x80000001u), runs({1, -30, 1}));
  // The first four bytes are the two 16-bit arguments, low byte first; the one given row 0x3
  // encodes as 2, -30 and the next row, not given, reads as empty, -32.
  const Bytes mask = kit::occlusionMaskBytes(0x0120, 0x0040, kit::MaskRows{0x3u});
  EXPECT_EQ(Bytes(mask.begin(), mask.begin() + 7), runs({0x20, 0x01, 0x40, 0x00, 2, -30, -32}));
  // Four header bytes, two for the first row, then one byte for each of the 31 empty rows.
  EXPECT_EQ(mask.size(), 4u + 2 + 31);
}

TEST(RoomWriterTest, ExitParamIsFourBytes) {
  // 1, 2 and 3 fill the low three bytes; the top byte is 5 << 4 | 10 = 0x5A, so the fourth field
  // has four bits and 16 cannot fit.
  EXPECT_EQ(kit::exitParam({1, 2, 3, 10, 5}), 0x5A030201u);
  EXPECT_THROW(kit::exitParam({0, 0, 0, 16, 0}), std::invalid_argument);
}

// Palette: black, white, red, blue, then black again.
TEST(RoomWriterTest, ColourCubeTakesTheNearestEntry) {
  const Bytes palette = kit::paletteOf({{0, 0, 0}, {255, 255, 255}, {255, 0, 0}, {0, 0, 255}});
  const Bytes cube = kit::colourCubeOf(palette);
  // One byte per cell of a 64 x 64 x 64 cube of 6-bit colours, red outermost, so 64^3 = 262144.
  ASSERT_EQ(cube.size(), 262144u);
  auto at = [&cube](int r, int g, int b) { return cube[r * 4096 + g * 64 + b]; };
  EXPECT_EQ(at(0, 0, 0), 0);      // the later black entries lose the tie
  // 63 widens to 255, so this cell is exactly white.
  EXPECT_EQ(at(63, 63, 63), 1);
  EXPECT_EQ(at(63, 0, 0), 2);
  EXPECT_EQ(at(0, 0, 63), 3);
  EXPECT_EQ(at(40, 0, 0), 2);     // 162 is nearer 255 than 0
  EXPECT_EQ(at(20, 0, 0), 0);     // 81 is nearer 0
  EXPECT_EQ(at(40, 40, 40), 1);   // grey 162
}

TEST(RoomWriterTest, ColourCubeTiesGoToTheLowerIndex) {
  // 6-bit 1 widens to 4, halfway between 0 and 8, along red and along blue.
  const kit::Rgb white{255, 255, 255};
  const Bytes redTie = kit::paletteOf({white, white, white, {8, 0, 0}, white, {0, 0, 0}});
  // Red 1 widens to 4, which is 16 away (squared) from both entry 3 and entry 5; the lower index,
  // 3, wins.
  EXPECT_EQ(kit::colourCubeOf(redTie)[1 * 4096], 3);
  const Bytes blueTie = kit::paletteOf({white, white, {0, 0, 8}, white, {0, 0, 0}});
  // Cell 1 is blue 1 with red and green 0; entries 2 and 4 tie and 2 wins.
  EXPECT_EQ(kit::colourCubeOf(blueTie)[1], 2);
  const Bytes blueTieSwapped = kit::paletteOf({white, white, {0, 0, 0}, white, {0, 0, 8}});
  // Swapping the colours still gives index 2, now the black one: the tie is settled by index, not
  // by colour.
  EXPECT_EQ(kit::colourCubeOf(blueTieSwapped)[1], 2);
}

TEST(RoomWriterTest, ColourCubeAgreesWithAFullSearch) {
  Bytes repeated = kit::distinctPalette();
  for (std::size_t i = 384; i < 768; ++i) repeated[i] = repeated[i % 96];  // entries 128.. repeat 0..31
  const Bytes palettes[] = {kit::distinctPalette(), kit::grayPalette(), repeated,
                            kit::paletteOf({{10, 200, 30}, {250, 5, 5}})};
  for (const Bytes& palette : palettes) {
    const Bytes cube = kit::colourCubeOf(palette);
    // Stepping by 31 samples 8457 cells per palette instead of all 262144.
    for (int cell = 0; cell < 262144; cell += 31) {
      const int r6 = cell >> 12, g6 = (cell >> 6) & 63, b6 = cell & 63;
      // The same widening as the cube: the top two bits are copied into the low two, so 0 stays 0
      // and 63 becomes 255.
      const int r = (r6 << 2) | (r6 >> 4), g = (g6 << 2) | (g6 >> 4), b = (b6 << 2) | (b6 >> 4);
      int best = INT_MAX;
      int index = 0;
      for (int i = 0; i < 256; ++i) {
        const int dr = palette[3 * i] - r, dg = palette[3 * i + 1] - g, db = palette[3 * i + 2] - b;
        const int d = dr * dr + dg * dg + db * db;
        // Strict less-than keeps the first minimum, so this reference also settles ties to the
        // lower index.
        if (d < best) best = d, index = i;
      }
      ASSERT_EQ(cube[cell], index) << cell;
    }
  }
}

TEST(RoomWriterTest, SampleRoomLinks) {
  const kit::GeometrySection g = kit::geometryOf(kit::sampleRoomSpec());
  EXPECT_EQ(g.vertices.size(), 22u);
  ASSERT_EQ(g.faces.size(), 6u);
  EXPECT_EQ(g.faces[3].corners, (std::vector<std::uint16_t>{1, 12, 13, 2}));
  ASSERT_EQ(g.floorData.transitions.size(), 1u);
  EXPECT_EQ(g.floorData.transitions[0].vertexA, 1u);
  EXPECT_EQ(g.floorData.borderEdges.size(), 10u);
  ASSERT_EQ(g.floorData.steps.size(), 1u);
  EXPECT_EQ(g.floorData.steps[0].edgeA, 1u);
  EXPECT_EQ(g.floorData.steps[0].edgeB, 3u);

  // Only the transitions change, so a refusal can come from that one link alone.
  kit::RoomSpec apart = kit::sampleRoomSpec();
  apart.transitions = {{0, 1}};  // hall and dais share no edge: a step joins them
  EXPECT_THROW(kit::geometryOf(apart), std::invalid_argument);
}

// A block on a floor, a second block inside it, seen from the sample
// camera: the picture, the occluder and the occlusion layers all put the
// block at the same pixels.
TEST(RoomPictureTest, SolidsGivePictureAndOcclusionThatAgree) {
  kit::PictureScene scene;
  scene.materials = {{{200, 200, 200}, 50.0f}, {{40, 90, 200}, 0.0f}, {{255, 0, 0}, 0.0f}};
  scene.solids = {
      {{-1000, 0, -1000}, {1000, 0, 1000}, 0, false},
      {{-40, 0, -40}, {40, 60, 40}, 1, true},
      {{-10, 0, -10}, {10, 30, 10}, 2, true},  // never seen: no occluder
  };
  constexpr int kWidth = 96, kHeight = 64;
  const kit::RoomPicture picture = kit::renderRoomPicture(scene, kWidth, kHeight);
  ASSERT_EQ(picture.pixels.size(), static_cast<std::size_t>(kWidth * kHeight));
  // Only the visible outer block yields an occluder.
  ASSERT_EQ(picture.occluders.size(), 1u);
  const kit::Occluder& block = picture.occluders[0];
  const float far = std::numeric_limits<float>::infinity();
  auto depthAt = [&](int x, int y) {
    // Outside the half-open rectangle [x0, x1) x [y0, y1) the depth reads as infinity, meaning no
    // block pixel.
    if (x < block.x0 || x >= block.x1 || y < block.y0 || y >= block.y1) return far;
    // Depths are stored row by row across the rectangle's width.
    return block.depths[static_cast<std::size_t>((y - block.y0) * (block.x1 - block.x0) + x - block.x0)];
  };
  int blockPixels = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      // The palette is made of 32-entry ramps, so a pixel index divided by 32 names its ramp;
      // entry 95, checked below, is the top of ramp 2 (64..95).
      const int ramp = picture.pixels[static_cast<std::size_t>(y * kWidth + x)] / 32;
      EXPECT_EQ(ramp == 2, depthAt(x, y) != far) << x << "," << y;  // ramp 2: material 1
      EXPECT_NE(ramp, 0) << x << "," << y;                           // the floor fills the rest
      blockPixels += ramp == 2;
    }
  }
  EXPECT_GT(blockPixels, 100);
  // Palette ramps: material 1's brightest shade is its colour.
  EXPECT_EQ(picture.palette[3 * 95 + 2], 200);

  // The top of the block's near edge lands on the block's pixels at its depth.
  const kit::KitCamera camera(scene.camera, kWidth, kHeight);
  double x = 0, y = 0, depth = 0;
  ASSERT_TRUE(camera.project({0, 60, -40}, x, y, depth));
  // One row down from the projected point, so that after truncation the sample lies on the block
  // and not on the floor just above its edge.
  const float seen = depthAt(static_cast<int>(x), static_cast<int>(y) + 1);
  EXPECT_NEAR(seen, depth, 3.0);

  // Per tile one layer at the block's farthest pixel there; its bits are
  // clear exactly on the block.
  kit::RoomSpec spec;
  spec.width = kWidth;
  spec.height = kHeight;
  spec.occluders = picture.occluders;
  const kit::OcclusionSection occlusion = kit::occlusionOf(spec);
  // A 96 x 64 picture in 32-pixel tiles gives 3 x 2 = 6 tiles, stored row by row.
  ASSERT_EQ(occlusion.tiles.size(), 6u);
  for (int ty = 0; ty < 2; ++ty) {
    for (int tx = 0; tx < 3; ++tx) {
      // Stays -1 when no block pixel falls in the tile.
      float farthest = -1.0f;
      for (int j = 0; j < 32; ++j) {
        for (int k = 0; k < 32; ++k) {
          const float d = depthAt(32 * tx + k, 32 * ty + j);
          if (d != far) farthest = std::max(farthest, d);
        }
      }
      const kit::OcclusionTileSpec& tile = occlusion.tiles[static_cast<std::size_t>(ty * 3 + tx)];
      if (farthest < 0.0f) {
        EXPECT_TRUE(tile.layers.empty()) << tx << "," << ty;
        continue;
      }
      ASSERT_EQ(tile.layers.size(), 1u) << tx << "," << ty;
      // The layer depth is the farthest block pixel of the tile, converted with depthUnits.
      EXPECT_EQ(tile.layers[0].depth, kit::depthUnits(farthest));
      for (int j = 0; j < 32; ++j) {
        for (int k = 0; k < 32; ++k) {
          // Bit k of row j is picture column 32 * tx + k; a set bit means the block does not cover
          // that pixel.
          const bool set = (tile.layers[0].rows[static_cast<std::size_t>(j)] >> k) & 1u;
          EXPECT_EQ(set, depthAt(32 * tx + k, 32 * ty + j) == far) << 32 * tx + k << "," << 32 * ty + j;
        }
      }
    }
  }
}

}  // namespace

TEST(RoomWriterTest, GridRoomNumbersSquaresRowByRowAndLeavesOutWalls) {
  // Three columns by two rows of squares, with two walls given.
  const kit::RoomSpec grid = kit::gridRoomSpec(3, 2, {{0, 0, false}, {2, 0, true}});
  ASSERT_EQ(grid.faces.size(), 6u);
  // Index 4 = row 1 * 3 columns + column 1.
  const kit::RoomFace& square = grid.faces[4];  // column 1, row 1
  ASSERT_EQ(square.corners.size(), 4u);
  EXPECT_EQ(square.corners[0], (kit::Point3{100, 0, 100}));
  // Squares are 100 units on a side; corners 0 and 2 are opposite corners of square 4.
  EXPECT_EQ(square.corners[2], (kit::Point3{200, 0, 200}));
  std::vector<std::pair<std::uint32_t, std::uint32_t>> links;
  for (const kit::FloorLink& link : grid.transitions) links.push_back({link.floorA, link.floorB});
  // Of the seven neighbour pairs, 0-1 and 2-5 are absent where the two walls stand; the rest come
  // sorted by floor index.
  EXPECT_EQ(links, (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{0, 3}, {1, 2}, {1, 4}, {3, 4}, {4, 5}}));
}
