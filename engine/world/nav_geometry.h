#pragma once
// Small x-z helpers of the navigation code.

#include <cmath>

#include "engine/core/vec3.h"
#include "engine/world/path_scratch.h"

namespace halvex::game {

// The point of the segment a–b nearest to (x, z) in x-z; a for a segment of
// length 0.
inline PointXZ closestOnSegment(float x, float z, Vec3 a, Vec3 b) {
  const float dx = b.x - a.x;
  const float dz = b.z - a.z;
  const float length2 = dx * dx + dz * dz;
  float t = 0.0f;
  if (length2 > 0.0f) {
    t = ((x - a.x) * dx + (z - a.z) * dz) / length2;
    if (t < 0.0f) t = 0.0f;
    if (t > 1.0f) t = 1.0f;
  }
  return PointXZ{a.x + t * dx, a.z + t * dz};
}

inline float distanceXZ(float x, float z, PointXZ p) {
  const float dx = x - p.x;
  const float dz = z - p.z;
  return std::sqrt(dx * dx + dz * dz);
}

inline float distance3(Vec3 a, Vec3 b) {
  const Vec3 d = a - b;
  return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

inline Vec3 midpoint(Vec3 a, Vec3 b) { return Vec3{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, (a.z + b.z) * 0.5f}; }

}  // namespace halvex::game
