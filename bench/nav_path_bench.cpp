// Path search and mesh building in a 32 × 32 grid room whose walls make
// the way from one corner to the other wind through the whole room, so
// the straight walk fails and the search runs. The reference is one pass
// over every link of the mesh, the least a search over the whole room
// could cost; every benchmark counts the mesh's link bytes, so a ratio is
// a ratio of paths (or builds) per second to passes per second. Paths and
// builds per second are the items per second.

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/ratio_reporter.h"
#include "engine/world/nav_mesh.h"
#include "tests/kit/nav_rooms.h"
#include "tests/world/nav_room.h"

namespace {

using halvex::Vec3;
using halvex::game::NavMesh;
using halvex::game::NavPath;
using halvex::game::test::ReadRoom;

constexpr std::uint32_t kSize = 32;
const Vec3 kStart{50.0f, 0.0f, 50.0f};
const Vec3 kEnd{3150.0f, 0.0f, 3150.0f};

// Walls east of every fourth column, open alternately in the top and the
// bottom row: a serpentine of eight lanes.
std::vector<kit::GridLink> serpentine() {
  std::vector<kit::GridLink> walls;
  for (std::uint32_t column = 3, k = 0; column + 1 < kSize; column += 4, ++k) {
    const std::uint32_t gap = k % 2 == 0 ? kSize - 1 : 0;
    for (std::uint32_t row = 0; row < kSize; ++row) {
      if (row != gap) walls.push_back({column, row, false});
    }
  }
  return walls;
}

struct BenchRooms {
  BenchRooms()
      : walled(kit::gridRoomSpec(kSize, kSize, serpentine())),
        open(kit::gridRoomSpec(kSize, kSize, {})),
        walledMesh(NavMesh::build(walled.data.geometry, walled.walk)),
        openMesh(NavMesh::build(open.data.geometry, open.walk)) {}

  ReadRoom walled;
  ReadRoom open;
  NavMesh walledMesh;
  NavMesh openMesh;
};

const BenchRooms& rooms() {
  static const BenchRooms bench;
  return bench;
}

std::int64_t linkBytes(const NavMesh& mesh) {
  return static_cast<std::int64_t>(mesh.triangleLinks.items.size() * sizeof(halvex::game::TriangleLink));
}

void count(benchmark::State& state, const NavMesh& mesh) {
  state.SetBytesProcessed(state.iterations() * linkBytes(mesh));
  state.SetItemsProcessed(state.iterations());
}

void findPathAroundWalls(benchmark::State& state) {
  const NavMesh& mesh = rooms().walledMesh;
  for (auto _ : state) {
    NavPath path = mesh.findPath(kStart, kEnd);
    benchmark::DoNotOptimize(path.points.data());
  }
  const NavPath path = mesh.findPath(kStart, kEnd);
  if (!path.found) state.SkipWithError("kein Weg");
  state.counters["points"] = static_cast<double>(path.points.size());
  count(state, mesh);
}

// Paths from kStart to kEnd, each into the storage of the one before.
void findPathsReusingThePath(benchmark::State& state, const NavMesh& mesh) {
  NavPath path;
  for (auto _ : state) {
    mesh.findPath(kStart, kEnd, path);
    benchmark::DoNotOptimize(path.points.data());
  }
  count(state, mesh);
}

void findPathAroundWallsReusingThePath(benchmark::State& state) { findPathsReusingThePath(state, rooms().walledMesh); }

// The straight walk finds the way; the search does not run.
void findPathStraightAcrossOpenGrid(benchmark::State& state) { findPathsReusingThePath(state, rooms().openMesh); }

void buildWalledGridRoom(benchmark::State& state) {
  const ReadRoom& room = rooms().walled;
  for (auto _ : state) {
    NavMesh mesh = NavMesh::build(room.data.geometry, room.walk);
    benchmark::DoNotOptimize(mesh.triangles.data());
  }
  count(state, rooms().walledMesh);
}

void passOverEveryLink(benchmark::State& state) {
  const NavMesh& mesh = rooms().walledMesh;
  for (auto _ : state) {
    float sum = 0.0f;
    for (const halvex::game::TriangleLink& link : mesh.triangleLinks.items) {
      sum += (link.start.x + link.end.x) * 0.5f + (link.start.z + link.end.z) * 0.5f;
    }
    benchmark::DoNotOptimize(sum);
  }
  count(state, mesh);
}

BENCHMARK(findPathAroundWalls)->Unit(benchmark::kMicrosecond);
BENCHMARK(findPathAroundWallsReusingThePath)->Unit(benchmark::kMicrosecond);
BENCHMARK(findPathStraightAcrossOpenGrid)->Unit(benchmark::kMicrosecond);
BENCHMARK(buildWalledGridRoom)->Unit(benchmark::kMicrosecond);
BENCHMARK(passOverEveryLink)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return krv::bench::runWithRatios(argc, argv, "passOverEveryLink"); }
