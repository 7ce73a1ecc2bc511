#include "engine/formats/room_occlusion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "tests/formats/allocation_probe.h"
#include "tests/kit/byte_writer.h"
#include "tests/kit/messages.h"
#include "tests/kit/pseudo_random.h"
#include "tests/kit/room_occlusion_writer.h"
#include "tests/kit/room_writer.h"

namespace halvex {
namespace {

using Bytes = std::vector<std::uint8_t>;

OcclusionMap parseOcclusion(const Bytes& bytes) { return parseOcclusionMap(bytes.data(), bytes.size()); }
OcclusionMap parseOcclusion(const kit::OcclusionSection& section) { return parseOcclusion(kit::occlusionSectionBytes(section)); }

std::string occlusionFailure(const kit::OcclusionSection& section) {
  const Bytes bytes = kit::occlusionSectionBytes(section);
  return kit::messageOf([&] { parseOcclusion(bytes); });
}

constexpr std::int32_t kUnit = 65536;

kit::OcclusionLayerSpec layer(std::int32_t depth, std::uint32_t everyRow) {
  kit::OcclusionLayerSpec l;
  l.depth = depth;
  l.rows.fill(everyRow);
  return l;
}

// A mask at origin (32, 64) whose first row is the given runs and whose
// other rows are one clear run each.
Bytes maskWithFirstRow(const Bytes& runs) {
  kit::ByteWriter out;
  out.u16(32).u16(64).bytes(runs);
  for (int j = 1; j < 32; ++j) out.u8(static_cast<std::uint8_t>(-32));
  return out.data();
}

TEST(OcclusionMask, RunsOfTheFirstRow) {
  struct Case {
    Bytes runs;
    std::uint32_t row;
  };
  const Case cases[] = {
      {{20, static_cast<std::uint8_t>(-12)}, 0x000FFFFFu},
      {{static_cast<std::uint8_t>(-32)}, 0u},
      {{32}, 0xFFFFFFFFu},
      {{static_cast<std::uint8_t>(-5), 3, static_cast<std::uint8_t>(-24)}, 0x000000E0u},
      {{static_cast<std::uint8_t>(-31), 1}, 0x80000000u},
      {{1, 1, 1, 29}, 0xFFFFFFFFu},
  };
  for (const Case& c : cases) {
    const Bytes bytes = maskWithFirstRow(c.runs);
    OcclusionLayer l;
    l.rows.fill(0xDEADBEEFu);
    EXPECT_EQ(parseOcclusionMask(bytes.data(), bytes.size(), 0, 32, 64, l), bytes.size());
    EXPECT_EQ(l.rows[0], c.row) << int(c.runs[0]);
    for (int j = 1; j < 32; ++j) EXPECT_EQ(l.rows[j], 0u);
  }
}

TEST(OcclusionMask, ReadFromTheMiddleOfItsSection) {
  kit::ByteWriter out;
  out.u16(0xAAAA).u8(0x55);  // three bytes before the mask
  out.bytes(kit::occlusionMaskBytes(96, 32, kit::MaskRows{0x0000FF00u, 0x1u}));
  out.u8(0x77);
  const Bytes bytes = out.data();
  OcclusionLayer l;
  EXPECT_EQ(parseOcclusionMask(bytes.data(), bytes.size(), 3, 96, 32, l), bytes.size() - 1);
  EXPECT_EQ(l.rows[0], 0x0000FF00u);
  EXPECT_EQ(l.rows[1], 1u);
  EXPECT_EQ(l.rows[2], 0u);
}

TEST(OcclusionMask, Errors) {
  struct Case {
    Bytes bytes;
    std::string message;
  };
  Bytes cutShort = maskWithFirstRow({static_cast<std::uint8_t>(-32)});
  cutShort.pop_back();
  kit::ByteWriter misplaced;
  misplaced.u8(0).u8(0).bytes(kit::occlusionMaskBytes(32, 0, kit::MaskRows{}));
  const Case cases[] = {
      {maskWithFirstRow({20, 13}), "Verdeckung: Zeile länger als 32"},
      {maskWithFirstRow({static_cast<std::uint8_t>(-128)}), "Verdeckung: Zeile länger als 32"},
      {maskWithFirstRow({4, 0}), "Verdeckung: Lauf der Länge 0"},
      {cutShort, "ByteView::read außerhalb des Bereichs"},
  };
  for (const Case& c : cases) {
    OcclusionLayer l;
    EXPECT_EQ(kit::messageOf([&] { parseOcclusionMask(c.bytes.data(), c.bytes.size(), 0, 32, 64, l); }), c.message);
  }
  OcclusionLayer l;
  const Bytes& m = misplaced.data();
  EXPECT_EQ(kit::messageOf([&] { parseOcclusionMask(m.data(), m.size(), 2, 32, 64, l); }),
            "Verdeckung: Maske bei 2 gehört zu 32,0 statt 32,64");
}

// Two tiles across, one down, and an extra area of 2 × 1 tiles at (5, 3).
kit::OcclusionSection smallSection() {
  kit::OcclusionSection s;
  s.tilesX = 2;
  s.tilesY = 1;
  s.word3 = 0x12345678u;
  s.tiles = {kit::OcclusionTileSpec{{layer(7 * kUnit, 0xF0F0F0F0u), layer(-3 * kUnit, 0x0000FFFFu)}},
             kit::OcclusionTileSpec{}};
  kit::OcclusionExtraSpec extra;
  extra.tileX = 5;
  extra.tileY = 3;
  extra.width = 2;
  extra.height = 1;
  extra.tiles = {kit::OcclusionTileSpec{}, kit::OcclusionTileSpec{{layer(kUnit / 2, 0x1u)}}};
  s.extras = {extra};
  return s;
}

TEST(OcclusionSection, ReadsGridAndExtraAreas) {
  const OcclusionMap map = parseOcclusion(smallSection());
  EXPECT_EQ(map.tilesX, 2);
  EXPECT_EQ(map.tilesY, 1);
  EXPECT_EQ(map.tileSize, 32);
  EXPECT_EQ(map.headerWord3, 0x12345678u);
  ASSERT_EQ(map.tiles.size(), 2u);
  EXPECT_EQ(map.tiles[1].x0, 32);
  EXPECT_EQ(map.tiles[1].y0, 0);
  ASSERT_EQ(map.tiles[0].layers.size(), 2u);
  EXPECT_EQ(map.tiles[0].layers[0].depth, 7 * kUnit);
  EXPECT_EQ(map.tiles[0].layers[0].rows[31], 0xF0F0F0F0u);
  EXPECT_EQ(map.tiles[0].layers[1].depth, -3 * kUnit);
  EXPECT_EQ(map.tiles[0].layers[1].rows[0], 0x0000FFFFu);
  EXPECT_TRUE(map.tiles[1].layers.empty());

  ASSERT_EQ(map.extras.size(), 1u);
  const OcclusionExtra& extra = map.extras[0];
  // Tile area: tile 0 holds 4 + 2 × 8 bytes, tile 1 and the first extra
  // tile 4 bytes each, so the extra's first tile starts at 24.
  EXPECT_EQ(extra.firstOffset, 24u);
  EXPECT_EQ(extra.tileX, 5);
  EXPECT_EQ(extra.tileY, 3);
  ASSERT_EQ(extra.tiles.size(), 2u);
  EXPECT_EQ(extra.tiles[0].x0, 160);
  EXPECT_EQ(extra.tiles[1].x0, 192);
  EXPECT_EQ(extra.tiles[1].y0, 96);
  ASSERT_EQ(extra.tiles[1].layers.size(), 1u);
  EXPECT_EQ(extra.tiles[1].layers[0].depth, kUnit / 2);
  EXPECT_EQ(extra.tiles[1].layers[0].rows[5], 1u);
}

TEST(OcclusionSection, Errors) {
  struct Case {
    const char* name;
    void (*edit)(kit::OcclusionSection&);
    std::string message;
  };
  const Case cases[] = {
      {"word 5 set and wrong tile size", [](kit::OcclusionSection& s) { s.zeroWords[1] = 1, s.tileSize = 16; },
       "Verdeckung: Kopffeld nicht 0"},
      {"word 6 set", [](kit::OcclusionSection& s) { s.zeroWords[2] = 1; }, "Verdeckung: Kopffeld nicht 0"},
      {"tile size 16", [](kit::OcclusionSection& s) { s.tileSize = 16; }, "Verdeckung: Kachelgröße nicht 32"},
      {"257 tiles across", [](kit::OcclusionSection& s) { s.tilesX = 257; }, "Verdeckung: Kopf unplausibel"},
      {"no tiles down", [](kit::OcclusionSection& s) { s.tilesY = 0; }, "Verdeckung: Kopf unplausibel"},
      {"negative tiles down", [](kit::OcclusionSection& s) { s.tilesY = 0xFFFFFFFFu; }, "Verdeckung: Kopf unplausibel"},
      {"1,025 extra areas", [](kit::OcclusionSection& s) { s.extraCount = 1025; }, "Verdeckung: Kopf unplausibel"},
      {"extra width 0", [](kit::OcclusionSection& s) { s.extras[0].width = 0; }, "Verdeckung: Zusatzsatz unplausibel"},
      {"extra height 257", [](kit::OcclusionSection& s) { s.extras[0].height = 257; },
       "Verdeckung: Zusatzsatz unplausibel"},
      {"table one entry long", [](kit::OcclusionSection& s) { s.tableSize = 20; },
       "Verdeckung: Tabellengröße passt nicht zur Kachelzahl"},
      {"tile area past the end", [](kit::OcclusionSection& s) { s.tileAreaSize = 100000; },
       "Verdeckung: Kachelbereich zu groß"},
      {"mask area size 0", [](kit::OcclusionSection& s) { s.maskAreaSize = 0; },
       "Verdeckung: Größe des Maskenbereichs passt nicht"},
      {"gap before the first tile", [](kit::OcclusionSection& s) { s.tableOffsets = {4}; },
       "Verdeckung: Kachelsätze nicht lückenlos"},
      {"4,097 layers",
       [](kit::OcclusionSection& s) { s.tiles[1].layers.assign(4097, layer(0, 0)); }, "Verdeckung: zu viele Lagen"},
      {"mask offset past the mask area",
       [](kit::OcclusionSection& s) { s.tiles[0].layers[1].maskOffset = 100000; },
       "Verdeckung: Maskenversatz außerhalb"},
      {"tile area with a spare word", [](kit::OcclusionSection& s) { s.tileAreaTail = {0, 0, 0, 0}; },
       "Verdeckung: Kachelbereich nicht ganz belegt"},
      {"extra pointing past its tile", [](kit::OcclusionSection& s) { s.extras[0].firstOffset = 28; },
       "Verdeckung: Zusatzsatz zeigt nicht auf seine erste Kachel"},
      {"extra mask of the grid's origin",
       [](kit::OcclusionSection& s) {
         s.extras[0].tiles[1].layers[0].maskBytes = kit::occlusionMaskBytes(32, 0, kit::MaskRows{});
       },
       "Verdeckung: Maske bei 448 gehört zu 32,0 statt 192,96"},
  };
  for (const Case& c : cases) {
    kit::OcclusionSection s = smallSection();
    c.edit(s);
    EXPECT_EQ(occlusionFailure(s), c.message) << c.name;
  }
}

TEST(OcclusionSection, CutShortGivesTheReadError) {
  const Bytes whole = kit::occlusionSectionBytes(smallSection());
  for (std::size_t size : {std::size_t{0}, std::size_t{31}, std::size_t{40}, std::size_t{60}}) {
    const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
    EXPECT_EQ(kit::messageOf([&] { parseOcclusion(cut); }), "ByteView::read außerhalb des Bereichs") << size;
  }
  // A mask offset equal to the mask area's size is allowed; the mask is
  // then not there. The mask area's size is the word at 116 (32 head, 20
  // extra, 4 + 16 table, 4 + 40 tile area).
  const std::uint32_t maskSize = whole[116] | (whole[117] << 8) | (whole[118] << 16) | (whole[119] << 24);
  ASSERT_EQ(maskSize, whole.size() - 120);
  kit::OcclusionSection s = smallSection();
  s.tiles[0].layers[1].maskOffset = maskSize;
  EXPECT_EQ(occlusionFailure(s), "ByteView::read außerhalb des Bereichs");
}

TEST(OcclusionSection, HostileCountsAreRefusedBeforeAnythingLarge) {
  // The largest plausible head: 256 × 256 tiles and 1,024 extra areas of
  // 256 × 256 tiles each, about 67 million tiles, in a file of 20 KiB.
  kit::ByteWriter head;
  head.u32(256).u32(256).u32(32).u32(0).u32(0).u32(0).u32(0).u32(1024);
  for (int e = 0; e < 1024; ++e) head.u32(0).i32(0).i32(0).i32(256).i32(256);
  const std::uint64_t tiles = 65536ull * 1025;

  const Bytes wrongTable = kit::ByteWriter(head).u32(12).data();
  const Bytes rightTable = kit::ByteWriter(head).u32(static_cast<std::uint32_t>(4 * tiles)).u32(0).data();
  for (const auto& [bytes, message] :
       {std::pair{wrongTable, "Verdeckung: Tabellengröße passt nicht zur Kachelzahl"},
        std::pair{rightTable, "ByteView::read außerhalb des Bereichs"}}) {
    test::AllocationProbe probe;
    EXPECT_EQ(kit::messageOf([&bytes = bytes] { parseOcclusion(bytes); }), message);
    EXPECT_LT(probe.largest(), 1u << 20);
  }

  // A full 256 × 256 table whose tile area holds a single word: the tile
  // list is not made larger than that area could hold.
  kit::ByteWriter grid;
  grid.u32(256).u32(256).u32(32).u32(0).u32(0).u32(0).u32(0).u32(0).u32(4 * 65536);
  for (int i = 0; i < 65536; ++i) grid.u32(0);
  grid.u32(4).u32(0).u32(0);
  test::AllocationProbe probe;
  EXPECT_EQ(kit::messageOf([&] { parseOcclusion(grid.data()); }), "Verdeckung: Kachelsätze nicht lückenlos");
  EXPECT_LT(probe.largest(), 1u << 16);
}

TEST(OcclusionUnits, RoundsHalvesAwayFromZeroAndSaturates) {
  EXPECT_EQ(occlusionUnits(20000.0f), 1310720000);
  EXPECT_EQ(occlusionUnits(2.5f / 65536.0f), 3);
  EXPECT_EQ(occlusionUnits(-2.5f / 65536.0f), -3);
  EXPECT_EQ(occlusionUnits(2.4f / 65536.0f), 2);
  EXPECT_EQ(occlusionUnits(0.5f / 65536.0f), 1);
  EXPECT_EQ(occlusionUnits(0.49f / 65536.0f), 0);
  EXPECT_EQ(occlusionUnits(1e10f), INT32_MAX);
  EXPECT_EQ(occlusionUnits(-1e10f), INT32_MIN);
  EXPECT_EQ(occlusionUnits(std::numeric_limits<float>::infinity()), INT32_MAX);
  EXPECT_EQ(occlusionUnits(std::numeric_limits<float>::quiet_NaN()), 0);
}

// One tile with layers at 20,000 and 5,000 world units. Pixel (k, 0): bit
// k of the first row. Far layer: pixels 0 and 1; near layer: pixels 0 and 2.
OcclusionMap twoLayerMap() {
  kit::OcclusionSection s;
  kit::OcclusionLayerSpec far = layer(20000 * kUnit, 0);
  far.rows[0] = 0b011;
  kit::OcclusionLayerSpec near = layer(5000 * kUnit, 0);
  near.rows[0] = 0b101;
  s.tilesX = 2;
  s.tiles = {kit::OcclusionTileSpec{{far, near}}};
  return parseOcclusion(s);
}

TEST(OcclusionQueries, DepthAtTakesTheFirstLayerWithItsBit) {
  const OcclusionMap map = twoLayerMap();
  EXPECT_EQ(map.depthAt(0, 0), 20000.0f);  // both bits set: the farther layer
  EXPECT_EQ(map.depthAt(1, 0), 20000.0f);
  EXPECT_EQ(map.depthAt(2, 0), 5000.0f);
  EXPECT_EQ(map.depthAt(3, 0), -1.0f);   // no bit set
  EXPECT_EQ(map.depthAt(40, 0), 0.0f);   // tile without layers
  EXPECT_EQ(map.depthAt(-1, 0), 0.0f);
  EXPECT_EQ(map.depthAt(0, -1), 0.0f);
  EXPECT_EQ(map.depthAt(64, 0), 0.0f);   // beyond the grid
  EXPECT_EQ(map.depthAt(0, 32), 0.0f);
  EXPECT_EQ(map.tileAt(63, 31), &map.tiles[1]);
  EXPECT_EQ(map.tileAt(64, 0), nullptr);
}

TEST(OcclusionQueries, IsClearAtDecidesByTheNearestLayerAtOrBehind) {
  const OcclusionMap map = twoLayerMap();
  struct Case {
    float depth;
    bool clearAtPixel1;  // far layer's bit set, near layer's clear
    bool clearAtPixel2;  // far layer's bit clear, near layer's set
  };
  const Case cases[] = {
      {10000.0f, false, true},  // the 20,000 layer decides
      {30000.0f, false, true},  // no layer behind: the first layer decides
      {20000.0f, false, true},  // equal depth counts as behind
      {5000.0f, true, false},   // the 5,000 layer decides
      {100.0f, true, false},
      {-4.0f, true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(map.isClearAt(1, 0, c.depth), c.clearAtPixel1) << c.depth;
    EXPECT_EQ(map.isClearAt(2, 0, c.depth), c.clearAtPixel2) << c.depth;
  }
  EXPECT_FALSE(map.isClearAt(40, 0, 10.0f));  // tile without layers
  EXPECT_FALSE(map.isClearAt(-1, 0, 10.0f));
  EXPECT_FALSE(map.isClearAt(0, 40, 10.0f));
}

TEST(OcclusionQueries, DepthIsRoundedBeforeTheComparison) {
  // Layers at 3 and 2 units: a depth of 2.5 units rounds to 3, so the layer
  // at 2 does not lie behind it; at 2.4 units it does.
  kit::OcclusionSection s;
  kit::OcclusionLayerSpec three = layer(3, 0);
  kit::OcclusionLayerSpec two = layer(2, 1);
  s.tiles = {kit::OcclusionTileSpec{{three, two}}};
  const OcclusionMap map = parseOcclusion(s);
  EXPECT_TRUE(map.isClearAt(0, 0, 2.5f / 65536.0f));
  EXPECT_FALSE(map.isClearAt(0, 0, 2.4f / 65536.0f));
}

TEST(OcclusionQueries, DepthDifferenceWrapsAt32Bits) {
  // Layers at 20,000 and −20,000 world units; at 30,000 the difference
  // −20,000 − 30,000 (in units) wraps to a positive 32-bit value, so the
  // second layer counts as behind the point.
  kit::OcclusionSection s;
  s.tiles = {kit::OcclusionTileSpec{{layer(20000 * kUnit, 0xFFFFFFFFu), layer(-20000 * kUnit, 0)}}};
  const OcclusionMap map = parseOcclusion(s);
  EXPECT_TRUE(map.isClearAt(0, 0, 30000.0f));
  EXPECT_FALSE(map.isClearAt(0, 0, 10000.0f));
  EXPECT_EQ(layerAtOrBehind(map.tiles[0], occlusionUnits(30000.0f)), 1u);
}

TEST(OcclusionQueries, IndexedAndScannedTilesAgree) {
  kit::PseudoRandom random(41);
  kit::OcclusionSection s;
  s.tilesX = 4;
  s.tilesY = 2;
  for (int t = 0; t < 8; ++t) {
    kit::OcclusionTileSpec tile;
    const std::uint32_t count = random.below(6);
    for (std::uint32_t i = 0; i < count; ++i) {
      kit::OcclusionLayerSpec l = layer(static_cast<std::int32_t>(random.next()), 0);
      for (std::uint32_t& row : l.rows) row = random.next() & random.next();
      tile.layers.push_back(l);
    }
    s.tiles.push_back(tile);
  }
  const OcclusionMap indexed = parseOcclusion(s);
  OcclusionMap scanned = indexed;
  for (OcclusionTile& tile : scanned.tiles) tile.firstSetLayer.clear();
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 128; ++x) {
      const kit::OcclusionTileSpec& tile = s.tiles[x / 32 + 4 * (y / 32)];
      float expected = tile.layers.empty() ? 0.0f : -1.0f;
      for (const kit::OcclusionLayerSpec& l : tile.layers) {
        if ((l.rows[y % 32] >> (x % 32)) & 1u) {
          expected = static_cast<float>(l.depth / 65536.0);
          break;
        }
      }
      ASSERT_EQ(indexed.depthAt(x, y), expected) << x << "," << y;
      ASSERT_EQ(scanned.depthAt(x, y), expected) << x << "," << y;
    }
  }
}

// The sample room's occluders: a pillar (x 40..72, y 64..192) at depth 300
// in front of a ledge (x 48..160, y 96..128) at depth 800, the background
// far behind. Tile (1,3) and (2,3) layers: 800 (set on the background
// only), 300 (set on background and ledge). Tile (1,4): 300 alone.
TEST(OcclusionQueries, SampleRoomPillarInFrontOfLedge) {
  const OcclusionMap map = parseOcclusion(kit::occlusionOf(kit::sampleRoomSpec()));
  EXPECT_EQ(map.tilesX, 10);
  EXPECT_EQ(map.tilesY, 8);
  ASSERT_EQ(map.extras.size(), 1u);
  EXPECT_EQ(map.extras[0].tiles[0].layers.size(), 1u);
  EXPECT_EQ(map.extras[0].tiles[0].x0, 320);
  EXPECT_EQ(map.tiles[1 + 10 * 3].layers.size(), 2u);
  EXPECT_EQ(map.tiles[3 + 10 * 3].layers.size(), 1u);
  EXPECT_EQ(map.tiles[1 + 10 * 4].layers.size(), 1u);

  // The pillar lies in front of both layers where it covers the ledge; the
  // ledge lies behind the 300 layer only; the background behind both.
  EXPECT_EQ(map.depthAt(50, 100), -1.0f);
  EXPECT_EQ(map.depthAt(80, 100), 300.0f);
  EXPECT_EQ(map.depthAt(35, 100), 800.0f);
  EXPECT_EQ(map.depthAt(100, 110), -1.0f);  // ledge, whose tile has only its own layer
  EXPECT_EQ(map.depthAt(45, 150), -1.0f);   // pillar below the ledge
  EXPECT_EQ(map.depthAt(33, 150), 300.0f);  // background beside it
  EXPECT_EQ(map.depthAt(100, 140), 0.0f);   // tile without occluders
  EXPECT_EQ(map.depthAt(319, 239), 0.0f);

  // Behind the pillar (500) the layer chosen is 800, clear on the pillar:
  // the surface lies in front. On the background the same layer is set.
  EXPECT_TRUE(map.isClearAt(50, 100, 500.0f));
  EXPECT_FALSE(map.isClearAt(35, 100, 500.0f));
  // In front of the ledge (500) the 800 layer decides and is clear there;
  // nearer than 300 the 300 layer decides and is set on the ledge.
  EXPECT_TRUE(map.isClearAt(80, 100, 500.0f));
  EXPECT_FALSE(map.isClearAt(80, 100, 200.0f));
  // Beyond every layer the first (800) decides.
  EXPECT_TRUE(map.isClearAt(80, 100, 1000.0f));
  EXPECT_FALSE(map.isClearAt(35, 100, 1000.0f));
  EXPECT_TRUE(map.isClearAt(45, 150, 400.0f));
  EXPECT_FALSE(map.isClearAt(33, 150, 400.0f));
  EXPECT_FALSE(map.isClearAt(100, 140, 400.0f));
}

}  // namespace
}  // namespace halvex
