/*
 * Tests segments against room faces and collision zones, and points against polygon outlines.
 * segmentFaceHit walks the geometry's faces, culls them by bounding box and plane orientation, and
 * solves the plane crossing. It asks the caller's filter about exit faces and keeps the crossing
 * with the least t. firstCollisionFaceOnSegment does the same over collision zones, with a normal
 * built from three outline points. Both end in insideOutline, the even-odd test that reads corners
 * through a callback, so geometry faces and plain spans share one routine.
 */
#include "engine/world/face_hits.h"

#include <algorithm>
#include <cmath>

namespace halvex::game {
namespace {

// A real hit has t of at most 1, so 2 means nothing is kept yet and the first valid crossing
// always wins.
constexpr float kNoHitYet = 2.0f;  // above every t of a hit
// Below this magnitude of normal·direction a zone counts as parallel, so there is no division by a
// value near zero.
constexpr float kParallel = 1e-6f;

float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Vec3 cross(Vec3 a, Vec3 b) { return Vec3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

// The even-odd test of pointInFacePolygon over count corners given by
// cornerAt(i), so that faces of the geometry need no copy of their corners.
template <class CornerAt>
bool insideOutline(std::size_t count, const CornerAt& cornerAt, Vec3 normal, Vec3 point) {
  const float ax = std::fabs(normal.x);
  const float ay = std::fabs(normal.y);
  const float az = std::fabs(normal.z);
  // The two coordinates kept: the normal's largest axis is dropped.
  float Vec3::*u = &Vec3::x;
  float Vec3::*v = &Vec3::y;
  // X wins ties here. Example: normal (0, 1, 0.2) has y largest, so u stays x and v becomes z, and
  // the test runs in x-z.
  if (ax >= ay && ax >= az) {
    u = &Vec3::y;
    v = &Vec3::z;
  } else if (ay >= az) {
    v = &Vec3::z;
  }
  const float pu = point.*u;
  const float pv = point.*v;
  bool inside = false;
  // j trails i and starts at the last corner, so each edge (j, i) is visited once, including the
  // closing edge.
  for (std::size_t i = 0, j = count - 1; i < count; j = i++) {
    const Vec3 ci = cornerAt(i);
    const Vec3 cj = cornerAt(j);
    const float ui = ci.*u;
    const float vi = ci.*v;
    const float uj = cj.*u;
    const float vj = cj.*v;
    // The edge straddles the point's v, and the point lies before the edge's crossing at that v;
    // each such edge flips the parity. The straddle test excludes horizontal edges, so vj − vi is
    // never 0 in the division.
    if ((pv < vi) != (pv < vj) && pu < (uj - ui) * (pv - vi) / (vj - vi) + ui) inside = !inside;
  }
  return inside;
}

bool boundsMeet(const GeometryFace& face, Vec3 low, Vec3 high) {
  return face.min.x <= high.x && face.max.x >= low.x && face.min.y <= high.y && face.max.y >= low.y &&
         face.min.z <= high.z && face.max.z >= low.z;
}

}  // namespace

FaceHit segmentFaceHit(const RoomGeometry& geometry, const WalkData& walk, Vec3 from, Vec3 to,
                       const ExitFaceFilter& exitFilter) {
  const Vec3 low{std::min(from.x, to.x), std::min(from.y, to.y), std::min(from.z, to.z)};
  const Vec3 high{std::max(from.x, to.x), std::max(from.y, to.y), std::max(from.z, to.z)};
  const Vec3 along = to - from;
  FaceHit best;
  best.t = kNoHitYet;
  for (std::uint32_t f = 0; f < geometry.faces.size(); ++f) {
    const GeometryFace& face = geometry.faces[f];
    // Faces without corners, faces whose group has no plane in the floor data, and faces whose box
    // misses the segment's box are skipped before any arithmetic.
    if (face.cornerCount == 0 || face.group >= walk.planes.size() || !boundsMeet(face, low, high)) continue;
    const Vec3 normal = walk.planes[face.group];
    const float towards = dot(normal, along);
    if (!(towards < 0.0f)) continue;  // the face looks away, or along the segment
    // Solves normal·p + planeD = 0 for p = from + t·along.
    const float t = -(dot(normal, from) + face.planeD) / towards;
    if (!(t >= 0.0f && t <= 1.0f && t < best.t)) continue;
    // Placed after the t test, so the filter is only asked about faces that would become the
    // nearest hit so far.
    if (face.kindByte() == kFaceExit && !(exitFilter && exitFilter(f))) continue;
    const Vec3 point = from + along * t;
    const auto cornerAt = [&](std::size_t i) { return geometry.corner(face, i); };
    if (!insideOutline(face.cornerCount, cornerAt, normal, point)) continue;
    best.found = true;
    best.zone = static_cast<std::uint8_t>((face.kind >> 8) & 0xFFu);
    best.t = t;
    best.point = point;
  }
  // A fresh FaceHit is returned so that a miss reports t as 0 rather than the sentinel 2.
  if (!best.found) return FaceHit{};
  return best;
}

const ClickZone* firstCollisionFaceOnSegment(const std::vector<ClickZone>& zones, Vec3 from, Vec3 to, Vec3& hit) {
  const Vec3 along = to - from;
  const ClickZone* found = nullptr;
  float bestT = kNoHitYet;
  Vec3 bestPoint;
  for (const ClickZone& zone : zones) {
    if (!zone.isCollisionZone() || zone.outline.size() < 3) continue;
    const Vec3 p0 = zone.outline[0];
    // The normal's direction follows the winding of the first three points, which is why d may
    // have either sign.
    const Vec3 normal = cross(zone.outline[1] - p0, zone.outline[2] - p0);
    const float d = dot(normal, along);
    if (std::fabs(d) < kParallel) continue;
    // Dividing by d with its sign kept gives the right t whichever side the segment comes from.
    const float t = dot(normal, p0 - from) / d;
    if (!(t >= 0.0f && t <= 1.0f && t < bestT)) continue;
    const Vec3 point = from + along * t;
    if (!pointInFacePolygon(zone.outline, normal, point)) continue;
    found = &zone;
    bestT = t;
    bestPoint = point;
  }
  if (found != nullptr) hit = bestPoint;
  return found;
}

bool pointInFacePolygon(std::span<const Vec3> corners, Vec3 normal, Vec3 point) {
  if (corners.empty()) return false;
  return insideOutline(corners.size(), [&](std::size_t i) { return corners[i]; }, normal, point);
}

}  // namespace halvex::game
