#pragma once
// The 4×4 float matrix of node matrices and views. Row-major: element
// (r, c) at index 4r + c. Points are column vectors, so elements 3, 7 and 11
// hold the translation; every matrix built by the engine keeps the fourth
// row (0, 0, 0, 1).

#include <array>

#include "engine/core/vec3.h"

namespace halvex {

struct Mat4 {
  std::array<float, 16> m{1.0f, 0.0f, 0.0f, 0.0f,  //
                          0.0f, 1.0f, 0.0f, 0.0f,  //
                          0.0f, 0.0f, 1.0f, 0.0f,  //
                          0.0f, 0.0f, 0.0f, 1.0f};

  float& at(int row, int column) { return m[4 * row + column]; }
  float at(int row, int column) const { return m[4 * row + column]; }
};

// a × b: element (i, j) = Σk a(i, k) · b(k, j), summed from k = 0 up.
Mat4 multiplyMat4(const Mat4& a, const Mat4& b);

// The point under the upper three rows; the fourth row is ignored. Inline:
// drawing transforms every vertex of every model each frame.
inline Vec3 transformPoint(const Mat4& m, Vec3 p) {
  return Vec3{m.m[0] * p.x + m.m[1] * p.y + m.m[2] * p.z + m.m[3],
              m.m[4] * p.x + m.m[5] * p.y + m.m[6] * p.z + m.m[7],
              m.m[8] * p.x + m.m[9] * p.y + m.m[10] * p.z + m.m[11]};
}

// The identity with t as translation.
Mat4 translationMat4(Vec3 t);

}  // namespace halvex
