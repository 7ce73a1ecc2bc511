/*
 * Tests parseRoomGeometry, which reads a geometry section in order. It reads head counts and
 * bounds, a cell grid, an index list, triangle words, face records, a block of 12-byte records and
 * vertices, then keeps the rest as a tail. Blocks it does not decode stay as views into the
 * section bytes, so ParsedGeometry keeps those bytes alive next to the result. Because the layout
 * is sequential, errors and truncation points show the order of checks. Head counts are checked
 * for plausibility and against the bytes left, so a false count cannot make the face list outgrow
 * the section.
 */
#include "engine/formats/room_geometry.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/formats/allocation_probe.h"
#include "tests/formats/room_test_support.h"
#include "tests/kit/messages.h"
#include "tests/kit/room_writer.h"

namespace halvex {
namespace {

using Bytes = std::vector<std::uint8_t>;
using test::nearPoint;
using test::ParsedGeometry;

std::string geometryFailure(const Bytes& bytes) {
  return kit::messageOf([&] { parseRoomGeometry(viewOf(bytes)); });
}

std::string geometryFailure(const kit::GeometrySection& section) { return geometryFailure(kit::geometrySectionBytes(section)); }

TEST(RoomGeometry, SampleRoom) {
  const ParsedGeometry parsed(kit::geometryOf(kit::sampleRoomSpec()));
  const RoomGeometry& g = parsed.geometry;
  EXPECT_TRUE(nearPoint(g.boundsMin, {-200.0f, 0.0f, -200.0f}));
  EXPECT_TRUE(nearPoint(g.boundsMax, {300.0f, 120.0f, 150.0f}));
  EXPECT_EQ(g.gridRecordCount, 2u);
  EXPECT_EQ(g.doorSetCount, 6u);
  EXPECT_EQ(g.planeCount, 6u);
  EXPECT_EQ(g.countE, 2u);
  EXPECT_EQ(g.cellsX, 2);
  EXPECT_EQ(g.cellsY, 1);
  EXPECT_EQ(g.cellsZ, 2);
  ASSERT_EQ(g.vertices.size(), 22u);
  ASSERT_EQ(g.indices.size(), 24u);
  ASSERT_EQ(g.faces.size(), 6u);

  const std::uint32_t kinds[] = {1, 3, 1, 1, 3, 0x704};
  for (std::uint32_t i = 0; i < 6; ++i) {
    EXPECT_EQ(g.faces[i].kind, kinds[i]) << i;
    EXPECT_EQ(g.faces[i].cornerCount, 4u);
    EXPECT_EQ(g.faces[i].group, i);
    // Every sample face has four corners, and their indices follow one another, so face i starts
    // at index 4i.
    EXPECT_EQ(g.faces[i].firstIndex, 4 * i);
  }
  EXPECT_EQ(g.faces[5].kindByte(), kFaceClickZone);
  EXPECT_EQ(g.faces[1].param, 0x5A030201u);
  EXPECT_EQ(g.faces[4].param, 0x01000100u);  // area 0, room 1, exit 0, number 1, door set 0
  EXPECT_TRUE(nearPoint(g.faces[0].min, {-200.0f, 0.0f, -200.0f}));
  EXPECT_TRUE(nearPoint(g.faces[0].max, {200.0f, 0.0f, 0.0f}));
  EXPECT_TRUE(nearPoint(g.faces[1].max, {50.0f, 120.0f, 150.0f}));
  EXPECT_EQ(g.faces[2].planeD, -20.0f);

  // The alcove shares two corners with the hall.
  EXPECT_TRUE(nearPoint(g.corner(g.faces[3], 0), {200.0f, 0.0f, -200.0f}));
  EXPECT_TRUE(nearPoint(g.corner(g.faces[3], 1), {300.0f, 0.0f, -200.0f}));
  // Shared corners reuse a vertex index instead of adding a vertex: 24 indices need only 22
  // vertices.
  EXPECT_EQ(g.indices[12], g.indices[1]);
  EXPECT_EQ(g.indices[15], g.indices[2]);

  EXPECT_EQ(g.doorSetBlock.size, 1028u);
  EXPECT_EQ(g.doorSetBlock.readU32(0), 0x00D00Au);
  // Door-set block and grid are checked by pointer, so both are views into the section bytes, not
  // copies.
  EXPECT_EQ(g.doorSetBlock.data, parsed.bytes.data() + 44);
  EXPECT_EQ(g.grid.data, parsed.bytes.data() + 1132);
  EXPECT_EQ(g.grid.size, 24u + 8u);  // 2·3 + 8·2 = 22 bytes padded to 24, then 2·4 cells
  // 36 triangle words for six quads is 6 per face, 3 · (4 − 2).
  EXPECT_EQ(g.triangles.size, 36u * 4);
  EXPECT_EQ(g.afterFaces.size, 24u);
  // Planes 6·12, E records 2·60, head 44, one transition 36, ten border
  // edges of 40, one step of 48.
  EXPECT_EQ(g.tail.size, 72u + 120 + 44 + 36 + 400 + 48);
  EXPECT_EQ(g.tail.data + g.tail.size, parsed.bytes.data() + parsed.bytes.size());
}

TEST(RoomGeometry, CornerCountsTriangleWordsAndPadding) {
  struct Case {
    std::vector<int> corners;
    std::uint32_t indexCount;
    std::uint32_t triangleWords;
  };
  // Triangle words are 3 · (corners − 2) per face. For 3, 4, 4, 5 corners that gives 3 + 6 + 6 + 9
  // = 24, with 16 indices. With no faces both are 0.
  const Case cases[] = {
      {{3, 4, 4, 5}, 16, 24},
      {{3, 4, 4, 5, 3}, 19, 27},  // 38 index bytes: two bytes of padding follow
      {{3}, 3, 3},
      {{}, 0, 0},
  };
  for (const Case& c : cases) {
    kit::RoomSpec spec;
    for (std::size_t f = 0; f < c.corners.size(); ++f) {
      kit::RoomFace face;
      face.kind = 4;
      for (int k = 0; k < c.corners[f]; ++k) {
        face.corners.push_back({static_cast<float>(k), 10.0f * static_cast<float>(f), static_cast<float>(k * k)});
      }
      spec.faces.push_back(face);
    }
    const ParsedGeometry parsed(kit::geometryOf(spec));
    EXPECT_EQ(parsed.geometry.indices.size(), c.indexCount);
    EXPECT_EQ(parsed.geometry.triangles.size, 4 * c.triangleWords);
    ASSERT_EQ(parsed.geometry.faces.size(), c.corners.size());
    if (c.corners.size() > 1) {
      // A five-face section's last face starts at 19 − 3 = 16.
      EXPECT_EQ(parsed.geometry.faces.back().firstIndex, c.indexCount - c.corners.back());
    }

    kit::GeometrySection wrong = kit::geometryOf(spec);
    // Three words more than the corners require must be refused, even with no faces, so the
    // triangle count is checked against the corners.
    wrong.triangleWords = std::vector<std::uint32_t>(c.triangleWords + 3, 0);
    EXPECT_EQ(geometryFailure(wrong), "Geometrie: Dreiecksliste passt nicht") << c.indexCount;
  }
}

TEST(RoomGeometry, CellCountIsA32BitProduct) {
  kit::GeometrySection g = kit::geometryOf(kit::sampleRoomSpec());
  // 65536 · 65536 · 3 wraps to 0 in 32 bits, and a cell count of 0 is accepted. The grid then
  // holds only the 24 padded bytes of grid records and no cell words.
  g.cellsX = 65536;
  g.cellsY = 65536;
  g.cellsZ = 3;
  g.cellCount = 0;  // 65536 · 65536 · 3 wraps to 0
  const ParsedGeometry parsed(g);
  EXPECT_EQ(parsed.geometry.cellsX, 65536);
  EXPECT_EQ(parsed.geometry.grid.size, 24u);
}

TEST(RoomGeometry, Errors) {
  struct Case {
    const char* name;
    void (*edit)(kit::GeometrySection&);
    std::string message;
  };
  const Case cases[] = {
      {"cells 2·3·4 with a count of 23",
       [](kit::GeometrySection& g) { g.cellsX = 2, g.cellsY = 3, g.cellsZ = 4, g.cellCount = 23; },
       "Geometrie: Rasterzellen passen nicht zu nx*ny*nz"},
      {"100,001 faces", [](kit::GeometrySection& g) { g.headWords[8] = 100001; }, "Geometrie: Zähler unplausibel"},
      {"65,537 vertices", [](kit::GeometrySection& g) { g.headWords[268] = 65537; }, "Geometrie: Zähler unplausibel"},
      {"1,000,001 grid records", [](kit::GeometrySection& g) { g.headWords[6] = 1000001; },
       "Geometrie: Zähler unplausibel"},
      {"grid count 10,000,001", [](kit::GeometrySection& g) { g.headWords[282] = 10000001; },
       "Geometrie: Zähler unplausibel"},
      {"grid count 10,000,000", [](kit::GeometrySection& g) { g.headWords[282] = 10000000; },
       "Geometrie: Raster zu lang"},
      {"cells beyond the section",
       [](kit::GeometrySection& g) { g.headWords[276] = 1000000, g.headWords[277] = 500000; },
       "Geometrie: Raster zu lang"},
      {"index list too long", [](kit::GeometrySection& g) { g.indexCountWord = 0x7FFFFFFF; },
       "Geometrie: Indexliste zu lang"},
      {"triangle list too long", [](kit::GeometrySection& g) { g.triangleCountWord = 0x3FFFFFFF; },
       "Geometrie: Dreiecksliste zu lang"},
      {"one corner too many", [](kit::GeometrySection& g) { g.faces[2].cornerCount = 5; },
       "Geometrie: Eckenzahl der Flächen passt nicht zur Indexliste"},
      {"12-byte records past the end", [](kit::GeometrySection& g) { g.afterFaceCountWord = 0x20000000; },
       "Geometrie: Block nach den Flächen zu lang"},
      {"vertices past the end",
       [](kit::GeometrySection& g) { g.headWords[268] = 65536, g.tail = Bytes{}; },
       "Geometrie: Ecken reichen über das Ende"},
      {"index equal to the vertex count", [](kit::GeometrySection& g) { g.faces[5].corners[2] = 22; },
       "Geometrie: Eckindex außerhalb"},
  };
  // Limits shown by these cases and the other tests: more than 100,000 faces, 65,536 vertices,
  // 1,000,000 grid records or 10,000,000 grid cells is implausible. A grid count of exactly
  // 10,000,000 passes that check and fails on length instead. A vertex index must be below the
  // vertex count.
  for (const Case& c : cases) {
    kit::GeometrySection g = kit::geometryOf(kit::sampleRoomSpec());
    c.edit(g);
    EXPECT_EQ(geometryFailure(g), c.message) << c.name;
  }
}

TEST(RoomGeometry, ShortSections) {
  // Sample layout: head and grid end at 1,164; index count, 48 bytes of
  // indices, triangle count, 144 bytes of triangles end at 1,364; six faces
  // at 1,652; record count and two records at 1,680; 22 vertices at 1,944.
  const Bytes whole = kit::geometrySectionBytes(kit::geometryOf(kit::sampleRoomSpec()));
  // 1,944 bytes reach the end of the vertices, and 720 more are the tail worked out in the sample
  // test.
  ASSERT_EQ(whole.size(), 1944u + 720);
  const std::string read = "ByteView::read außerhalb des Bereichs";
  // A cut where a fixed-size field can't be read gives ByteView's read error. A cut after a count
  // has been read, where its block no longer fits, gives that block's own message. At 1,200 the
  // index count at 1,164 is read, but its 48 bytes would end at 1,216.
  const std::pair<std::size_t, std::string> cases[] = {
      {1131, "Geometrie: Abschnitt zu kurz"},
      {1164, read},
      {1166, read},
      {1200, "Geometrie: Indexliste zu lang"},
      {1216, read},
      {1220, "Geometrie: Dreiecksliste zu lang"},
      {1364, read},
      {1400, read},
      {1652, read},
      {1679, "Geometrie: Block nach den Flächen zu lang"},
      {1700, "Geometrie: Ecken reichen über das Ende"},
      {1943, "Geometrie: Ecken reichen über das Ende"},
  };
  for (const auto& [size, message] : cases) {
    EXPECT_EQ(geometryFailure(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size))), message) << size;
  }
  // A section that ends right after the vertices is valid, with an empty tail.
  const Bytes noTail(whole.begin(), whole.begin() + 1944);
  EXPECT_EQ(parseRoomGeometry(viewOf(noTail)).tail.size, 0u);
}

TEST(RoomGeometry, LyingFaceCountAllocatesOnlyWhatTheBytesHold) {
  // 100,000 faces promised, six present: the records after them read as
  // faces until the section ends, and the face list never grows past what
  // the section could hold.
  kit::GeometrySection g = kit::geometryOf(kit::sampleRoomSpec());
  g.headWords[8] = 100000;
  const Bytes bytes = kit::geometrySectionBytes(g);
  test::AllocationProbe probe;
  EXPECT_EQ(geometryFailure(bytes), "ByteView::read außerhalb des Bereichs");
  // 100,000 faces of 48 section bytes each would need 4.8 MB. The largest allocation must stay
  // under 64 KiB, so the face list can only grow with what the bytes actually hold.
  EXPECT_LT(probe.largest(), 64u * 1024);
}

}  // namespace
}  // namespace halvex
