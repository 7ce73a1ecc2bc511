#pragma once
// Helpers of the room-section tests: a geometry parsed from kit-written
// bytes that it keeps alive, and comparisons of points.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/byte_view.h"
#include "engine/formats/room_geometry.h"
#include "engine/core/vec3.h"
#include "tests/kit/room_geometry_writer.h"

namespace halvex::test {

// The geometry's views point into bytes, which live as long as it does.
struct ParsedGeometry {
  explicit ParsedGeometry(const kit::GeometrySection& section)
      : bytes(kit::geometrySectionBytes(section)), geometry(parseRoomGeometry(viewOf(bytes))) {}
  ParsedGeometry(const ParsedGeometry&) = delete;
  ParsedGeometry& operator=(const ParsedGeometry&) = delete;

  std::vector<std::uint8_t> bytes;
  RoomGeometry geometry;
};

inline ::testing::AssertionResult nearPoint(Vec3 actual, Vec3 expected, float tolerance = 0.0f) {
  if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
      std::fabs(actual.z - expected.z) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") instead of ("
                                       << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

}  // namespace halvex::test
