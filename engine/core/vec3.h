#pragma once

namespace halvex {

// A position or direction in world space; y is the height.
struct Vec3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
};

}  // namespace halvex
