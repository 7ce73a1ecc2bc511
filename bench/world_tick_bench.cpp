// The World's tick in the crowd room (tests/world/crowd_room.h): a grid
// room with its room script ticking, a party of three following its leader
// round a waypoint circuit and seventeen walkers on circuits of their own,
// twenty characters in all. The reference is the least a tick of twenty
// walking characters could cost: one straight step of each towards its
// target, in plain arrays. Both count the twenty positions' bytes, so the
// ratio is ticks per second to such passes per second. The ticks per second
// are the items per second and the counter "ticks"; the goal is at least
// 30,000 in a Release build, 1,000 times real time.

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>

#include "bench/crowd_tick.h"
#include "bench/ratio_reporter.h"
#include "engine/core/vec3.h"
#include "engine/world/world.h"
#include "tests/world/crowd_room.h"

namespace {

using halvex::Vec3;

// Each of twenty points takes a step of 7.6 towards its target and turns
// back at it.
void straightSteps(benchmark::State& state) {
  std::array<Vec3, krv::bench::kCharacters> positions{};
  std::array<Vec3, krv::bench::kCharacters> targets{};
  for (int i = 0; i < krv::bench::kCharacters; ++i) {
    positions[static_cast<std::size_t>(i)] = Vec3{100.0f * static_cast<float>(i), 0.0f, 0.0f};
    targets[static_cast<std::size_t>(i)] = Vec3{1500.0f - 50.0f * static_cast<float>(i), 0.0f, 1500.0f};
  }
  constexpr float kStep = 7.6f;
  for (auto _ : state) {
    for (std::size_t i = 0; i < positions.size(); ++i) {
      Vec3& p = positions[i];
      Vec3& t = targets[i];
      const float dx = t.x - p.x;
      const float dz = t.z - p.z;
      const float d = std::sqrt(dx * dx + dz * dz);
      if (d <= kStep) {
        const Vec3 back = p;
        p = t;
        t = back;
      } else {
        p.x += dx * kStep / d;
        p.z += dz * kStep / d;
      }
    }
    benchmark::DoNotOptimize(positions.data());
    benchmark::ClobberMemory();
  }
  krv::bench::countTicks(state);
}

BENCHMARK(krv::bench::tickCrowdRoom)->Name("tickCrowdRoom")->Unit(benchmark::kMicrosecond);
BENCHMARK(straightSteps)->Unit(benchmark::kNanosecond);

}  // namespace

int main(int argc, char** argv) { return krv::bench::runWithRatios(argc, argv, "straightSteps"); }
