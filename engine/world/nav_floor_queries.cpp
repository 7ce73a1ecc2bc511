/*
 * Answers point queries against a NavMesh's floor polygons and triangles: which floor holds a
 * point and at what height, the nearest floor point, a step along the floors, and which triangle
 * of a floor holds a point. floorContains runs a widened bounding-box reject, then an even-odd
 * outline test, then, for a positive tolerance, the distance to the outline. floorAt keeps the
 * non-steep floors that pass this with tolerance 0.5 and picks the one whose plane height is
 * nearest; placeOnFloor falls back to nearestFloorPoint when none does. triangleAt scans a floor's
 * triangle range and falls back to the triangle with the nearest edge.
 */
#include <cmath>
#include <limits>

#include "engine/world/nav_geometry.h"
#include "engine/world/nav_mesh.h"

namespace halvex::game {
namespace {

// How far outside a floor's outline floorAt still counts a point as on that floor.
constexpr float kFloorTolerance = 0.5f;
// Below this, dividing by the normal's y in floorHeightAt would give huge or infinite heights, so
// the floor's centre height is used instead.
constexpr float kFlatNormalY = 0.001f;
// A slight negative margin, so points on an edge, or just past it by rounding, count as inside.
constexpr float kInTriangle = -0.001f;
// Searches for the least distance start here, so a point with a NaN or
// infinite coordinate finds nothing.
constexpr float kNone = std::numeric_limits<float>::infinity();

// Even-odd test along a ray from (x, z) towards +x over the edges from the
// previous corner to each corner.
bool outlineHolds(const std::vector<Vec3>& corners, float x, float z) {
  // The edge test skips edges that do not span z, which also keeps edges with equal z out of the
  // division. Example: square (0,0)-(2,0)-(2,2)-(0,2) at (1,1): only the x = 2 edge lies to the
  // right and toggles, so the point is inside. An empty outline runs no edge and holds nothing.
  bool inside = false;
  const std::size_t n = corners.size();
  for (std::size_t j = 0, p = n - 1; j < n; p = j++) {
    const Vec3 cj = corners[j];
    const Vec3 cp = corners[p];
    if ((z < cj.z) != (z < cp.z) && x < cj.x + (cp.x - cj.x) * (z - cj.z) / (cp.z - cj.z)) inside = !inside;
  }
  return inside;
}

// The outline point nearest to (x, z), the first of equally near edges.
PointXZ nearestOutlinePoint(const std::vector<Vec3>& corners, float x, float z, float& outDistance) {
  PointXZ best;
  outDistance = kNone;
  const std::size_t n = corners.size();
  for (std::size_t j = 0, p = n - 1; j < n; p = j++) {
    const PointXZ q = closestOnSegment(x, z, corners[p], corners[j]);
    const float distance = distanceXZ(x, z, q);
    if (distance < outDistance) {
      outDistance = distance;
      best = q;
    }
  }
  return best;
}

// The distance from (x, z) to the nearest edge of the triangle.
float edgeDistance(const NavTriangle& t, float x, float z) {
  // Each edge is measured separately; on ties the earlier of ab, bc, ca is kept.
  const float ab = distanceXZ(x, z, closestOnSegment(x, z, t.a, t.b));
  const float bc = distanceXZ(x, z, closestOnSegment(x, z, t.b, t.c));
  const float ca = distanceXZ(x, z, closestOnSegment(x, z, t.c, t.a));
  const float least = bc < ab ? bc : ab;
  return ca < least ? ca : least;
}

// The triangle of the floor with the edge nearest to (x, z), the earlier
// of equally near ones; −1 when the floor has no triangles.
std::int32_t nearestEdgeTriangle(const NavMesh& mesh, std::int32_t floor, float x, float z) {
  std::int32_t best = -1;
  float bestDistance = kNone;
  // The comparison is strict, so a NaN distance never wins, and coordinates that are no numbers
  // give −1 just as an empty floor does.
  for (const std::int32_t t : mesh.floorTriangles(floor)) {
    const float distance = edgeDistance(mesh.triangles[static_cast<std::size_t>(t)], x, z);
    if (distance < bestDistance) {
      best = t;
      bestDistance = distance;
    }
  }
  return best;
}

bool triangleHolds(const NavTriangle& t, float x, float z) {
  const Vec3 a = t.a;
  const Vec3 b = t.b;
  const Vec3 c = t.c;
  // w is the sign of the cross product of b−a with c−a, the same form the tests use for the point.
  // Each test therefore checks that the point lies on the same side of an edge as the opposite
  // corner, for either winding.
  const float w = (c.z - a.z) * (b.x - a.x) - (c.x - a.x) * (b.z - a.z) >= 0.0f ? 1.0f : -1.0f;
  return ((b.x - a.x) * (z - a.z) - (b.z - a.z) * (x - a.x)) * w >= kInTriangle &&
         ((c.x - b.x) * (z - b.z) - (c.z - b.z) * (x - b.x)) * w >= kInTriangle &&
         ((a.x - c.x) * (z - c.z) - (a.z - c.z) * (x - c.x)) * w >= kInTriangle;
}

}  // namespace

bool NavMesh::floorContains(std::int32_t i, float x, float z, float tolerance) const {
  const FloorPolygon& floor = floors[static_cast<std::size_t>(i)];
  // Cheap reject: a point outside the bounding box widened by the tolerance cannot be within the
  // tolerance of the outline.
  if (x < floor.minX - tolerance || x > floor.maxX + tolerance || z < floor.minZ - tolerance ||
      z > floor.maxZ + tolerance) {
    return false;
  }
  if (outlineHolds(floor.corners, x, z)) return true;
  // The negated test also turns away a NaN tolerance. Example: square 0..2, tolerance 0.5, point
  // (2.3, 1): the outline test fails, the nearest outline point (2, 1) is 0.3 away, so the floor
  // holds it.
  if (!(tolerance > 0.0f)) return false;
  float distance = 0.0f;
  nearestOutlinePoint(floor.corners, x, z, distance);
  return distance <= tolerance;
}

float NavMesh::floorHeightAt(std::int32_t i, float x, float z) const {
  const FloorPolygon& floor = floors[static_cast<std::size_t>(i)];
  const Vec3 n = floor.normal;
  if (std::fabs(n.y) < kFlatNormalY) return floor.centre.y;
  // Solves normal · p + d = 0 for y. Example: normal (0, 1, 0), d −3 gives y = 3 everywhere.
  return -(n.x * x + floor.d + n.z * z) / n.y;
}

std::int32_t NavMesh::floorAt(float x, float z, float y) const {
  std::int32_t best = -1;
  float bestDistance = kNone;
  for (std::size_t i = 0; i < floors.size(); ++i) {
    const auto floor = static_cast<std::int32_t>(i);
    // The first floor with the least height difference wins.
    if (floors[i].steep() || !floorContains(floor, x, z, kFloorTolerance)) continue;
    const float distance = std::fabs(floorHeightAt(floor, x, z) - y);
    if (distance < bestDistance) {
      best = floor;
      bestDistance = distance;
    }
  }
  return best;
}

std::int32_t NavMesh::nearestFloorPoint(Vec3 point, Vec3& outPoint) const {
  std::int32_t best = -1;
  float bestScore = kNone;
  for (std::size_t i = 0; i < floors.size(); ++i) {
    const auto floor = static_cast<std::int32_t>(i);
    // An empty outline has no nearest point to offer.
    if (floors[i].steep() || floors[i].corners.empty()) continue;
    PointXZ candidate{point.x, point.z};
    float distance = 0.0f;
    // A point inside the outline keeps its own x-z with distance 0; otherwise it moves to the
    // nearest outline point. Example: 1 away in x-z and 4 below scores 1 + 2 = 3, beating a floor
    // directly under the point but 7 lower (3.5).
    if (!floorContains(floor, point.x, point.z, 0.0f)) {
      candidate = nearestOutlinePoint(floors[i].corners, point.x, point.z, distance);
    }
    const float height = floorHeightAt(floor, candidate.x, candidate.z);
    const float score = distance + 0.5f * std::fabs(height - point.y);
    if (score < bestScore) {
      best = floor;
      bestScore = score;
      outPoint = Vec3{candidate.x, height, candidate.z};
    }
  }
  return best;
}

bool NavMesh::placeOnFloor(Vec3 point, Vec3& outPoint, std::int32_t* outFloor) const {
  std::int32_t f = floorAt(point.x, point.z, point.y);
  if (f >= 0) {
    outPoint = Vec3{point.x, floorHeightAt(f, point.x, point.z), point.z};
  } else {
    // When no floor qualifies here either, outPoint keeps the value it had and the floor is −1.
    f = nearestFloorPoint(point, outPoint);
  }
  if (outFloor != nullptr) *outFloor = f;
  return f >= 0;
}

bool NavMesh::slideMove(Vec3 position, Vec3 step, Vec3& outPosition, float maxRise) const {
  const PointXZ offsets[3] = {{step.x, step.z}, {step.x, 0.0f}, {0.0f, step.z}};
  for (const PointXZ offset : offsets) {
    // A step along one axis repeats its own offset in one of the two single-axis tries and gives a
    // zero offset in the other, which is skipped. step.y is never used.
    if (offset.x == 0.0f && offset.z == 0.0f) continue;
    const float x = position.x + offset.x;
    const float z = position.z + offset.z;
    // The floor is chosen by the current height, and maxRise then bounds the change to the new
    // height. Example: maxRise 0.3 at y 1 rejects a floor at 1.4 there.
    const std::int32_t f = floorAt(x, z, position.y);
    if (f < 0) continue;
    const float height = floorHeightAt(f, x, z);
    if (std::fabs(height - position.y) <= maxRise) {
      outPosition = Vec3{x, height, z};
      return true;
    }
  }
  outPosition = position;
  return false;
}

std::int32_t NavMesh::nearestTriangle(std::int32_t floor, Vec3 a, Vec3 b) const {
  return nearestEdgeTriangle(*this, floor, (a.x + b.x) * 0.5f, (a.z + b.z) * 0.5f);
}

std::int32_t NavMesh::triangleAt(std::int32_t floor, float x, float z) const {
  // The nearest-edge fallback serves points that floorAt accepted within its tolerance outside the
  // outline, which no triangle holds.
  for (const std::int32_t t : floorTriangles(floor)) {
    if (triangleHolds(triangles[static_cast<std::size_t>(t)], x, z)) return t;
  }
  return nearestEdgeTriangle(*this, floor, x, z);
}

}  // namespace halvex::game
