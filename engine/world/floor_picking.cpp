/*
 * Turns a picture pixel into a floor point. pixelDirection builds the camera ray through a pixel
 * centre and pixelRay normalises it. NavMesh::intersectRay then keeps the nearest forward crossing
 * of a floor plane whose point lies inside that floor's outline. pickFloorAtPixel chains these
 * steps for a scrolled view, and the outline test projects onto the two axes left after dropping
 * the normal's largest.
 */
#include "engine/world/floor_picking.h"

#include <cfloat>
#include <cmath>

namespace halvex::game {
namespace {

// A ray whose dot product with a floor normal is below this is taken as parallel, and that floor
// is skipped.
constexpr float kParallelRay = 0.000001f;

struct PointUV {
  float u = 0.0f;
  float v = 0.0f;
};

PointUV without(Vec3 p, DroppedAxis axis) {
  switch (axis) {
    case DroppedAxis::x:
      return {p.y, p.z};
    case DroppedAxis::y:
      return {p.x, p.z};
    case DroppedAxis::z:
      break;
  }
  // DroppedAxis::z, and any value outside the enum, ends here and keeps (x, y).
  return {p.x, p.y};
}

// The axis in which the normal is largest; y wins ties, then x.
DroppedAxis largestAxis(Vec3 n) {
  const float x = std::fabs(n.x);
  const float y = std::fabs(n.y);
  const float z = std::fabs(n.z);
  // Example: normal (0.6, 0.6, 0.2) drops y because y wins its tie with x; a flat floor with
  // normal (0, 1, 0) also drops y and is tested in x-z.
  if (y >= x && y >= z) return DroppedAxis::y;
  if (x >= z) return DroppedAxis::x;
  return DroppedAxis::z;
}

}  // namespace

Vec3 pixelDirection(const ImageCamera& camera, float px, float py) {
  // A pixel left of centreX gives a positive a, which turns the ray towards right; a pixel above
  // centreY likewise turns it towards up.
  const float a = (camera.centreX - px) / camera.focal;
  const float b = (camera.centreY - py) / camera.focal;
  return camera.forward + camera.right * a + camera.up * b;
}

void pixelRay(const ImageCamera& camera, float px, float py, Vec3& outOrigin, Vec3& outDirection) {
  Vec3 d = pixelDirection(camera, px, py);
  const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  // A zero direction is left as it is instead of being divided by zero.
  if (length > 0.0f) d = Vec3{d.x / length, d.y / length, d.z / length};
  outOrigin = camera.eye;
  outDirection = d;
}

FloorHit pickFloorAtPixel(const NavMesh& navMesh, const ImageCamera& camera, int x, int y, int scrollX, int scrollY) {
  Vec3 origin;
  Vec3 direction;
  // The sums go through 64 bits: pixel and scroll come from the caller
  // and may be anything.
  pixelRay(camera, static_cast<float>(std::int64_t{x} + scrollX) + 0.5f,
           static_cast<float>(std::int64_t{y} + scrollY) + 0.5f, origin, direction);
  return navMesh.intersectRay(origin, direction);
}

bool pointInOutline(const std::vector<Vec3>& corners, Vec3 point, DroppedAxis droppedAxis) {
  const PointUV q = without(point, droppedAxis);
  bool inside = false;
  const std::size_t n = corners.size();
  // p trails j and starts at the last corner, so the closing edge is tested too; an empty outline
  // runs no iteration and gives false.
  for (std::size_t j = 0, p = n - 1; j < n; p = j++) {
    const PointUV cj = without(corners[j], droppedAxis);
    const PointUV cp = without(corners[p], droppedAxis);
    if ((cp.v > q.v) != (cj.v > q.v) && cj.u + (cp.u - cj.u) * (q.v - cj.v) / (cp.v - cj.v) > q.u) inside = !inside;
  }
  return inside;
}

FloorHit NavMesh::intersectRay(Vec3 origin, Vec3 direction) const {
  FloorHit best;
  best.distance = FLT_MAX;
  for (std::size_t i = 0; i < floors.size(); ++i) {
    const FloorPolygon& floor = floors[i];
    const Vec3 n = floor.normal;
    const float s = n.x * direction.x + n.y * direction.y + n.z * direction.z;
    if (std::fabs(s) < kParallelRay) continue;
    const float t = -(n.x * origin.x + n.y * origin.y + n.z * origin.z + floor.d) / s;
    // t > 0 keeps only floors ahead of the eye, and t < best.distance, which starts at FLT_MAX,
    // keeps the nearest.
    if (!(t > 0.0f && t < best.distance)) continue;
    const Vec3 p = origin + direction * t;
    if (!pointInOutline(floor.corners, p, largestAxis(n))) continue;
    best = FloorHit{true, static_cast<std::int32_t>(i), p, t};
  }
  // A miss reports distance 0, not FLT_MAX.
  if (!best.hit) best.distance = 0.0f;
  return best;
}

}  // namespace halvex::game
