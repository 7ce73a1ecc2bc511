#include "engine/formats/floor_queries.h"

#include <gtest/gtest.h>

#include "tests/formats/room_test_support.h"
#include "tests/kit/room_writer.h"

namespace halvex {
namespace {

using test::nearPoint;
using test::ParsedGeometry;

kit::RoomSpec specOf(std::vector<kit::RoomFace> faces) {
  kit::RoomSpec spec;
  spec.faces = std::move(faces);
  return spec;
}

TEST(FloorQueries, SampleRoomAreasAndCentres) {
  const ParsedGeometry parsed(kit::geometryOf(kit::sampleRoomSpec()));
  const RoomGeometry& g = parsed.geometry;
  const struct {
    std::size_t face;
    float area;
    Vec3 centre;
  } cases[] = {
      {0, 80000.0f, {0.0f, 0.0f, -100.0f}},   // hall 400 × 200
      {2, 60000.0f, {0.0f, 20.0f, 75.0f}},    // dais 400 × 150
      {3, 20000.0f, {250.0f, 0.0f, -100.0f}}, // alcove 100 × 200
      {5, 2500.0f, {-125.0f, 20.0f, 75.0f}},  // click zone 50 × 50
      {1, 0.0f, {-50.0f, 20.0f, 150.0f}},     // the upright door has no area in x-z: its first corner
  };
  for (const auto& c : cases) {
    Vec3 centre{9.0f, 9.0f, 9.0f};
    EXPECT_EQ(floorFaceArea(g, g.faces[c.face], centre), c.area) << c.face;
    EXPECT_TRUE(nearPoint(centre, c.centre, 1e-4f)) << c.face;
  }
  Vec3 largest;
  ASSERT_TRUE(largestFloorCentre(g, largest));
  EXPECT_TRUE(nearPoint(largest, {0.0f, 0.0f, -100.0f}, 1e-4f));
}

TEST(FloorQueries, AreaAndCentreOfAnLShapeInEitherOrder) {
  // 20 × 10 (centre (10, 5)) and 10 × 10 on top (centre (5, 15)): area 300,
  // centre (2500 / 300, 2500 / 300); the corners' mean height is 2.
  std::vector<kit::Point3> corners = {{0, 0, 0}, {20, 0, 0}, {20, 0, 10}, {10, 0, 10}, {10, 6, 20}, {0, 6, 20}};
  std::vector<kit::Point3> reversed(corners.rbegin(), corners.rend());
  const ParsedGeometry parsed(kit::geometryOf(specOf({kit::floorFace(corners), kit::floorFace(reversed)})));
  for (const GeometryFace& face : parsed.geometry.faces) {
    Vec3 centre;
    EXPECT_EQ(floorFaceArea(parsed.geometry, face, centre), 300.0f);
    EXPECT_TRUE(nearPoint(centre, {2500.0f / 300.0f, 2.0f, 2500.0f / 300.0f}, 1e-4f));
  }
}

TEST(FloorQueries, FacesWithoutCorners) {
  // The many-cornered click zone keeps the triangle count 3 (n − 2F) from
  // going below 0.
  std::vector<kit::Point3> many;
  for (int k = 0; k < 8; ++k) many.push_back({static_cast<float>(k), 0.0f, static_cast<float>(k * k)});
  const ParsedGeometry parsed(kit::geometryOf(
      specOf({kit::floorFace({}), kit::floorFace({{0, 0, 0}, {10, 0, 10}}), kit::clickZoneFace(many, 2)})));
  Vec3 centre{9.0f, 9.0f, 9.0f};
  EXPECT_EQ(floorFaceArea(parsed.geometry, parsed.geometry.faces[0], centre), 0.0f);
  EXPECT_TRUE(nearPoint(centre, {9.0f, 9.0f, 9.0f}));
  EXPECT_FALSE(largestFloorCentre(parsed.geometry, centre));
  EXPECT_TRUE(nearPoint(centre, {9.0f, 9.0f, 9.0f}));
  float y = 7.0f;
  EXPECT_FALSE(floorHeightAt(parsed.geometry, 5.0f, 5.0f, 0.0f, y));
  EXPECT_EQ(y, 7.0f);
}

TEST(FloorQueries, LargestFloorTakesTheFirstOfEqualAreas) {
  const ParsedGeometry parsed(kit::geometryOf(specOf({
      kit::floorRect(0, 0, 10, 10, 0),
      kit::clickZoneFace({{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}}, 1),  // larger, but no floor
      kit::floorRect(20, 0, 30, 10, 5),
      kit::floorRect(40, 0, 45, 20, 9),
  })));
  Vec3 out;
  ASSERT_TRUE(largestFloorCentre(parsed.geometry, out));
  EXPECT_TRUE(nearPoint(out, {5.0f, 0.0f, 5.0f}, 1e-5f));
}

TEST(FloorQueries, HeightInTheSampleRoom) {
  const ParsedGeometry parsed(kit::geometryOf(kit::sampleRoomSpec()));
  const struct {
    float x;
    float z;
    bool found;
    float y;
  } cases[] = {
      {0, -100, true, 0},   // hall
      {0, 75, true, 20},    // dais
      {-125, 75, true, 20}, // the click zone over the dais counts not
      {250, -100, true, 0}, // alcove
      {0, 0, true, 20},     // the step line: only the dais's outline holds it
      {200, -100, true, 0}, // hall and alcove meet: the alcove holds it
      {-200, -100, true, 0},
      {0, -200.5f, false, 0},
      {350, -100, false, 0},
      {0, 151, false, 0},
  };
  for (const auto& c : cases) {
    float y = -99.0f;
    EXPECT_EQ(floorHeightAt(parsed.geometry, c.x, c.z, 1000.0f, y), c.found) << c.x << "," << c.z;
    EXPECT_EQ(y, c.found ? c.y : -99.0f) << c.x << "," << c.z;
  }
}

TEST(FloorQueries, HeightNearestTheReference) {
  // A floor at 0 under a balcony at 50 (x 50..150); further on, a floor at
  // 30 and one at 0 that share the edge x = 100.
  const ParsedGeometry parsed(kit::geometryOf(specOf({
      kit::floorRect(0, 0, 100, 100, 0),
      kit::floorRect(50, 0, 150, 100, 50),
      kit::floorRect(100, 200, 200, 300, 30),
      kit::floorRect(0, 200, 100, 300, 0),
  })));
  const struct {
    float x;
    float z;
    float reference;
    float y;
  } cases[] = {
      {75, 50, 10, 0},
      {75, 50, 40, 50},
      {75, 50, 25, 0},    // equally near: the earlier face
      {75, 50, 1000, 50},
      {25, 50, 1000, 0},  // under no balcony
      {100, 250, -50, 30},  // on the shared edge the crossing rule gives it to the floor on its +x side
      {99.9f, 250, 1000, 0},
  };
  for (const auto& c : cases) {
    float y = -99.0f;
    ASSERT_TRUE(floorHeightAt(parsed.geometry, c.x, c.z, c.reference, y)) << c.x << "," << c.z;
    EXPECT_EQ(y, c.y) << c.x << "," << c.z << " near " << c.reference;
  }
}

TEST(FloorQueries, HeightOnSlopesAndCollinearStarts) {
  const ParsedGeometry parsed(kit::geometryOf(specOf({
      // A ramp rising 50 over 100 in z.
      kit::floorFace({{0, 0, 0}, {100, 0, 0}, {100, 50, 100}, {0, 50, 100}}),
      // First three corners in a row in x-z: the first corner's height.
      kit::floorFace({{200, 5, 0}, {250, 7, 0}, {300, 9, 0}, {300, 9, 100}, {200, 5, 100}}),
  })));
  float y = 0.0f;
  ASSERT_TRUE(floorHeightAt(parsed.geometry, 30.0f, 40.0f, 0.0f, y));
  EXPECT_EQ(y, 20.0f);
  ASSERT_TRUE(floorHeightAt(parsed.geometry, 70.0f, 99.0f, 0.0f, y));
  EXPECT_NEAR(y, 49.5f, 1e-5f);
  ASSERT_TRUE(floorHeightAt(parsed.geometry, 280.0f, 50.0f, 0.0f, y));
  EXPECT_EQ(y, 5.0f);
}

}  // namespace
}  // namespace halvex
