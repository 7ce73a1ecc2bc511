/*
 * Fuzzes the room PAK reader: the input is split into sections, the whole room is read and
 * checked, and then the occlusion, geometry and camera sections are each parsed alone. A geometry
 * goes through the walk data and the floor mesh, whose lists must keep their indices in range, and
 * the mesh is then asked for placed points, paths, rays, camera pixel picks and face segments.
 * Each result is checked with expectResult against what the data promises.
 */
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "engine/formats/floor_queries.h"
#include "engine/formats/pak_room.h"
#include "engine/formats/room_data.h"
#include "engine/formats/walk_data.h"
#include "engine/script/area_table.h"
#include "engine/script/room_exits.h"
#include "engine/world/face_hits.h"
#include "engine/world/floor_picking.h"
#include "engine/world/nav_mesh.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/reader_guard.h"

namespace halvex {

namespace {

// The errors of the room sections, the floor data and the floor mesh.
template <typename F>
bool roomAccepts(F&& call) {
  // An error whose message begins with one of these prefixes counts as the input being refused,
  // not as a finding.
  return readerAccepts(
      {"Raumdaten: ", "Verdeckung: ", "Geometrie: ", "Kamera: ", "Farbwürfel: ", "Laufdaten: ", "Laufnetz: "},
      std::forward<F>(call));
}

// Two areas of two and one rooms: the exits' targets fall inside and
// outside it.
const AreaTable& fuzzAreas() {
  // Built on the first call and then shared by every input of the process.
  static const AreaTable areas = [] {
    AreaTable table(2);
    table[0].lowerName = "tessival";
    table[0].rooms.resize(2);
    table[0].rooms[0].lowerName = "dockside";
    table[0].rooms[1].lowerName = "markt";
    table[1].lowerName = "ovlen";
    table[1].rooms.resize(1);
    table[1].rooms[0].lowerName = "h_camptp";
    return table;
  }();
  return areas;
}

// Negative indices fail before the cast, so -1 cannot wrap to a huge size_t and pass.
bool inRange(std::int32_t index, std::size_t count) {
  return index >= 0 && static_cast<std::size_t>(index) < count;
}

// What the mesh promises of its lists.
void checkMesh(const game::NavMesh& mesh) {
  const std::size_t floors = mesh.floors.size();
  const std::size_t triangles = mesh.triangles.size();
  // One more start than floors, ending at the triangle count: 2 floors over 7 triangles need 3
  // entries, the last 7.
  expectResult(mesh.floorTriangleStart.size() == floors + 1 && mesh.floorTriangleStart.back() ==
                   static_cast<std::int32_t>(triangles), "Laufnetz: Dreiecksbereiche");
  expectResult(mesh.floorLinks.size() == floors && mesh.triangleLinks.size() == triangles, "Laufnetz: Listenzahl");
  for (std::size_t f = 0; f < floors; ++f) {
    expectResult(inRange(mesh.floors[f].area, static_cast<std::size_t>(mesh.areaCount)), "Laufnetz: Bereich");
    for (const game::FloorLink& link : mesh.floorLinks[f]) {
      expectResult(inRange(link.neighbour, floors), "Laufnetz: Bodennachbar");
    }
    // Relies on the ranges checked above; each triangle listed under floor f must name f back.
    for (const std::int32_t t : mesh.floorTriangles(static_cast<std::int32_t>(f))) {
      expectResult(mesh.triangles[static_cast<std::size_t>(t)].floor == static_cast<std::int32_t>(f),
                   "Laufnetz: Dreieck am falschen Boden");
    }
  }
  for (const game::TriangleLink& link : mesh.triangleLinks.items) {
    expectResult(inRange(link.neighbour, triangles), "Laufnetz: Dreiecksnachbar");
  }
}

// The floor mesh of the floor data and the queries the World asks of it:
// points put on the floor, ways between them, rays from above and from the
// camera, segments against the faces, the exits.
void navigate(const RoomGeometry& geometry, const WalkData& walk, const ImageCamera* camera) {
  game::NavMesh mesh;
  // A refused build ends the queries for this geometry, since the mesh is left default.
  if (!roomAccepts([&] { mesh = game::NavMesh::build(geometry, walk); })) return;
  checkMesh(mesh);

  // Each exit of the walk data must yield exactly one RoomExit, whether its target room is in the
  // table or not.
  const std::vector<RoomExit> exits = listRoomExits(geometry, walk, fuzzAreas());
  expectResult(exits.size() == walk.exits.size(), "Ausgänge: Anzahl");
  // Doors 0 to 15 are asked for whether or not they exist; only that each call returns is checked.
  for (std::int32_t door = 0; door < 16; ++door) {
    ExitPose pose;
    exitPoseForDoor(walk, door, pose);
  }

  const Vec3 middle = (geometry.boundsMin + geometry.boundsMax) * 0.5f;
  std::vector<Vec3> points = {middle, geometry.boundsMin, geometry.boundsMax, Vec3{}};
  // Bounds points, up to three floor centres, then exit targets until nine points are reached: 4 +
  // 3 + 2.
  for (std::size_t f = 0; f < mesh.floors.size() && f < 3; ++f) points.push_back(mesh.floors[f].centre);
  for (const RoomExit& exit : exits) {
    if (points.size() == 9) break;
    points.push_back(exit.walkTarget);
  }
  for (const Vec3& point : points) {
    Vec3 placed;
    std::int32_t floor = -1;
    // The floor starts at -1, so a miss that leaves it untouched still agrees with found being
    // false.
    const bool found = mesh.placeOnFloor(point, placed, &floor);
    expectResult(found == inRange(floor, mesh.floors.size()), "Laufnetz: Boden eines Punkts");
  }
  // A few ways, as walking characters ask for them.
  game::NavPath path;
  // Pairs each point with its mirror from the end, at most five ways: with 9 points 0–8, 1–7, 2–6,
  // 3–5 and 4–4, the last a way from a point to itself.
  for (std::size_t i = 0; i + 1 < points.size() && i < 5; ++i) {
    mesh.findPath(points[i], points[points.size() - 1 - i], path);
    if (!path.found) continue;
    expectResult(path.points.size() >= 2, "Weg: weniger als zwei Punkte");
    for (const std::int32_t floor : path.floors) expectResult(inRange(floor, mesh.floors.size()), "Weg: Boden");
  }

  const float height = geometry.boundsMax.y - geometry.boundsMin.y;
  // One ray straight down from 100 above the top of the bounds at their middle, one along the
  // diagonal from the upper corner to the lower.
  const Vec3 rays[][2] = {{middle + Vec3{0.0f, height + 100.0f, 0.0f}, Vec3{0.0f, -1.0f, 0.0f}},
                          {geometry.boundsMax, geometry.boundsMin - geometry.boundsMax}};
  for (const auto& ray : rays) {
    const game::FloorHit hit = mesh.intersectRay(ray[0], ray[1]);
    expectResult(hit.hit == inRange(hit.floor, mesh.floors.size()), "Strahl: Boden");
  }
  if (camera != nullptr) {
    // Left edge, centre and right edge of the middle row of the 640×480 image the camera is made
    // for.
    for (const int x : {0, 320, 639}) {
      const game::FloorHit hit = game::pickFloorAtPixel(mesh, *camera, x, 240, 0, 0);
      expectResult(hit.hit == inRange(hit.floor, mesh.floors.size()), "Strahl: Boden unter dem Pixel");
    }
  }
  // Only even faces count, so the segment test sees faces both taken and passed over.
  const game::ExitFaceFilter everyOther = [](std::uint32_t face) { return face % 2 == 0; };
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    game::segmentFaceHit(geometry, walk, points[i], points[i + 1], everyOther);
  }
}

void checkOcclusion(const OcclusionMap& map) {
  // Width and height are multiplied as size_t, so large counts do not overflow int.
  expectResult(map.tiles.size() == static_cast<std::size_t>(map.tilesX) * static_cast<std::size_t>(map.tilesY),
               "Verdeckung: Kachelzahl des Ergebnisses");
  for (const OcclusionExtra& extra : map.extras) {
    expectResult(extra.tiles.size() == static_cast<std::size_t>(extra.width) * static_cast<std::size_t>(extra.height),
                 "Verdeckung: Kachelzahl eines Zusatzsatzes");
  }
  // Coordinates before, on and past the edges, and depths that are negative, zero, huge or NaN;
  // only that the lookups return is checked.
  const int coordinates[] = {-1, 0, 5, 31, 32, 100, 1000, 8191, 8192};
  const float depths[] = {-1.0f, 0.0f, 300.0f, 1.0e9f, std::numeric_limits<float>::quiet_NaN()};
  for (const int y : coordinates) {
    for (const int x : coordinates) {
      map.depthAt(x, y);
      for (const float depth : depths) map.isClearAt(x, y, depth);
    }
  }
}

// The floor data and the floor questions of a geometry, and the floor
// mesh with its queries (seen through the camera when there is one).
void walkGeometry(const RoomGeometry& geometry, const ImageCamera* camera = nullptr) {
  // Every floor face and every step edge must index into its list.
  const WalkData walk = buildWalkData(geometry);
  for (const std::uint32_t floor : walk.floors) {
    expectResult(floor < geometry.faces.size(), "Laufdaten: Boden außerhalb");
  }
  for (const WalkStep& step : walk.steps) {
    expectResult(step.edgeA < walk.borderEdges.size() && step.edgeB < walk.borderEdges.size(),
                 "Laufdaten: Stufe außerhalb");
  }
  Vec3 centre;
  largestFloorCentre(geometry, centre);
  const Vec3 middle = (geometry.boundsMin + geometry.boundsMax) * 0.5f;
  const Vec3 points[] = {middle, geometry.boundsMin, geometry.boundsMax, centre, Vec3{}};
  for (const Vec3& point : points) {
    float y = 0.0f;
    // The heights found are not used; only that the query returns for points inside, on and
    // outside the bounds.
    floorHeightAt(geometry, point.x, point.z, point.y, y);
  }
  navigate(geometry, walk, camera);
}

// The projection of the camera target is computed only to run the projection code; its results are
// dropped.
ImageCamera useCamera(const RoomCamera& camera) {
  const ImageCamera image = makeImageCamera(camera, 640, 480);
  float x = 0.0f;
  float y = 0.0f;
  float depth = 0.0f;
  image.project(camera.target, x, y, depth, 1.0f);
  return image;
}

}  // namespace

int fuzzRoom(const std::uint8_t* data, std::size_t size) {
  std::vector<ByteView> sections;
  // A refused split ends the input, as no section can be read.
  if (!readerAccepts({"PAK: "}, [&] { sections = splitPakSections(viewOf(data, size)); })) return 0;

  // The whole room read lets the geometry queries also pick floors through the room's own camera.
  roomAccepts([&] {
    const RoomData room = readRoomData(sections);
    checkOcclusion(room.occlusion);
    const ImageCamera camera = useCamera(room.camera);
    walkGeometry(room.geometry, &camera);
  });

  // The colour cube alone is 256 KiB, more than fuzzed inputs hold: each
  // section is also read on its own, so that smaller inputs reach the floor
  // data and the queries.
  if (sections.size() > kPakOcclusion) {
    roomAccepts([&] {
      // Each section is read again alone, so smaller inputs that cannot hold the whole room still
      // reach these readers.
      checkOcclusion(parseOcclusionMap(sections[kPakOcclusion].data, sections[kPakOcclusion].size));
    });
  }
  if (sections.size() > kPakGeometry) {
    roomAccepts([&] { walkGeometry(parseRoomGeometry(sections[kPakGeometry])); });
  }
  if (sections.size() > kPakCamera) {
    roomAccepts([&] { useCamera(parseRoomCamera(sections[kPakCamera])); });
  }
  return 0;
}

}  // namespace halvex
