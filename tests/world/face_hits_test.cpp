// Segments against room faces: the first face a segment crosses, exit
// faces that projectiles pass by their flag words, collision zones for
// aiming and the point-in-outline test on each plane.

#include "engine/world/face_hits.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/world/engine_global_slot.h"
#include "engine/world/world.h"
#include "tests/kit/world_rooms.h"
#include "tests/world/captured_log.h"
#include "tests/world/kit_world.h"
#include "tests/world/nav_room.h"

namespace halvex::game::test {
namespace {

// Exit 5 of the hall, whose face is number 3; the projectile tests key its flag word by this
// number.
constexpr std::int32_t kExitFive = 5;
constexpr std::uint32_t kExitFiveFace = 3;

void expectNear(Vec3 got, Vec3 want) {
  EXPECT_NEAR(got.x, want.x, 1e-3f);
  EXPECT_NEAR(got.y, want.y, 1e-3f);
  EXPECT_NEAR(got.z, want.z, 1e-3f);
}

// t is the fraction of the segment before the hit. From z -100 to 100, the wall at z -50 gives t
// 0.25; from z 0, the zone at z 50 gives 0.5.
TEST(FaceHits, ASegmentHitsTheFirstFaceItCrossesFromTheFront) {
  const ReadRoom hall(kit::hallRoomSpec());
  struct Case {
    const char* what;
    Vec3 from;
    Vec3 to;
    bool exitStops;
    bool found;
    std::uint8_t zone;
    float t;
    Vec3 point;
  };
  const Case cases[] = {
      {"wall before zone", {-100, 50, -100}, {-100, 50, 100}, true, true, 0, 0.25f, {-100, 50, -50}},
      {"zone alone", {-100, 50, 0}, {-100, 50, 100}, true, true, kit::kHallZone, 0.5f, {-100, 50, 50}},
      {"both from behind", {-100, 50, 100}, {-100, 50, -100}, true, false, 0, 0.0f, {}},
      {"beside the wall", {-180, 50, -100}, {-180, 50, -20}, true, false, 0, 0.0f, {}},
      {"short of the wall", {-100, 50, -100}, {-100, 50, -60}, true, false, 0, 0.0f, {}},
      {"exit that stops", {250, 50, 0}, {350, 50, 0}, true, true, 0, 0.5f, {300, 50, 0}},
      {"exit that lets pass", {250, 50, 0}, {350, 50, 0}, false, false, 0, 0.0f, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::uint32_t> asked;
    // The callback is asked only about exit faces and answers whether that exit stops the segment.
    const FaceHit hit = segmentFaceHit(hall.data.geometry, hall.walk, c.from, c.to, [&](std::uint32_t face) {
      asked.push_back(face);
      return c.exitStops;
    });
    EXPECT_EQ(hit.found, c.found);
    if (!c.found) continue;
    EXPECT_EQ(hit.zone, c.zone);
    EXPECT_FLOAT_EQ(hit.t, c.t);
    expectNear(hit.point, c.point);
    // Only exit faces are filtered.
    EXPECT_EQ(asked, c.from.x > 0 ? std::vector<std::uint32_t>{kExitFiveFace} : std::vector<std::uint32_t>{});
  }
}

// Only a zone of enough points, a collision id and a crossing inside its outline counts. Going
// backwards, zone 21 at z 80 is met before zone 20.
TEST(FaceHits, AimingMeetsTheFirstCollisionZoneInEitherDirection) {
  const auto board = [](float z, float x0, float x1) {
    return std::vector<Vec3>{{x0, 0, z}, {x1, 0, z}, {x1, 100, z}, {x0, 100, z}};
  };
  const std::vector<ClickZone> zones = {
      {7, board(-50, -50, -150), {}},                        // crossed first, but no collision zone
      {18, {{-50, 0, -20}, {-150, 0, -20}}, {}},             // too few points
      {25, board(0, 0, 100), {}},                            // its plane is crossed beside the outline
      {20, board(50, -50, -150), {}},
      {21, board(80, -50, -150), {}},                        // behind zone 20
  };
  struct Case {
    const char* what;
    Vec3 from;
    Vec3 to;
    std::int32_t zone;  // 0 none
    Vec3 hit;
  };
  const Case cases[] = {
      {"forwards", {-100, 50, -100}, {-100, 50, 100}, 20, {-100, 50, 50}},
      {"backwards", {-100, 50, 100}, {-100, 50, -100}, 21, {-100, 50, 80}},
      {"ending short", {-100, 50, -100}, {-100, 50, 40}, 0, {}},
      {"in the zone's plane", {-120, 50, 50}, {-80, 50, 50}, 0, {}},
      {"parallel beside it", {-120, 50, 49}, {-80, 50, 49}, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // hit is written only when a zone is found, which the untouched value checks.
    const Vec3 untouched{1, 2, 3};
    Vec3 hit = untouched;
    const ClickZone* zone = firstCollisionFaceOnSegment(zones, c.from, c.to, hit);
    if (c.zone == 0) {
      EXPECT_EQ(zone, nullptr);
      expectNear(hit, untouched);
      continue;
    }
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->id, c.zone);
    expectNear(hit, c.hit);
  }
}

TEST(FaceHits, APointIsTestedInThePlaneOfTheNormalsTwoSmallerAxes) {
  // Each outline lies in the plane of its normal, so projecting it along
  // another axis flattens it to a line that holds no point.
  struct Case {
    const char* what;
    std::vector<Vec3> corners;
    Vec3 normal;
    Vec3 inside;
    Vec3 outside;
  };
  const Case cases[] = {
      {"x dropped", {{5, 0, 0}, {5, 10, 0}, {5, 10, 10}, {5, 0, 10}}, {-1, 0.2f, 0.2f}, {99, 5, 5}, {5, 5, 11}},
      {"y dropped", {{0, 5, 0}, {10, 5, 0}, {10, 5, 10}, {0, 5, 10}}, {0.2f, 1, -0.2f}, {5, -99, 5}, {11, 5, 5}},
      {"z dropped", {{0, 0, 5}, {10, 0, 5}, {10, 10, 5}, {0, 10, 5}}, {0.2f, 0.2f, -1}, {5, 5, 99}, {5, -1, 5}},
      // On a tie between x and y, x is dropped: in (x, z) this outline is
      // x −10..0, where the point is not.
      {"x and y tie", {{0, 0, 0}, {-10, 10, 0}, {-10, 10, 10}, {0, 0, 10}}, {1, 1, 0}, {5, 5, 5}, {5, 11, 5}},
      // A triangle: even-odd over its three edges.
      {"triangle", {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}}, {0, 0, 1}, {2, 2, 0}, {6, 6, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(pointInFacePolygon(c.corners, c.normal, c.inside));
    EXPECT_FALSE(pointInFacePolygon(c.corners, c.normal, c.outside));
  }
  // An empty outline contains no point.
  EXPECT_FALSE(pointInFacePolygon({}, {0, 1, 0}, {0, 0, 0}));
}

class ProjectileTest : public KitWorldTest {};

// With no room nothing is hit. Then exit 5's flag word decides: a key door or closed bit stops the
// projectile unless the lets-pass bit is also set, while 0 or open alone lets it through.
TEST_F(ProjectileTest, ExitsStopProjectilesWhenKeyedOrClosedUnlessTheyLetThemPass) {
  World world(root(), nullptr, nullptr, nullptr, nullptr, nullptr);
  const Vec3 from{250, 50, 0};
  const Vec3 to{350, 50, 0};
  EXPECT_FALSE(world.projectileHitsFace(from, to));  // no room
  world.changeRoom(hallRoom(), -1, true);
  // Exit flag words sit 4 apart from kFirstExitFlagKey, so exit 5 is at +20.
  const std::int32_t key = kFirstExitFlagKey + 4 * kExitFive;
  struct Case {
    std::int32_t word;
    bool hits;
  };
  const Case cases[] = {
      {0, false},
      {kExitOpen, false},
      {kExitKeyDoor, true},
      {kExitClosed, true},
      {kExitOpen | kExitClosed, true},
      {kExitKeyDoor | kExitLetsProjectilesPass, false},
      {kExitClosed | kExitLetsProjectilesPass, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    world.variables.setRoomWord(hallRoom(), key, c.word);
    EXPECT_EQ(world.projectileHitsFace(from, to), c.hits);
  }
}

// Hitting a collision zone stores the zone in the collisionType engine global and logs the tick. A
// wall hit stores 0 and logs nothing.
TEST_F(ProjectileTest, ACollisionZoneSetsTheCollisionTypeAndLogsIt) {
  World world(root(), nullptr, nullptr, nullptr, nullptr, nullptr);
  world.changeRoom(hallRoom(), -1, true);
  world.tickCount = 41;
  const std::int32_t slot = worldGlobalSlots().collisionType;
  CapturedLog log;
  // The wall stops it: no zone.
  EXPECT_TRUE(world.projectileHitsFace({-100, 50, -100}, {-100, 50, 100}));
  EXPECT_EQ(world.engineGlobal(slot), 0);
  EXPECT_TRUE(log.lines().empty());

  EXPECT_TRUE(world.projectileHitsFace({-100, 50, 0}, {-100, 50, 100}));
  EXPECT_EQ(world.engineGlobal(slot), kit::kHallZone);
  EXPECT_EQ(log.lines(), std::vector<std::string>{"Takt 41: Geschoss trifft Fläche 20 (global_collision_type)"});

  // From behind, both faces are passed, so nothing is hit.
  EXPECT_FALSE(world.projectileHitsFace({-100, 50, 100}, {-100, 50, -100}));  // from behind
}

}  // namespace
}  // namespace halvex::game::test
