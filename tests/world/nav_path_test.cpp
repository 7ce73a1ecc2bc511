/*
 * Checks NavMesh::findPath over kit rooms: whether a way is found, its corner points, the floors
 * it crosses and its length. The cases cover starts and ends off the floors, bends at corners and
 * on steps, starts lying on a portal, and how equally long ways are broken. The second test reuses
 * one NavPath across searches to show that each search replaces the earlier result entirely.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/world/nav_mesh.h"
#include "tests/formats/room_test_support.h"
#include "tests/kit/nav_rooms.h"
#include "tests/world/nav_room.h"

namespace halvex::game {
namespace {

using halvex::test::nearPoint;
using test::readNavRoom;

TEST(NavPath, PathsOverKitRooms) {
  const NavMesh step = readNavRoom(kit::stepRoomSpec()).mesh;
  const NavMesh corridor = readNavRoom(kit::cornerCorridorSpec()).mesh;
  const NavMesh u = readNavRoom(kit::uFloorSpec()).mesh;
  const NavMesh northFirst = readNavRoom(kit::ringRoomSpec(false)).mesh;
  const NavMesh southFirst = readNavRoom(kit::ringRoomSpec(true)).mesh;
  const NavMesh sample = readNavRoom(kit::sampleRoomSpec()).mesh;
  kit::RoomSpec empty;
  const NavMesh none = readNavRoom(empty).mesh;
  const struct {
    std::string name;
    const NavMesh& mesh;
    // Start and end are placed on a floor first. (10,5,20) becomes (10,0,20), and (-50,0,50), off
    // every floor, becomes the outline point (0,0,50), but a point only 0.4 outside is kept.
    Vec3 start;
    Vec3 end;
    std::vector<Vec3> points;  // none: not found
    std::vector<std::int32_t> floors;
    // length sums the distances between successive points. For the L corridor, (50,50)→(100,300)
    // and (100,300)→(350,350) are each √(50²+250²) ≈ 254.951, which gives 509.902.
    float length;
  } cases[] = {
      {"same triangle", step, {10, 5, 20}, {20, 0, 10}, {{10, 0, 20}, {20, 0, 10}}, {0}, 14.1421f},
      {"start and end alike", step, {30, 0, 30}, {30, 0, 30}, {{30, 0, 30}, {30, 0, 30}}, {0}, 0.0f},
      {"different areas", step, {50, 0, 50}, {550, 0, 50}, {}, {}, 0.0f},
      {"start off every floor", step, {-50, 0, 50}, {60, 0, 40}, {{0, 0, 50}, {60, 0, 40}}, {0}, 60.8276f},
      {"start 0.4 outside the outline", step, {-0.4f, 0, 50}, {60, 0, 40}, {{-0.4f, 0, 50}, {60, 0, 40}}, {0},
       61.2222f},
      {"end off every floor", step, {60, 0, 40}, {60, 0, -300}, {{60, 0, 40}, {60, 0, 0}}, {0}, 40.0f},
      {"the L corridor bends at the inner corner",
       corridor,
       {50, 0, 50},
       {350, 0, 350},
       {{50, 0, 50}, {100, 0, 300}, {350, 0, 350}},
       {0, 1, 2},
       509.902f},
      {"a bend on a step takes the higher floor",
       step,
       {25, 0, 25},
       {250, 20, 150},
       {{25, 0, 25}, {100, 20, 100}, {250, 20, 150}},
       {0, 1},
       266.049f},
      {"round the notch of the U",
       u,
       {50, 0, 250},
       {250, 0, 250},
       {{50, 0, 250}, {100, 0, 100}, {200, 0, 100}, {250, 0, 250}},
       {0},
       416.228f},
      // The hall's centre lies on the diagonal between its two triangles,
      // the first portal; the way must not swing out to that portal's end
      // (−200, 0, 0).
      {"a start on the first portal",
       sample,
       {0, 0, -100},
       {250, 0, -100},
       {{0, 0, -100}, {250, 0, -100}},
       {0, 2},
       250.0f},
      // Equal priorities go in triangle order, whichever way was pushed first.
      {"equal ways, the north one numbered first",
       northFirst,
       {-150, 0, 0},
       {150, 0, 0},
       {{-150, 0, 0}, {-100, 0, 100}, {100, 0, 100}, {150, 0, 0}},
       {0, 1, 2, 3, 4, 5, 6},
       423.607f},
      {"equal ways, the south one numbered first",
       southFirst,
       {-150, 0, 0},
       {150, 0, 0},
       {{-150, 0, 0}, {-100, 0, -100}, {100, 0, -100}, {150, 0, 0}},
       {0, 1, 2, 3, 4, 5, 6},
       423.607f},
      {"no floors", none, {0, 0, 0}, {10, 0, 10}, {}, {}, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // An empty expected point list means the search must report found false, no floors and length
    // 0.
    const NavPath path = c.mesh.findPath(c.start, c.end);
    EXPECT_EQ(path.found, !c.points.empty());
    ASSERT_EQ(path.points.size(), c.points.size());
    for (std::size_t i = 0; i < c.points.size(); ++i) EXPECT_TRUE(nearPoint(path.points[i], c.points[i], 1e-3f)) << i;
    EXPECT_EQ(path.floors, c.floors);
    EXPECT_NEAR(path.length, c.length, 1e-3f);
  }
}

TEST(NavPath, ReusedPathKeepsNothingOfTheLastSearch) {
  const NavMesh step = readNavRoom(kit::stepRoomSpec()).mesh;
  NavPath path;
  // First a three-point way across the step fills points and floors.
  step.findPath({25, 0, 25}, {250, 20, 150}, path);
  ASSERT_EQ(path.points.size(), 3u);
  // A search between different areas then fails and must leave points, floors and length empty,
  // not holding the earlier way.
  step.findPath({50, 0, 50}, {550, 0, 50}, path);
  EXPECT_FALSE(path.found);
  EXPECT_TRUE(path.points.empty());
  EXPECT_TRUE(path.floors.empty());
  EXPECT_EQ(path.length, 0.0f);
  // A later search into the same NavPath succeeds again with just its start and end.
  step.findPath({10, 0, 20}, {20, 0, 10}, path);
  EXPECT_TRUE(path.found);
  EXPECT_EQ(path.points.size(), 2u);
}

}  // namespace
}  // namespace halvex::game
