#pragma once
// A point or direction of three floats (x, y, z; y is the height), as the
// room files store them.

namespace kit {

struct Point3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
};

inline bool operator==(const Point3& a, const Point3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

}  // namespace kit
