/*
 * Builds a NavMesh from room geometry and walk data in a fixed order: check references, copy each
 * listed face into a FloorPolygon, gather the floor links from transitions and steps, number the
 * connected areas, triangulate each floor and link its triangles through shared outline edges,
 * then join each floor link to one triangle on each side. Triangle links from both stages collect
 * as (triangle, link) entries and are gathered into the per-triangle table at the end. Each
 * floor's triangulation appends one entry to floorTriangleStart, which floorTriangles and
 * nearestTriangle rely on in the last stage. Mismatched data throws before any construction.
 */
#include <algorithm>
#include <cfloat>
#include <stdexcept>
#include <unordered_map>
#include <utility>

#include "engine/world/floor_triangulation.h"
#include "engine/world/nav_mesh.h"

namespace halvex::game {
namespace {

// The least fraction of edge A that edge B must cover for stepEdge to narrow the link to the
// overlap.
constexpr float kShortOverlap = 0.001f;

// The floor data and the geometry must belong together; a mismatched pair
// would send the construction outside the geometry's lists.
void checkReferences(const RoomGeometry& geometry, const WalkData& walk) {
  const std::size_t vertices = geometry.vertices.size();
  const std::size_t floors = walk.floors.size();
  bool good = true;
  for (const std::uint32_t f : walk.floors) {
    // Checked before the face is read, because the later tests index through it.
    if (f >= geometry.faces.size()) {
      good = false;
      break;
    }
    const GeometryFace& face = geometry.faces[f];
    // The sum is widened to 64 bits so a huge firstIndex cannot wrap past the index count.
    good = good && face.group < walk.planes.size() &&
           std::uint64_t{face.firstIndex} + face.cornerCount <= geometry.indices.size();
  }
  for (const WalkTransition& t : walk.transitions) {
    good = good && t.vertexA < vertices && t.vertexB < vertices && t.floorA < floors && t.floorB < floors;
  }
  for (const WalkStep& s : walk.steps) {
    good = good && s.floorA < floors && s.floorB < floors && s.edgeA < walk.borderEdges.size() &&
           s.edgeB < walk.borderEdges.size();
    // Stops before borderEdges is indexed with an edge number already found out of range.
    if (!good) break;
    for (const std::uint32_t e : {s.edgeA, s.edgeB}) {
      good = good && walk.borderEdges[e].vertexA < vertices && walk.borderEdges[e].vertexB < vertices;
    }
  }
  if (!good) throw std::runtime_error("Laufnetz: Laufdaten passen nicht zur Geometrie");
}

FloorPolygon floorOf(const RoomGeometry& geometry, const WalkData& walk, std::uint32_t faceIndex) {
  const GeometryFace& face = geometry.faces[faceIndex];
  FloorPolygon floor;
  floor.face = static_cast<std::int32_t>(faceIndex);
  floor.normal = walk.planes[face.group];
  floor.d = face.planeD;
  // The bounds start inverted, so the first corner sets them. A face without corners keeps them
  // inverted, and floorContains then rejects every finite point.
  floor.minX = FLT_MAX;
  floor.minZ = FLT_MAX;
  floor.maxX = -FLT_MAX;
  floor.maxZ = -FLT_MAX;
  floor.corners.reserve(face.cornerCount);
  Vec3 sum;
  for (std::size_t i = 0; i < face.cornerCount; ++i) {
    const Vec3 p = geometry.corner(face, i);
    floor.corners.push_back(p);
    sum = sum + p;
    floor.minX = std::min(floor.minX, p.x);
    floor.maxX = std::max(floor.maxX, p.x);
    floor.minZ = std::min(floor.minZ, p.z);
    floor.maxZ = std::max(floor.maxZ, p.z);
  }
  // Guards the division; a face without corners keeps the default centre.
  if (face.cornerCount > 0) {
    const auto n = static_cast<float>(face.cornerCount);
    floor.centre = Vec3{sum.x / n, sum.y / n, sum.z / n};
  }
  return floor;
}

// The part of border edge A that edge B lies along in x-z; the whole of A
// when B covers less than 0.001 of it.
std::pair<Vec3, Vec3> stepEdge(const RoomGeometry& geometry, const BorderEdge& edgeA, const BorderEdge& edgeB) {
  const Vec3 a0 = geometry.vertices[edgeA.vertexA];
  const Vec3 a1 = geometry.vertices[edgeA.vertexB];
  const Vec3 d = a1 - a0;
  const float length2 = d.x * d.x + d.z * d.z;
  float from = 0.0f;
  float to = 1.0f;
  if (length2 > 0.0f) {
    // Projects a point onto A as a fraction of A's x-z length. Example: A (0,0)–(4,0) and B
    // (1,0)–(3,0) give 0.25 and 0.75, so the link runs from (1,0) to (3,0), with y taken along A.
    // A B entirely beyond A clamps to an overlap of 0 and falls back to all of A.
    auto along = [&](Vec3 b) { return ((b.x - a0.x) * d.x + (b.z - a0.z) * d.z) / length2; };
    const float t0 = along(geometry.vertices[edgeB.vertexA]);
    const float t1 = along(geometry.vertices[edgeB.vertexB]);
    from = std::max(0.0f, std::min(t0, t1));
    to = std::min(1.0f, std::max(t0, t1));
    if (to - from < kShortOverlap) {
      from = 0.0f;
      to = 1.0f;
    }
  }
  return {a0 + d * from, a0 + d * to};
}

ListTable<FloorLink> linksBetweenFloors(const RoomGeometry& geometry, const WalkData& walk) {
  std::vector<std::pair<std::uint32_t, FloorLink>> entries;
  entries.reserve(2 * (walk.transitions.size() + walk.steps.size()));
  auto join = [&entries](std::uint32_t a, std::uint32_t b, Vec3 start, Vec3 end, bool step) {
    entries.push_back({a, FloorLink{static_cast<std::int32_t>(b), start, end, step}});
    entries.push_back({b, FloorLink{static_cast<std::int32_t>(a), start, end, step}});
  };
  for (const WalkTransition& t : walk.transitions) {
    // A transition between a floor and itself adds no link.
    if (t.floorA == t.floorB) continue;
    join(t.floorA, t.floorB, geometry.vertices[t.vertexA], geometry.vertices[t.vertexB], false);
  }
  for (const WalkStep& s : walk.steps) {
    if (s.floorA == s.floorB) continue;
    const auto [start, end] = stepEdge(geometry, walk.borderEdges[s.edgeA], walk.borderEdges[s.edgeB]);
    join(s.floorA, s.floorB, start, end, true);
  }
  return ListTable<FloorLink>::gather(walk.floors.size(), entries);
}

// Numbers the connected groups of floors in floor order, depth first.
void numberAreas(NavMesh& mesh) {
  std::vector<std::int32_t> stack;
  for (FloorPolygon& floor : mesh.floors) {
    // A floor numbered as some earlier floor's neighbour already belongs to that area.
    if (floor.area != -1) continue;
    floor.area = mesh.areaCount;
    stack.push_back(static_cast<std::int32_t>(&floor - mesh.floors.data()));
    while (!stack.empty()) {
      const std::int32_t g = stack.back();
      stack.pop_back();
      for (const FloorLink& link : mesh.floorLinks[static_cast<std::size_t>(g)]) {
        FloorPolygon& neighbour = mesh.floors[static_cast<std::size_t>(link.neighbour)];
        // Floors are numbered before they are pushed, so each floor enters the stack once.
        if (neighbour.area != -1) continue;
        neighbour.area = mesh.areaCount;
        stack.push_back(link.neighbour);
      }
    }
    ++mesh.areaCount;
  }
}

using LinkEntries = std::vector<std::pair<std::uint32_t, TriangleLink>>;

// Appends the floor's triangles and links those that share an edge of the
// outline (the first triangle with an edge keeps it).
void addFloorTriangles(NavMesh& mesh, std::int32_t floorIndex, LinkEntries& links,
                       std::unordered_map<std::uint64_t, std::int32_t>& firstWithEdge) {
  const FloorPolygon& floor = mesh.floors[static_cast<std::size_t>(floorIndex)];
  const std::vector<Vec3>& c = floor.corners;
  // The keys are corner indices of this floor's outline, so they mean nothing for the next floor.
  firstWithEdge.clear();
  for (const CornerTriangle& t : triangulateFloor(c, floor.steep())) {
    const auto self = static_cast<std::int32_t>(mesh.triangles.size());
    mesh.triangles.push_back(NavTriangle{floorIndex, c[t.a], c[t.b], c[t.c]});
    const std::uint32_t edges[3][2] = {{t.a, t.b}, {t.b, t.c}, {t.c, t.a}};
    for (const auto& [g, h] : edges) {
      // The smaller index goes high, so both directions of an edge give one key.
      const std::uint64_t key = (std::uint64_t{std::min(g, h)} << 32) | std::max(g, h);
      const auto [known, added] = firstWithEdge.try_emplace(key, self);
      // The first triangle with an edge records it; each later one with that edge links to the
      // first, in both directions.
      if (added) continue;
      const std::int32_t other = known->second;
      links.push_back({static_cast<std::uint32_t>(self), TriangleLink{other, c[g], c[h]}});
      links.push_back({static_cast<std::uint32_t>(other), TriangleLink{self, c[g], c[h]}});
    }
  }
  // Closes this floor's range; floors are added in index order, so the entries line up with the
  // floor numbers.
  mesh.floorTriangleStart.push_back(static_cast<std::int32_t>(mesh.triangles.size()));
}

}  // namespace

NavMesh NavMesh::build(const RoomGeometry& geometry, const WalkData& walk, std::uint64_t linkBudget) {
  checkReferences(geometry, walk);
  NavMesh mesh;
  mesh.floors.reserve(walk.floors.size());
  for (const std::uint32_t face : walk.floors) mesh.floors.push_back(floorOf(geometry, walk, face));
  mesh.floorLinks = linksBetweenFloors(geometry, walk);
  // numberAreas walks floorLinks, so the links must be set first.
  numberAreas(mesh);

  LinkEntries links;
  std::unordered_map<std::uint64_t, std::int32_t> firstWithEdge;
  for (std::size_t i = 0; i < mesh.floors.size(); ++i) {
    addFloorTriangles(mesh, static_cast<std::int32_t>(i), links, firstWithEdge);
  }
  // Every floor link is stored at both floors, so each pair of triangles
  // gets both directions.
  std::uint64_t measured = 0;
  for (std::size_t i = 0; i < mesh.floors.size(); ++i) {
    const auto floor = static_cast<std::int32_t>(i);
    for (const FloorLink& link : mesh.floorLinks[i]) {
      const TriangleRange own = mesh.floorTriangles(floor);
      const TriangleRange other = mesh.floorTriangles(link.neighbour);
      // A floor without triangles has nothing to join.
      if (own.size() == 0 || other.size() == 0) continue;
      std::int32_t from = own.first;
      std::int32_t to = other.first;
      const std::uint64_t cost = own.size() + other.size();
      // measured never exceeds linkBudget, so the subtraction cannot wrap. Example: floors of 3000
      // and 2000 triangles cost 5000 of the default 4194304; once the rest is less, the first
      // triangles of both floors are joined.
      if (linkBudget - measured >= cost) {
        measured += cost;
        from = mesh.nearestTriangle(floor, link.start, link.end);
        to = mesh.nearestTriangle(link.neighbour, link.start, link.end);
      }
      // A link or floor at coordinates that are no numbers has no nearest
      // triangle.
      if (from >= 0 && to >= 0) {
        // Only the direction from this floor's triangle is added here.
        links.push_back({static_cast<std::uint32_t>(from), TriangleLink{to, link.start, link.end}});
      }
    }
  }
  // Gathered once all entries exist, from outline edges and floor links alike, one list per
  // triangle.
  mesh.triangleLinks = ListTable<TriangleLink>::gather(mesh.triangles.size(), links);
  return mesh;
}

}  // namespace halvex::game
