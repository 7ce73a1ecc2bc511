#pragma once
// The walkable floors of a room: one polygon per floor face with its plane,
// the links between floors (shared edges and steps), a number for each
// connected area of floors, and a triangulation of every floor with the
// adjacency of its triangles, which the path search walks.
//
// Built once per room from the geometry and its floor data; it copies every
// position it needs and keeps no reference into either. All geometry is in
// world units with y as height; floor queries and the path search work in
// x and z.

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/vec3.h"
#include "engine/formats/room_geometry.h"
#include "engine/formats/walk_data.h"
#include "engine/world/list_table.h"
#include "engine/world/path_scratch.h"

namespace halvex::game {

// A floor whose plane is this close to upright is never stood on.
inline constexpr float kSteepNormalY = 0.05f;

struct FloorPolygon {
  std::int32_t face = 0;  // geometry face index
  Vec3 normal;            // the plane is normal · p + d = 0
  float d = 0.0f;
  std::vector<Vec3> corners;  // outline order
  Vec3 centre;                // mean of the corners
  float minX = 0.0f;
  float maxX = 0.0f;
  float minZ = 0.0f;
  float maxZ = 0.0f;
  std::int32_t area = -1;

  bool steep() const { return std::fabs(normal.y) < kSteepNormalY; }
};

struct FloorLink {
  std::int32_t neighbour = 0;  // floor index
  Vec3 start;                  // the edge through which the floors meet
  Vec3 end;
  bool step = false;  // from a step of the floor data rather than a transition
};

struct NavTriangle {
  std::int32_t floor = 0;
  Vec3 a;
  Vec3 b;
  Vec3 c;
};

struct TriangleLink {
  std::int32_t neighbour = 0;  // triangle index
  Vec3 start;                  // the portal edge between the two triangles
  Vec3 end;
};

// The floor under a ray, or none (floor −1, point (0, 0, 0), distance 0).
struct FloorHit {
  bool hit = false;
  std::int32_t floor = -1;
  Vec3 point;
  float distance = 0.0f;  // the ray parameter of the hit
};

// A way over the floors: the polyline from the start, put on the floor, to
// the end, the floors it crosses (no two equal ones in a row) and the sum
// of its segments' 3D lengths. An unreachable end gives found false and
// nothing else.
struct NavPath {
  bool found = false;
  std::vector<Vec3> points;
  std::vector<std::int32_t> floors;
  float length = 0.0f;
};

// The triangle numbers first up to last (exclusive), for range-for loops.
struct TriangleRange {
  struct Iterator {
    std::int32_t value;
    std::int32_t operator*() const { return value; }
    Iterator& operator++() {
      ++value;
      return *this;
    }
    bool operator!=(const Iterator& other) const { return value != other.value; }
  };
  std::int32_t first = 0;
  std::int32_t last = 0;
  Iterator begin() const { return {first}; }
  Iterator end() const { return {last}; }
  std::size_t size() const { return static_cast<std::size_t>(last - first); }
};

// Triangles that joining the floors' links to triangles may measure: each
// link measures every triangle of both its floors. Far more than a room of
// hundreds of floors and links needs, too few for a hostile room of
// thousands of links on a floor of thousands of triangles to stall room
// loading.
inline constexpr std::uint64_t kLinkTestBudget = std::uint64_t{1} << 22;

class NavMesh {
 public:
  // Throws "Laufnetz: Laufdaten passen nicht zur Geometrie" when the floor
  // data names a face, plane, vertex, floor or edge the geometry lacks.
  // A link whose triangles the budget no longer covers joins the first
  // triangles of its floors.
  static NavMesh build(const RoomGeometry& geometry, const WalkData& walkData,
                       std::uint64_t linkBudget = kLinkTestBudget);

  // Floor queries (nav_floor_queries.cpp).
  bool floorContains(std::int32_t floor, float x, float z, float tolerance) const;
  // The floor, not steep, that holds (x, z) within 0.5 and whose height
  // there is nearest to y; −1 when none does.
  std::int32_t floorAt(float x, float z, float y) const;
  float floorHeightAt(std::int32_t floor, float x, float z) const;
  // The best floor point by x-z distance plus half the height difference;
  // −1 when no floor qualifies (steep ones never do).
  std::int32_t nearestFloorPoint(Vec3 point, Vec3& outPoint) const;
  bool placeOnFloor(Vec3 point, Vec3& outPoint, std::int32_t* outFloor = nullptr) const;
  // The whole step, else its x part, else its z part, whichever first lands
  // on a floor no more than maxRise above or below; the position stays
  // otherwise.
  bool slideMove(Vec3 position, Vec3 step, Vec3& outPosition, float maxRise) const;
  // The triangle of the floor whose edge lies nearest to the midpoint of
  // a and b in x-z; −1 when the floor has no triangles.
  std::int32_t nearestTriangle(std::int32_t floor, Vec3 a, Vec3 b) const;
  // The first triangle of the floor holding (x, z), else the one with the
  // nearest edge; −1 when the floor has no triangles.
  std::int32_t triangleAt(std::int32_t floor, float x, float z) const;

  // The nearest floor that the ray meets inside its outline, steep floors
  // included (floor_picking.cpp).
  FloorHit intersectRay(Vec3 origin, Vec3 direction) const;

  // Path search (nav_path.cpp). The second form reuses out's storage; both
  // reuse the mesh's search state, so a mesh serves one search at a time.
  NavPath findPath(Vec3 start, Vec3 end) const;
  void findPath(Vec3 start, Vec3 end, NavPath& out) const;

  TriangleRange floorTriangles(std::int32_t floor) const {
    return {floorTriangleStart[static_cast<std::size_t>(floor)],
            floorTriangleStart[static_cast<std::size_t>(floor) + 1]};
  }

  std::vector<FloorPolygon> floors;
  ListTable<FloorLink> floorLinks;  // one list per floor
  std::int32_t areaCount = 0;
  std::vector<NavTriangle> triangles;
  // The triangles of floor i are floorTriangleStart[i] up to
  // floorTriangleStart[i + 1]; one entry more than floors.
  std::vector<std::int32_t> floorTriangleStart{0};
  ListTable<TriangleLink> triangleLinks;  // one list per triangle

 private:
  mutable PathScratch scratch_;
};

}  // namespace halvex::game
