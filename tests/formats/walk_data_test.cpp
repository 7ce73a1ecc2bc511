/*
 * Checks buildWalkData, which reads the walk part of a parsed room geometry: floors, planes,
 * exits, door sets, transitions, border edges and steps. Each case builds a geometry section with
 * the test kit, often from the sample room, changes one field and parses it through ParsedGeometry
 * so the geometry's views stay valid. Failures are compared by exact message, and one test counts
 * allocations so that counts claimed in the head cannot reserve memory the bytes do not hold.
 */
#include "engine/formats/walk_data.h"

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

// The parsed geometry is kept alive for the call because the walk data is built from views into
// its bytes.
std::string walkDataFailure(const kit::GeometrySection& section) {
  const ParsedGeometry parsed(section);
  return kit::messageOf([&] { buildWalkData(parsed.geometry); });
}

// Values come from the sample room: a hall, an alcove beside it at x = 200 and a dais 20 units up,
// with kit filler words whose high byte tells record types apart.
TEST(WalkData, SampleRoom) {
  const ParsedGeometry parsed(kit::geometryOf(kit::sampleRoomSpec()));
  const WalkData walk = buildWalkData(parsed.geometry);

  // The floor list holds the indices of the floor faces, here faces 0, 2 and 3, and the planes
  // list has one entry per face group.
  EXPECT_EQ(walk.floors, (std::vector<std::uint32_t>{0, 2, 3}));
  ASSERT_EQ(walk.planes.size(), 6u);
  EXPECT_TRUE(nearPoint(walk.planes[0], {0.0f, 1.0f, 0.0f}));
  EXPECT_TRUE(nearPoint(walk.planes[2], {0.0f, 1.0f, 0.0f}));
  // The alcove's door faces along −x or +x.
  EXPECT_EQ(std::fabs(walk.planes[4].x), 1.0f);

  // Exits follow face order; the door's fourth parameter byte 90 is 0x5A, whose low nibble 10
  // gives the exit number and whose high nibble 5 gives the door set.
  ASSERT_EQ(walk.exits.size(), 2u);
  const WalkExit& door = walk.exits[0];
  EXPECT_EQ(door.face, 1u);
  EXPECT_EQ(door.targetArea, 1);  // param bytes 1, 2, 3, 90
  EXPECT_EQ(door.targetRoom, 2);
  EXPECT_EQ(door.targetExit, 3);
  EXPECT_EQ(door.exitNumber, 10);
  EXPECT_EQ(door.doorSet, 5);
  const WalkExit& side = walk.exits[1];
  EXPECT_EQ(side.face, 4u);
  EXPECT_EQ(side.targetArea, 0);
  EXPECT_EQ(side.targetRoom, 1);
  EXPECT_EQ(side.exitNumber, 1);
  EXPECT_EQ(side.doorSet, 0);

  EXPECT_EQ(walk.doorSetHeader, 0x00D00Au);
  // Six door sets, each four points with 32 stored words between them; set 3's point D is the
  // origin.
  ASSERT_EQ(walk.doorSets.size(), 6u);
  EXPECT_TRUE(nearPoint(walk.doorSets[0].pointA(), {300.0f, 50.0f, -100.0f}));
  EXPECT_TRUE(nearPoint(walk.doorSets[0].pointB(), {270.0f, 0.0f, -100.0f}));
  EXPECT_TRUE(nearPoint(walk.doorSets[0].pointC(), {230.0f, 0.0f, -100.0f}));
  EXPECT_TRUE(nearPoint(walk.doorSets[0].pointD(), {295.0f, 0.0f, -100.0f}));
  EXPECT_TRUE(nearPoint(walk.doorSets[5].pointD(), {0.0f, 20.0f, 145.0f}));
  EXPECT_TRUE(nearPoint(walk.doorSets[3].pointD(), {0.0f, 0.0f, 0.0f}));
  EXPECT_EQ(walk.doorSets[5].words[0], 0xD5000500u);  // words between the points as stored
  EXPECT_EQ(walk.doorSets[5].words[31], 0xD500051Fu);

  // Hall and alcove meet at x = 200, between vertices 1 and 2.
  ASSERT_EQ(walk.transitions.size(), 1u);
  const WalkTransition& t = walk.transitions[0];
  EXPECT_EQ(t.vertexA, 1u);
  EXPECT_EQ(t.vertexB, 2u);
  EXPECT_EQ(t.floorA, 0u);
  EXPECT_EQ(t.floorB, 2u);
  EXPECT_TRUE(nearPoint(t.point, {200.0f, 0.0f, -100.0f}));
  EXPECT_EQ(t.word7, 0x77000000u);
  EXPECT_EQ(t.word8, 0x88000000u);

  // One border edge per floor outline edge, 10 in all; their indices are what steps refer to.
  ASSERT_EQ(walk.borderEdges.size(), 10u);
  EXPECT_EQ(walk.borderEdges[1].vertexA, 2u);  // hall edge 2: (200,0,0) to (−200,0,0)
  EXPECT_EQ(walk.borderEdges[1].vertexB, 3u);
  EXPECT_TRUE(nearPoint(walk.borderEdges[1].pointB, {-200.0f, 0.0f, 0.0f}));
  EXPECT_TRUE(nearPoint(walk.borderEdges[3].pointA, {-200.0f, 20.0f, 0.0f}));  // dais edge 0
  EXPECT_EQ(walk.borderEdges[9].word9, 0xAA000009u);

  // The one step joins floor 0 to floor 1 through border edges 1 and 3, from the hall edge at
  // height 0 up to the dais edge at height 20.
  ASSERT_EQ(walk.steps.size(), 1u);
  const WalkStep& s = walk.steps[0];
  EXPECT_EQ(s.floorA, 0u);
  EXPECT_EQ(s.floorB, 1u);
  EXPECT_EQ(s.edgeA, 1u);
  EXPECT_EQ(s.edgeB, 3u);
  EXPECT_TRUE(nearPoint(s.pointA, {0.0f, 0.0f, 0.0f}));
  EXPECT_TRUE(nearPoint(s.pointB, {0.0f, 20.0f, 0.0f}));
  EXPECT_EQ(s.word11, 0xCC000000u);
}

TEST(WalkData, ExitParamBytes) {
  // The low three bytes are area, room and exit; the top byte's low nibble is the exit number and
  // its high nibble the door set, as the 0x0F and 0xF0 top bytes show each nibble alone.
  const std::pair<std::uint32_t, WalkExit> cases[] = {
      {0x5A030201u, {7, 1, 2, 3, 10, 5}},
      {0xFFFFFFFFu, {7, 255, 255, 255, 15, 15}},
      {0x0F000000u, {7, 0, 0, 0, 15, 0}},
      {0xF0000000u, {7, 0, 0, 0, 0, 15}},
  };
  for (const auto& [param, e] : cases) {
    const WalkExit x = unpackExit(7, param);
    EXPECT_EQ(x.face, 7u);
    EXPECT_EQ(x.targetArea, e.targetArea) << param;
    EXPECT_EQ(x.targetRoom, e.targetRoom) << param;
    EXPECT_EQ(x.targetExit, e.targetExit) << param;
    EXPECT_EQ(x.exitNumber, e.exitNumber) << param;
    EXPECT_EQ(x.doorSet, e.doorSet) << param;
  }
}

TEST(WalkData, DoorSetCount) {
  // At most 8 door sets are read: 12 yields 8, and smaller counts including 0 are taken as they
  // stand.
  const std::pair<std::uint32_t, std::size_t> cases[] = {{12, 8}, {8, 8}, {3, 3}, {0, 0}};
  for (const auto& [count, expected] : cases) {
    kit::GeometrySection g = kit::geometryOf(kit::sampleRoomSpec());
    g.doorSetCount = count;
    const ParsedGeometry parsed(g);
    const WalkData walk = buildWalkData(parsed.geometry);
    ASSERT_EQ(walk.doorSets.size(), expected) << count;
    // Sets 6 and 7 hold the block's filler words.
    if (expected == 8) {
      // The kit writes 32 words per set, so word 0 of set 7 is filler number 1 + 7 × 32.
      EXPECT_EQ(walk.doorSets[7].words[0], 0xDB000000u + 1 + 7 * 32);
    }
  }
}

TEST(WalkData, RoomWithoutFloors) {
  kit::RoomSpec spec;
  // One click-zone face and no floor faces: empty lists are a valid result, not an error.
  spec.faces = {kit::clickZoneFace({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}}, 3)};
  const ParsedGeometry parsed(kit::geometryOf(spec));
  const WalkData walk = buildWalkData(parsed.geometry);
  EXPECT_TRUE(walk.floors.empty());
  EXPECT_TRUE(walk.exits.empty());
  EXPECT_TRUE(walk.borderEdges.empty());

  kit::GeometrySection claimsOne = kit::geometryOf(spec);
  // A head count of 1 with no floor faces must be refused, so the head count is checked against
  // the faces.
  claimsOne.floorData.floorCount = 1;
  EXPECT_EQ(walkDataFailure(claimsOne), "Laufdaten: Bodenzahl im Kopf passt nicht zu den Bodenflächen");
}

TEST(WalkData, TransitionJoiningAFloorWithItself) {
  kit::GeometrySection g = kit::geometryOf(kit::sampleRoomSpec());
  // The added record joins floor 0 with floor 0; it is kept and counted rather than refused.
  g.floorData.transitions.push_back({0, 3, {}, 0, 0, 0, 0});
  const ParsedGeometry parsed(g);
  EXPECT_EQ(buildWalkData(parsed.geometry).transitions.size(), 2u);
}

TEST(WalkData, ManyERecords) {
  kit::GeometrySection g = kit::geometryOf(kit::sampleRoomSpec());
  // 10000 E records is the largest count accepted; 10001 is refused in the error test, and they
  // are skipped rather than stored, so the step still parses.
  g.floorData.eRecordCount = 10000;  // 600,000 bytes after the planes
  const ParsedGeometry parsed(g);
  EXPECT_EQ(buildWalkData(parsed.geometry).steps.size(), 1u);
}

TEST(WalkData, Errors) {
  struct Case {
    const char* name;
    void (*edit)(kit::GeometrySection&);
    std::string message;
  };
  const std::string read = "ByteView::read außerhalb des Bereichs";
  const std::string skip = "ByteReader::skip außerhalb des Bereichs";
  // Floor indices run 0 to 2 and border edge indices 0 to 9, so 3 and 10 lie just outside; vertex
  // 22 lies past the sample's vertices. Head word 270 holds the plane count and 272 the E record
  // count the reader uses, while floorData.eRecordCount sets how many the kit writes. Counts above
  // 100000 are refused before any record is read.
  const Case cases[] = {
      {"click zone whose group equals the plane count", [](kit::GeometrySection& g) { g.faces[5].group = 6; },
       "Laufdaten: Gruppe ohne Ebene"},
      {"10,001 E records", [](kit::GeometrySection& g) { g.headWords[272] = 10001; },
       "Laufdaten: Zahl E unplausibel"},
      {"floor count 4", [](kit::GeometrySection& g) { g.floorData.floorCount = 4; },
       "Laufdaten: Bodenzahl im Kopf passt nicht zu den Bodenflächen"},
      {"100,001 transitions", [](kit::GeometrySection& g) { g.floorData.transitionCount = 100001; },
       "Laufdaten: Zähler unplausibel"},
      {"100,001 border edges", [](kit::GeometrySection& g) { g.floorData.borderEdgeCount = 100001; },
       "Laufdaten: Zähler unplausibel"},
      {"100,001 steps", [](kit::GeometrySection& g) { g.floorData.stepCount = 100001; },
       "Laufdaten: Zähler unplausibel"},
      {"transition to floor 3", [](kit::GeometrySection& g) { g.floorData.transitions[0].floorB = 3; },
       "Laufdaten: Übergang zeigt außerhalb"},
      {"transition from vertex 22", [](kit::GeometrySection& g) { g.floorData.transitions[0].vertexA = 22; },
       "Laufdaten: Übergang zeigt außerhalb"},
      {"border edge to vertex 22", [](kit::GeometrySection& g) { g.floorData.borderEdges[9].vertexB = 22; },
       "Laufdaten: Randkante zeigt außerhalb"},
      {"step from floor 3", [](kit::GeometrySection& g) { g.floorData.steps[0].floorA = 3; },
       "Laufdaten: Stufe zeigt außerhalb"},
      {"step to edge 10", [](kit::GeometrySection& g) { g.floorData.steps[0].edgeB = 10; },
       "Laufdaten: Stufe zeigt außerhalb"},
      // A bad record is reported before the missing ones after it.
      {"bad transition, then missing ones",
       [](kit::GeometrySection& g) {
         g.floorData.transitions[0].floorA = 9;
         g.floorData.transitionCount = 50000;
       },
       "Laufdaten: Übergang zeigt außerhalb"},
      {"planes past the end", [](kit::GeometrySection& g) { g.headWords[270] = 1000, g.tail = Bytes(100); }, read},
      {"E records past the end", [](kit::GeometrySection& g) { g.floorData.eRecordCount = 0, g.headWords[272] = 30; },
       skip},
      {"head cut in its last 28 bytes",
       [](kit::GeometrySection& g) {
         g.tail = kit::floorDataBytes(g.floorData, 3);
         // Planes take 12 bytes each and E records 60, so the cut keeps 20 bytes of the head and
         // loses its last 28.
         g.tail->resize(6 * 12 + 2 * 60 + 20);  // planes, E records, 20 bytes of the head
       },
       skip},
      {"missing border edges", [](kit::GeometrySection& g) { g.floorData.borderEdgeCount = 11; }, read},
  };
  for (const Case& c : cases) {
    kit::GeometrySection g = kit::geometryOf(kit::sampleRoomSpec());
    c.edit(g);
    EXPECT_EQ(walkDataFailure(g), c.message) << c.name;
  }
}

TEST(WalkData, LyingCountsAllocateOnlyWhatTheBytesHold) {
  kit::GeometrySection g = kit::geometryOf(kit::sampleRoomSpec());
  // 100000 transitions pass the plausibility check but only the sample's records follow; with
  // edges and steps cleared, the reader runs out of bytes.
  g.floorData.transitionCount = 100000;
  g.floorData.borderEdges.clear();
  g.floorData.steps.clear();
  const ParsedGeometry parsed(g);
  test::AllocationProbe probe;
  EXPECT_EQ(kit::messageOf([&] { buildWalkData(parsed.geometry); }), "ByteView::read außerhalb des Bereichs");
  // No allocation reaches 4096 bytes, so space is not reserved from the claimed count.
  EXPECT_LT(probe.largest(), 4096u);
}

}  // namespace
}  // namespace halvex
