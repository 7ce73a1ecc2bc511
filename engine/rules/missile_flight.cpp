/*
 * Turns a start and an aim point into a missile's velocity at its kind's speed: straight along the
 * line, or, for a missile that falls, at the flatter ballistic angle.
 */
#include "engine/rules/missile_flight.h"

#include <cmath>

namespace halvex::game {
namespace {

constexpr float kSteepestAngle = 0.7853981f;
constexpr float kLaunchDrop = 0.25f;

}  // namespace

Vec3 unitVector(Vec3 v) {
  const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  if (length < 1e-6f) return {0.0f, 0.0f, 1.0f};
  return {v.x / length, v.y / length, v.z / length};
}

Vec3 launchVelocity(const MissileKind& kind, Vec3 from, Vec3 to) {
  const Vec3 d{to.x - from.x, to.y - from.y, to.z - from.z};
  const float speed = kind.speed;
  if (!kind.gravity) {
    const Vec3 u = unitVector(d);
    return {u.x * speed, u.y * speed, u.z * speed};
  }
  const float h = std::sqrt(d.x * d.x + d.z * d.z);
  const float r = std::sqrt(d.y * d.y + h * h);
  float angle = kSteepestAngle;
  if (r > 0.001f) {
    // From (0,0,0) to (100,0,0) at speed 10: q = (0.5/100 × 10000 + 0) / 100 = 0.5, so angle =
    // asin 0.5 / 2 ≈ 15 degrees; when |q| > 1 the point is out of reach and the angle stays at 45
    // degrees.
    const float q = (kMissileFall / (speed * speed) * h * h + d.y) / r;
    if (std::fabs(q) <= 1.0f) angle = (std::atan2(d.y, h) + std::asin(q)) * 0.5f;
  }
  const Vec3 u = unitVector({d.x, 0.0f, d.z});
  return {u.x * std::cos(angle) * speed, std::sin(angle) * speed - kLaunchDrop, u.z * std::cos(angle) * speed};
}

}  // namespace halvex::game
