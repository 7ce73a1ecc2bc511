#include "engine/world/floor_picking.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/formats/room_test_support.h"
#include "tests/kit/nav_rooms.h"
#include "tests/world/nav_room.h"

namespace halvex::game {
namespace {

using halvex::test::nearPoint;
using test::readNavRoom;

void expectNoHit(const FloorHit& hit) {
  EXPECT_FALSE(hit.hit);
  EXPECT_EQ(hit.floor, -1);
  EXPECT_TRUE(nearPoint(hit.point, {0, 0, 0}));
  EXPECT_EQ(hit.distance, 0.0f);
}

TEST(FloorPicking, SampleRoomPixels) {
  // The sample camera: eye (0, 300, −400), forward (0, −0.6, 0.8), right
  // (−1, 0, 0), up (0, 0.8, 0.6), 250 pixels focal, centre (160, 120).
  const test::NavRoom room = readNavRoom(kit::sampleRoomSpec());
  // Screen (200, 180) scrolled by (10, 2): the picture pixel centre
  // (210.5, 182.5), a = −0.202 and b = −0.25, so the ray runs along
  // (0.202, −0.8, 0.65) and meets the hall's plane after 375 of those
  // steps, at (75.75, 0, −156.25).
  const FloorHit hit = pickFloorAtPixel(room.mesh, room.camera, 200, 180, 10, 2);
  EXPECT_TRUE(hit.hit);
  EXPECT_EQ(hit.floor, 0);
  EXPECT_TRUE(nearPoint(hit.point, {75.75f, 0.0f, -156.25f}, 1e-3f));
  EXPECT_NEAR(hit.distance, 375.0f * 1.0503828f, 1e-2f);

  // Screen (0, 200) looks just past the hall's west side (x −223).
  expectNoHit(pickFloorAtPixel(room.mesh, room.camera, 0, 200, 0, 0));
  // A ray parallel to every floor.
  expectNoHit(room.mesh.intersectRay({0, 100, -100}, {1, 0, 0}));
}

TEST(FloorPicking, SteepFloorsCanBeHit) {
  // The steep floor faces along −z, so its outline is tested in x-y.
  const NavMesh mesh = readNavRoom(kit::stepRoomSpec()).mesh;
  const FloorHit hit = mesh.intersectRay({750, 50, -1000}, {0, 0, 1});
  EXPECT_TRUE(hit.hit);
  EXPECT_EQ(hit.floor, 3);
  EXPECT_TRUE(nearPoint(hit.point, {750, 50, 2}, 1e-2f));
  expectNoHit(mesh.intersectRay({650, 50, -1000}, {0, 0, 1}));
}

TEST(FloorPicking, PointInOutlineDropsOneAxis) {
  const std::vector<Vec3> upright = {{5, 0, 0}, {5, 10, 0}, {5, 10, 10}, {5, 0, 10}};     // facing x
  const std::vector<Vec3> flat = {{0, 7, 0}, {10, 7, 0}, {10, 7, 10}, {0, 7, 10}};        // facing y
  const std::vector<Vec3> facingZ = {{0, 0, 7}, {10, 0, 7}, {10, 10, 7}, {0, 10, 7}};     // facing z
  const struct {
    const std::vector<Vec3>& corners;
    Vec3 point;
    DroppedAxis axis;
    bool inside;
  } cases[] = {
      {upright, {99, 5, 5}, DroppedAxis::x, true},  {upright, {5, 5, 15}, DroppedAxis::x, false},
      {flat, {5, -99, 5}, DroppedAxis::y, true},    {flat, {15, 7, 5}, DroppedAxis::y, false},
      {facingZ, {5, 5, 99}, DroppedAxis::z, true},  {facingZ, {5, 15, 7}, DroppedAxis::z, false},
      {upright, {5, 5, 5}, DroppedAxis::y, false},  // no area seen from above
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pointInOutline(c.corners, c.point, c.axis), c.inside)
        << c.point.x << ", " << c.point.y << ", " << c.point.z << " without " << static_cast<int>(c.axis);
  }
}

}  // namespace
}  // namespace halvex::game
