#include "engine/world/heading.h"

#include <cmath>

namespace halvex::game {

float headingDegrees(Vec3 from, Vec3 to, float fallback) {
  const float dx = to.x - from.x;
  const float dz = to.z - from.z;
  if (std::fabs(dx) < 0.01f && std::fabs(dz) < 0.01f) return fallback;
  return std::atan2(dx, dz) * 180.0f / 3.1415927f;
}

}  // namespace halvex::game
