/*
 * Builds products and translations of row-major Mat4s, each result starting from the identity that
 * Mat4's default initializer gives.
 */
#include "engine/core/mat4.h"

namespace halvex {

Mat4 multiplyMat4(const Mat4& a, const Mat4& b) {
  Mat4 r;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      // Row i of a times column j of b.
      r.m[4 * i + j] = a.m[4 * i] * b.m[j] + a.m[4 * i + 1] * b.m[4 + j] + a.m[4 * i + 2] * b.m[8 + j] +
                       a.m[4 * i + 3] * b.m[12 + j];
    }
  }
  return r;
}

Mat4 translationMat4(Vec3 t) {
  Mat4 r;
  r.m[3] = t.x;
  r.m[7] = t.y;
  r.m[11] = t.z;
  return r;
}

}  // namespace halvex
