#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "engine/formats/floor_queries.h"
#include "engine/formats/pak_room.h"
#include "engine/formats/room_data.h"
#include "engine/formats/walk_data.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/reader_guard.h"

namespace halvex {

namespace {

// The errors of the room sections and the floor data.
template <typename F>
bool roomAccepts(F&& call) {
  return readerAccepts({"Raumdaten: ", "Verdeckung: ", "Geometrie: ", "Kamera: ", "Farbwürfel: ", "Laufdaten: "},
                       std::forward<F>(call));
}

void checkOcclusion(const OcclusionMap& map) {
  expectResult(map.tiles.size() == static_cast<std::size_t>(map.tilesX) * static_cast<std::size_t>(map.tilesY),
               "Verdeckung: Kachelzahl des Ergebnisses");
  for (const OcclusionExtra& extra : map.extras) {
    expectResult(extra.tiles.size() == static_cast<std::size_t>(extra.width) * static_cast<std::size_t>(extra.height),
                 "Verdeckung: Kachelzahl eines Zusatzsatzes");
  }
  const int coordinates[] = {-1, 0, 5, 31, 32, 100, 1000, 8191, 8192};
  const float depths[] = {-1.0f, 0.0f, 300.0f, 1.0e9f, std::numeric_limits<float>::quiet_NaN()};
  for (const int y : coordinates) {
    for (const int x : coordinates) {
      map.depthAt(x, y);
      for (const float depth : depths) map.isClearAt(x, y, depth);
    }
  }
}

// The floor data and the floor questions of a geometry.
void walkGeometry(const RoomGeometry& geometry) {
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
    floorHeightAt(geometry, point.x, point.z, point.y, y);
  }
}

void useCamera(const RoomCamera& camera) {
  const ImageCamera image = makeImageCamera(camera, 640, 480);
  float x = 0.0f;
  float y = 0.0f;
  float depth = 0.0f;
  image.project(camera.target, x, y, depth, 1.0f);
}

}  // namespace

int fuzzRoom(const std::uint8_t* data, std::size_t size) {
  std::vector<ByteView> sections;
  if (!readerAccepts({"PAK: "}, [&] { sections = splitPakSections(viewOf(data, size)); })) return 0;

  roomAccepts([&] {
    const RoomData room = readRoomData(sections);
    checkOcclusion(room.occlusion);
    walkGeometry(room.geometry);
    useCamera(room.camera);
  });

  // The colour cube alone is 256 KiB, more than fuzzed inputs hold: each
  // section is also read on its own, so that smaller inputs reach the floor
  // data and the queries.
  if (sections.size() > kPakOcclusion) {
    roomAccepts([&] {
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
