/*
 * Answers floor questions by scanning every face of a RoomGeometry and keeping only the floor
 * faces; nothing is cached, so each call is linear in the face count. floorHeightAt combines a
 * point-in-outline test with the height of the face's plane and keeps the face nearest a reference
 * height. largestFloorCentre ranks faces by the area that floorFaceArea computes. Every test works
 * in x and z, and y appears only as a result.
 */
#include "engine/formats/floor_queries.h"

#include <cmath>

namespace halvex {
namespace {

bool isFloor(const GeometryFace& face) { return face.kindByte() == kFaceFloor; }

// Even-odd test along a ray from (x, z) towards +x: counts the edges (corner j
// to corner i) that the ray crosses at a larger x.
bool outlineContains(const RoomGeometry& geometry, const GeometryFace& face, float x, float z) {
  bool inside = false;
  const std::size_t n = face.cornerCount;
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    const Vec3 a = geometry.corner(face, i);
    const Vec3 b = geometry.corner(face, j);
    // The crossing condition implies that a.z and b.z differ, so the division never divides by
    // zero; an edge with both ends on one side of z is skipped.
    if ((z < a.z) != (z < b.z) && x < a.x + (b.x - a.x) * (z - a.z) / (b.z - a.z)) inside = !inside;
  }
  return inside;
}

// The height at (x, z) of the plane through the face's first three corners;
// the first corner's height when they are collinear in x-z.
float planeHeight(const RoomGeometry& geometry, const GeometryFace& face, float x, float z) {
  const Vec3 p0 = geometry.corner(face, 0);
  const Vec3 p1 = geometry.corner(face, 1);
  const Vec3 p2 = geometry.corner(face, 2);
  // v is the x-z cross product of the two edges from p0. For example, p0=(0,0,0), p1=(1,0,0) and
  // p2=(0,2,1) give v=−1, alongZ=2 and alongX=0, so the height is 2z, which is 1 at z=0.5.
  const float v = (p1.z - p0.z) * (p2.x - p0.x) - (p1.x - p0.x) * (p2.z - p0.z);
  if (std::fabs(v) <= 0.000001f) return p0.y;
  const float alongZ = (p1.x - p0.x) * (p2.y - p0.y) - (p1.y - p0.y) * (p2.x - p0.x);
  const float alongX = (p1.y - p0.y) * (p2.z - p0.z) - (p1.z - p0.z) * (p2.y - p0.y);
  return p0.y - ((z - p0.z) * alongZ + (x - p0.x) * alongX) / v;
}

}  // namespace

float floorFaceArea(const RoomGeometry& geometry, const GeometryFace& face, Vec3& outCentre) {
  const std::size_t n = face.cornerCount;
  if (n == 0) return 0.0f;
  double crossSum = 0.0;
  double xSum = 0.0;
  double zSum = 0.0;
  double ySum = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    const Vec3 a = geometry.corner(face, i);
    const Vec3 b = geometry.corner(face, (i + 1) % n);
    // Shoelace terms are summed in double. The centroid is divided by the signed area, so
    // clockwise and counter-clockwise outlines give the same centre.
    const double cross = static_cast<double>(a.x) * b.z - static_cast<double>(b.x) * a.z;
    crossSum += cross;
    xSum += (static_cast<double>(a.x) + b.x) * cross;
    zSum += (static_cast<double>(a.z) + b.z) * cross;
    ySum += a.y;
  }
  const double area = crossSum / 2.0;
  if (std::fabs(area) <= 0.000001) {
    outCentre = geometry.corner(face, 0);
  } else {
    // The square (0,0),(2,0),(2,2),(0,2) gives crossSum 8, area 4 and xSum 24, so x = 24 / (6 · 4)
    // = 1.
    outCentre = Vec3{static_cast<float>(xSum / (6.0 * area)), static_cast<float>(ySum / static_cast<double>(n)),
                     static_cast<float>(zSum / (6.0 * area))};
  }
  return static_cast<float>(std::fabs(area));
}

bool floorHeightAt(const RoomGeometry& geometry, float x, float z, float referenceY, float& outY) {
  bool found = false;
  float best = 0.0f;
  float bestDistance = 0.0f;
  for (const GeometryFace& face : geometry.faces) {
    if (!isFloor(face) || face.cornerCount < 3) continue;
    // The face's bounding box, widened by one unit, rejects distant faces before the costlier
    // outline test.
    if (x < face.min.x - 1.0f || x > face.max.x + 1.0f || z < face.min.z - 1.0f || z > face.max.z + 1.0f) continue;
    if (!outlineContains(geometry, face, x, z)) continue;
    const float y = planeHeight(geometry, face, x, z);
    const float distance = std::fabs(y - referenceY);
    if (!found || distance < bestDistance) {
      found = true;
      best = y;
      bestDistance = distance;
    }
  }
  if (found) outY = best;
  return found;
}

bool largestFloorCentre(const RoomGeometry& geometry, Vec3& out) {
  bool found = false;
  float bestArea = 0.0f;
  Vec3 bestCentre;
  for (const GeometryFace& face : geometry.faces) {
    if (!isFloor(face) || face.cornerCount <= 2) continue;
    Vec3 centre;
    const float area = floorFaceArea(geometry, face, centre);
    if (!found || area > bestArea) {
      found = true;
      bestArea = area;
      bestCentre = centre;
    }
  }
  if (found) out = bestCentre;
  return found;
}

}  // namespace halvex
