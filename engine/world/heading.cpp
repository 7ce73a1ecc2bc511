#include "engine/world/heading.h"

#include <cmath>

#include "engine/core/angles.h"

namespace halvex::game {

float headingDegrees(Vec3 from, Vec3 to, float fallback) {
  const float dx = to.x - from.x;
  const float dz = to.z - from.z;
  if (std::fabs(dx) < 0.01f && std::fabs(dz) < 0.01f) return fallback;
  return degreesOf(std::atan2(dx, dz));
}

float horizontalDistance(Vec3 a, Vec3 b) {
  const float dx = b.x - a.x;
  const float dz = b.z - a.z;
  return std::sqrt(dx * dx + dz * dz);
}

float normalizeAngle(float degrees) {
  // Whole turns come off at once, so a huge angle takes no longer than a
  // small one.
  float a = std::fmod(degrees, 360.0f);
  if (a > 180.0f) a -= 360.0f;
  if (a < -180.0f) a += 360.0f;
  return a;
}

}  // namespace halvex::game
