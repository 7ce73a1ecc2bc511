/*
 * Checks the navigation mesh built from kit rooms: its floor polygons, the links and areas between
 * them, the triangles each floor is cut into with their links, and the point queries and sliding
 * moves run over them. Most tests read a kit room spec through readNavRoom, which builds the mesh
 * from the room's geometry and floor data, and then compare fields against expected values case by
 * case. Two tests feed very large floors and link counts to show that the ear-test and link
 * budgets keep the build bounded. One test edits the floor data so that NavMesh::build must refuse
 * it.
 */
#include "engine/world/nav_mesh.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/world/floor_triangulation.h"
#include "tests/formats/room_test_support.h"
#include "tests/kit/messages.h"
#include "tests/kit/nav_rooms.h"
#include "tests/world/nav_room.h"

namespace halvex::game {
namespace {

using halvex::test::nearPoint;
using test::readNavRoom;
using test::ReadRoom;

// One expected floor or triangle link: the floor or triangle it leads to, its two end points, and
// whether it is a step. The triangle-link table leaves step false, and its comparison ignores it.
struct ExpectedLink {
  std::int32_t neighbour;
  Vec3 start;
  Vec3 end;
  bool step;
};

// Wraps floor faces in an otherwise default room spec, so the room has no transitions or steps.
// withFloors({}) gives the floorless room used by the empty cases.
kit::RoomSpec withFloors(std::vector<kit::RoomFace> faces) {
  kit::RoomSpec spec;
  spec.faces = std::move(faces);
  return spec;
}

// A step from floor 0's north edge to floor 1's west edge, which runs
// across it: the west edge projects onto a single point of the north edge.
kit::RoomSpec crossingStepSpec() {
  // Per the case table, the step's overlap falls below 0.001, so the link covers all of floor 0's
  // edge, from (100,0,100) to (0,0,100), and is stored at both floors.
  kit::RoomSpec spec = withFloors({kit::floorRect(0, 0, 100, 100, 0), kit::floorRect(100, 200, 200, 300, 30)});
  spec.steps = {{0, 2, 1, 3}};
  return spec;
}

kit::RoomSpec selfLinkedSpec() {
  kit::RoomSpec spec = withFloors({kit::floorRect(0, 0, 100, 100, 0)});
  // A transition from floor 0 to floor 0 itself. The case table expects it to yield no link at all
  // and to leave a single area.
  spec.transitions = {{0, 0}};
  return spec;
}

TEST(NavMesh, FloorsLinksAndAreas) {
  const struct {
    std::string name;
    kit::RoomSpec spec;
    std::vector<std::int32_t> faces;
    std::vector<std::int32_t> areas;
    // links[i] lists floor i's links in the order the mesh stores them. In the sample room the
    // transition to floor 2 comes before the step to floor 1, and faces shows that face 1 is no
    // floor.
    std::vector<std::vector<ExpectedLink>> links;
  } cases[] = {
      {"sample room: transitions before steps",
       kit::sampleRoomSpec(),
       {0, 2, 3},
       {0, 0, 0},
       {{{2, {200, 0, -200}, {200, 0, 0}, false}, {1, {200, 0, 0}, {-200, 0, 0}, true}},
        {{0, {200, 0, 0}, {-200, 0, 0}, true}},
        {{0, {200, 0, -200}, {200, 0, 0}, false}}}},
      {"floors joined by a step share an area; the step links the overlap",
       kit::stepRoomSpec(),
       {0, 1, 2, 3},
       {0, 0, 1, 2},
       {{{1, {100, 0, 100}, {50, 0, 100}, true}}, {{0, {100, 0, 100}, {50, 0, 100}, true}}, {}, {}}},
      {"a step overlap below 0.001 links the whole first edge",
       crossingStepSpec(),
       {0, 1},
       {0, 0},
       {{{1, {100, 0, 100}, {0, 0, 100}, true}}, {{0, {100, 0, 100}, {0, 0, 100}, true}}}},
      {"a floor linked to itself", selfLinkedSpec(), {0}, {0}, {{}}},
      {"no floors", withFloors({}), {}, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const NavMesh mesh = readNavRoom(c.spec).mesh;
    // floorLinks is indexed by floor just like floors, so both must have one entry per expected
    // floor before the loop below indexes them.
    ASSERT_EQ(mesh.floors.size(), c.faces.size());
    ASSERT_EQ(mesh.floorLinks.size(), c.faces.size());
    // Collects the distinct expected area numbers, so areaCount is checked against how many there
    // are. The sample room's {0,0,0} gives 1 area, and the step room's {0,0,1,2} gives 3.
    std::set<std::int32_t> areas;
    for (std::size_t i = 0; i < c.faces.size(); ++i) {
      EXPECT_EQ(mesh.floors[i].face, c.faces[i]);
      EXPECT_EQ(mesh.floors[i].area, c.areas[i]);
      areas.insert(c.areas[i]);
      ASSERT_EQ(mesh.floorLinks[i].size(), c.links[i].size()) << "floor " << i;
      for (std::size_t k = 0; k < c.links[i].size(); ++k) {
        const FloorLink& link = mesh.floorLinks[i][k];
        EXPECT_EQ(link.neighbour, c.links[i][k].neighbour);
        EXPECT_TRUE(nearPoint(link.start, c.links[i][k].start, 1e-4f));
        EXPECT_TRUE(nearPoint(link.end, c.links[i][k].end, 1e-4f));
        EXPECT_EQ(link.step, c.links[i][k].step);
      }
    }
    EXPECT_EQ(mesh.areaCount, static_cast<std::int32_t>(areas.size()));
  }
}

TEST(NavMesh, RefusesFloorDataOfAnotherGeometry) {
  const ReadRoom room(kit::sampleRoomSpec());
  const struct {
    std::string name;
    void (*edit)(WalkData&);
  } cases[] = {
      {"a floor face beyond the faces", [](WalkData& w) { w.floors.push_back(99); }},
      {"a face group without a plane", [](WalkData& w) { w.planes.resize(2); }},
      {"a transition vertex beyond the vertices", [](WalkData& w) { w.transitions[0].vertexB = 999; }},
      {"a transition floor beyond the floors", [](WalkData& w) { w.transitions[0].floorA = 3; }},
      {"a step edge beyond the border edges", [](WalkData& w) { w.steps[0].edgeB = 99; }},
      {"a border edge vertex beyond the vertices", [](WalkData& w) { w.borderEdges[w.steps[0].edgeA].vertexA = 999; }},
  };
  for (const auto& c : cases) {
    // Each case edits its own copy of the room's floor data, so one broken index does not carry
    // into the next case.
    WalkData walk = room.walk;
    c.edit(walk);
    // build must throw with this one message for every edit, whether the bad index is a floor, a
    // plane, a transition, a step or a border edge.
    EXPECT_EQ(kit::messageOf([&] { NavMesh::build(room.data.geometry, walk); }),
              "Laufnetz: Laufdaten passen nicht zur Geometrie")
        << c.name;
  }
}

TEST(NavMesh, FloorRecord) {
  const NavMesh mesh = readNavRoom(kit::stepRoomSpec()).mesh;
  const FloorPolygon& high = mesh.floors[1];
  // Floor 1 of the step room is a level quad at height 20. Its plane is stored as normal (0,1,0)
  // and d = -20, so normal·p + d is 20 - 20 = 0 on it. Its centre equals the middle of its x and z
  // bounds here.
  EXPECT_TRUE(nearPoint(high.normal, {0, 1, 0}));
  EXPECT_EQ(high.d, -20.0f);
  ASSERT_EQ(high.corners.size(), 4u);
  EXPECT_TRUE(nearPoint(high.corners[2], {300, 20, 200}));
  EXPECT_TRUE(nearPoint(high.centre, {175, 20, 150}));
  EXPECT_EQ(high.minX, 50.0f);
  EXPECT_EQ(high.maxX, 300.0f);
  EXPECT_EQ(high.minZ, 100.0f);
  EXPECT_EQ(high.maxZ, 200.0f);
  EXPECT_FALSE(high.steep());
  // Floor 3 stands almost upright, with a normal y of only 0.04, and steep() reports it. That same
  // floor is fanned in the Triangles test.
  EXPECT_TRUE(mesh.floors[3].steep());
  EXPECT_NEAR(mesh.floors[3].normal.y, 0.04f, 1e-4f);
}

struct ExpectedTriangle {
  Vec3 a;
  Vec3 b;
  Vec3 c;
};

// floorTriangles(floor) gives the floor's triangle indices as a range. Each triangle must carry
// the floor number and match the expected corners in order, within nearPoint's default tolerance.
void expectTriangles(const NavMesh& mesh, std::int32_t floor, const std::vector<ExpectedTriangle>& expected) {
  const auto range = mesh.floorTriangles(floor);
  ASSERT_EQ(range.size(), expected.size()) << "floor " << floor;
  std::size_t k = 0;
  for (const std::int32_t t : range) {
    const NavTriangle& got = mesh.triangles[static_cast<std::size_t>(t)];
    EXPECT_EQ(got.floor, floor);
    EXPECT_TRUE(nearPoint(got.a, expected[k].a)) << "triangle " << t;
    EXPECT_TRUE(nearPoint(got.b, expected[k].b)) << "triangle " << t;
    EXPECT_TRUE(nearPoint(got.c, expected[k].c)) << "triangle " << t;
    ++k;
  }
}

TEST(NavMesh, Triangles) {
  // The quad: one ear, then the last triangle, linked through the diagonal.
  const NavMesh step = readNavRoom(kit::stepRoomSpec()).mesh;
  // The quad's two triangles share the diagonal from (0,0,100) to (100,0,0), which is the
  // within-floor link checked in the table below.
  expectTriangles(step, 0, {{{0, 0, 100}, {0, 0, 0}, {100, 0, 0}}, {{100, 0, 0}, {100, 0, 100}, {0, 0, 100}}});
  // The steep floor is fanned, not clipped.
  expectTriangles(step, 3, {{{700, 0, 0}, {800, 0, 0}, {800, 100, 4}}, {{700, 0, 0}, {800, 100, 4}, {700, 100, 4}}});
  // The collinear first corner goes before any triangle is made.
  const NavMesh collinear = readNavRoom(kit::collinearFloorSpec()).mesh;
  expectTriangles(collinear, 0, {{{0, 0, 0}, {100, 0, 0}, {100, 0, 100}}, {{100, 0, 100}, {0, 0, 100}, {0, 0, 0}}});

  // Links: the diagonal within floor 0, then the step from floor 0's second
  // triangle (nearest the link) to floor 1's first.
  ASSERT_EQ(step.triangles.size(), 8u);
  // triangleLinks[t] lists triangle t's links in stored order. Triangle 2 is floor 1's first
  // triangle: it links first within its floor and then back across the step to triangle 1, over
  // the same span as the floor link.
  const struct {
    std::int32_t triangle;
    std::vector<ExpectedLink> links;
  } links[] = {
      {0, {{1, {0, 0, 100}, {100, 0, 0}, false}}},
      {1, {{0, {0, 0, 100}, {100, 0, 0}, false}, {2, {100, 0, 100}, {50, 0, 100}, false}}},
      {2, {{3, {50, 20, 200}, {300, 20, 100}, false}, {1, {100, 0, 100}, {50, 0, 100}, false}}},
  };
  for (const auto& l : links) {
    const auto got = step.triangleLinks[static_cast<std::size_t>(l.triangle)];
    ASSERT_EQ(got.size(), l.links.size()) << "triangle " << l.triangle;
    for (std::size_t k = 0; k < got.size(); ++k) {
      EXPECT_EQ(got[k].neighbour, l.links[k].neighbour) << "triangle " << l.triangle;
      EXPECT_TRUE(nearPoint(got[k].start, l.links[k].start)) << "triangle " << l.triangle;
      EXPECT_TRUE(nearPoint(got[k].end, l.links[k].end)) << "triangle " << l.triangle;
    }
  }
}

// True for points strictly inside the U outline of EarTestBudget. That is inside the 300×300
// square but outside the notch at x 100..200, z above 100.
bool insideU(float x, float z) { return x > 0 && x < 300 && z > 0 && z < 300 && !(x > 100 && x < 200 && z > 100); }

TEST(NavMesh, EarTestBudget) {
  const std::vector<Vec3> u = {{0, 0, 0},       {300, 0, 0},     {300, 0, 300}, {200, 0, 300},
                               {200, 0, 100},   {100, 0, 100},   {100, 0, 300}, {0, 0, 300}};
  // With the budget the concave floor is covered without spilling into
  // its notch; without it the corners are fanned from the first.
  const std::vector<CornerTriangle> clipped = triangulateFloor(u, false);
  // A simple polygon of 8 corners gives 8 - 2 = 6 triangles. Each triangle's centroid must then
  // lie inside the U, not in its notch.
  ASSERT_EQ(clipped.size(), 6u);
  for (const CornerTriangle& t : clipped) {
    const float x = (u[t.a].x + u[t.b].x + u[t.c].x) / 3.0f;
    const float z = (u[t.a].z + u[t.b].z + u[t.c].z) / 3.0f;
    EXPECT_TRUE(insideU(x, z)) << t.a << " " << t.b << " " << t.c;
  }
  // With 0 as the third argument, every triangle is fanned from corner 0, so triangle j is (0,
  // j+1, j+2).
  const std::vector<CornerTriangle> fanned = triangulateFloor(u, false, 0);
  ASSERT_EQ(fanned.size(), 6u);
  for (std::uint32_t j = 0; j < 6; ++j) {
    EXPECT_EQ(fanned[j].a, 0u);
    EXPECT_EQ(fanned[j].b, j + 1);
    EXPECT_EQ(fanned[j].c, j + 2);
  }
}

TEST(NavMesh, HostileFloorBuildsWithinTheBudget) {
  // Without the budget ear clipping would test some 2 × 10^10 corners here.
  const NavMesh mesh = readNavRoom(kit::zigzagBandSpec(5000)).mesh;
  ASSERT_EQ(mesh.floors.size(), 1u);
  const std::vector<Vec3>& corners = mesh.floors[0].corners;
  ASSERT_EQ(corners.size(), 5000u);
  // A floor of n corners gives n - 2 triangles, so 5000 corners give 4998.
  EXPECT_EQ(mesh.triangles.size(), 4998u);
  // Every corner must appear in some triangle, compared on x and z only, so the bounded build
  // still uses the whole outline.
  std::set<std::pair<float, float>> covered;
  for (const NavTriangle& t : mesh.triangles) {
    for (const Vec3& p : {t.a, t.b, t.c}) covered.insert({p.x, p.z});
  }
  for (const Vec3& p : corners) EXPECT_TRUE(covered.count({p.x, p.z})) << p.x << ", " << p.z;
}

// A zigzag band of that many corners (floor 0; a multiple of 4, so that
// it ends at z 1,000) and a small floor (1) at its east end, joined links
// times across their shared edge: each link measures every triangle of
// both floors.
kit::RoomSpec crowdedLinkSpec(std::uint32_t corners, std::size_t links) {
  kit::RoomSpec spec = kit::zigzagBandSpec(corners);
  // The small floor takes the band's last 10 units in x. For 40 corners that is x 190..200 and z
  // 998..1000, which is the edge LinkBudget measures from.
  const float east = 5.0f * static_cast<float>(corners) - 10.0f;
  spec.faces.push_back(kit::floorRect(east, 998, east + 10, 1000, 0));
  // links copies of the same transition from floor 0 to floor 1, all over the one shared edge.
  spec.transitions.assign(links, {0, 1});
  return spec;
}

using Joined = std::multiset<std::pair<std::int32_t, std::int32_t>>;

// The pairs of triangles that the triangle links of floor links join.
Joined floorLinkTriangles(const NavMesh& mesh) {
  Joined joined;
  for (std::size_t t = 0; t < mesh.triangles.size(); ++t) {
    for (const TriangleLink& link : mesh.triangleLinks[t]) {
      // Skips neighbours on the same floor, so only cross-floor links are counted. Each one counts
      // once from each side.
      if (mesh.triangles[static_cast<std::size_t>(link.neighbour)].floor == mesh.triangles[t].floor) continue;
      joined.insert({static_cast<std::int32_t>(t), link.neighbour});
    }
  }
  return joined;
}

TEST(NavMesh, LinkBudget) {
  const ReadRoom room(crowdedLinkSpec(40, 3));
  const NavMesh whole = NavMesh::build(room.data.geometry, room.walk);
  const std::int32_t first = whole.floorTriangles(0).first;
  const std::int32_t rect = whole.floorTriangles(1).first;
  const Vec3 edgeStart{190, 0, 998};
  const Vec3 edgeEnd{190, 0, 1000};
  const std::int32_t nearest = whole.nearestTriangle(0, edgeStart, edgeEnd);
  ASSERT_NE(nearest, first);  // else the budget would change nothing here
  const std::int32_t nearestRect = whole.nearestTriangle(1, edgeStart, edgeEnd);
  // band is how many triangles one link measures across both floors, the unit in which the budgets
  // below are given.
  const std::size_t band = whole.floorTriangles(0).size() + whole.floorTriangles(1).size();

  // Within the budget every link joins the triangles nearest to it; past
  // it, the floors' first triangles. Each link is stored at both floors,
  // the band's first.
  EXPECT_EQ(floorLinkTriangles(whole),
            (Joined{{nearest, nearestRect}, {nearest, nearestRect}, {nearest, nearestRect}, {nearestRect, nearest},
                    {nearestRect, nearest}, {nearestRect, nearest}}));
  // A budget of 0 measures nothing, so every link, on both floors, joins the two floors' first
  // triangles.
  const NavMesh none = NavMesh::build(room.data.geometry, room.walk, 0);
  EXPECT_EQ(floorLinkTriangles(none),
            (Joined{{first, rect}, {first, rect}, {first, rect}, {rect, first}, {rect, first}, {rect, first}}));
  // A budget of 2 * band + 1 pays for two links' measurements but not a third. The first two
  // floor-0 links join the nearest triangles, while the third and all floor-1 copies fall back to
  // the first triangles.
  const NavMesh two = NavMesh::build(room.data.geometry, room.walk, 2 * band + 1);
  EXPECT_EQ(floorLinkTriangles(two), (Joined{{nearest, nearestRect}, {nearest, nearestRect}, {first, rect},
                                             {rect, first}, {rect, first}, {rect, first}}));
}

TEST(NavMesh, LinkOfNoNumbersJoinsNoTriangles) {
  // The corridor's first link ends at a vertex that is no number: no
  // triangle lies nearest to it, so it joins none; the other link stays.
  const ReadRoom room(kit::cornerCorridorSpec());
  RoomGeometry geometry = room.data.geometry;
  WalkData walk = room.walk;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Points the first transition at an index one past the old vertices, then appends a NaN vertex
  // there. The indices stay in range, so build accepts the data.
  walk.transitions[0].vertexA = static_cast<std::uint32_t>(geometry.vertices.size());
  geometry.vertices.push_back(Vec3{nan, nan, nan});
  const NavMesh mesh = NavMesh::build(geometry, walk);
  // All four floor-link entries are still stored, but only the intact link produces triangle
  // links: two, one from each side.
  EXPECT_EQ(mesh.floorLinks.items.size(), 4u);
  const Joined joined = floorLinkTriangles(mesh);
  ASSERT_EQ(joined.size(), 2u);
  for (const auto& [from, to] : joined) {
    const std::int32_t floors = mesh.triangles[static_cast<std::size_t>(from)].floor +
                                mesh.triangles[static_cast<std::size_t>(to)].floor;
    // Floor numbers 1 and 2 sum to 3, so both joined pairs run between those two floors.
    EXPECT_EQ(floors, 3) << "the arm and the corner";
  }
}

TEST(NavMesh, CrowdedLinksBuildWithinTheBudget) {
  // Without the budget the links would measure some 3 × 10^7 triangles.
  const NavMesh mesh = readNavRoom(crowdedLinkSpec(4000, 4000)).mesh;
  ASSERT_EQ(mesh.floors.size(), 2u);
  // All 4000 links still join triangles from both sides, giving 8000 cross-floor triangle links.
  EXPECT_EQ(floorLinkTriangles(mesh).size(), 8000u);
}

TEST(NavMesh, FloorQueries) {
  const NavMesh step = readNavRoom(kit::stepRoomSpec()).mesh;
  const NavMesh none = readNavRoom(withFloors({})).mesh;
  // floorAt accepts a point 0.4 beyond the outline but not one 0.6 beyond it. placeOnFloor keeps a
  // point within that margin unchanged and moves a farther one to the nearest outline point. On
  // the step line the height decides between floor 0 and floor 1.
  const struct {
    std::string name;
    const NavMesh& mesh;
    Vec3 point;
    std::int32_t floorAt;  // at the point's height
    std::int32_t placedFloor;
    Vec3 placed;
  } cases[] = {
      {"inside", step, {50, 7, 50}, 0, 0, {50, 0, 50}},
      {"0.4 outside", step, {50, 0, -0.4f}, 0, 0, {50, 0, -0.4f}},
      {"0.6 outside: the nearest outline point", step, {50, 0, -0.6f}, -1, 0, {50, 0, 0}},
      {"on the step line, low", step, {75, 3, 100}, 0, 0, {75, 0, 100}},
      {"on the step line, high", step, {75, 15, 100}, 1, 1, {75, 20, 100}},
      {"far outside", step, {-1000, 0, 50}, -1, 0, {0, 0, 50}},
      {"over the steep floor: the island is nearest", step, {750, 50, 2}, -1, 2, {600, 0, 2}},
      {"no floors", none, {0, 0, 0}, -1, -1, {9, 9, 9}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // floorAt takes x, z and then the height, so the Vec3 fields are passed in that order.
    EXPECT_EQ(c.mesh.floorAt(c.point.x, c.point.z, c.point.y), c.floorAt);
    // placed starts at (9,9,9) so the floorless case shows that placeOnFloor leaves it as it was,
    // while floor is expected to be overwritten with -1.
    Vec3 placed{9, 9, 9};
    std::int32_t floor = 99;
    EXPECT_EQ(c.mesh.placeOnFloor(c.point, placed, &floor), c.placedFloor >= 0);
    EXPECT_EQ(floor, c.placedFloor);
    EXPECT_TRUE(nearPoint(placed, c.placed, 1e-4f));
  }
  EXPECT_EQ(none.areaCount, 0);
  Vec3 out;
  EXPECT_EQ(none.nearestFloorPoint({0, 0, 0}, out), -1);
  // On a floorless mesh, nearestFloorPoint returns -1 and no slide succeeds.
  EXPECT_FALSE(none.slideMove({0, 0, 0}, {1, 0, 1}, out, 40));
}

TEST(NavMesh, SlideMove) {
  const NavMesh mesh = readNavRoom(kit::stepRoomSpec()).mesh;
  // When a wall blocks the step, only the free axis moves: at x 95 on a floor ending at x 100, the
  // +10 in x is dropped and z goes from 50 to 60. The 20-unit rise to the higher floor passes with
  // maxRise 40 but not with 10. A failed move sets out to the starting position.
  const struct {
    std::string name;
    Vec3 position;
    Vec3 step;
    float maxRise;
    bool moved;
    Vec3 out;
  } cases[] = {
      {"the whole step", {50, 0, 50}, {10, 0, 10}, 40, true, {60, 0, 60}},
      {"a wall east: along z only", {95, 0, 50}, {10, 0, 10}, 40, true, {95, 0, 60}},
      {"a wall north: along x only", {20, 0, 95}, {10, 0, 10}, 40, true, {30, 0, 95}},
      {"up the step", {75, 0, 99}, {0, 0, 5}, 40, true, {75, 20, 104}},
      {"the step too high", {75, 0, 99}, {0, 0, 5}, 10, false, {75, 0, 99}},
      {"off every floor", {50, 0, 50}, {-1000, 0, 0}, 40, false, {50, 0, 50}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // out is preset to (9,9,9), and every case expects it written, even when the move fails.
    Vec3 out{9, 9, 9};
    EXPECT_EQ(mesh.slideMove(c.position, c.step, out, c.maxRise), c.moved);
    EXPECT_TRUE(nearPoint(out, c.out, 1e-4f));
  }
}

}  // namespace
}  // namespace halvex::game
