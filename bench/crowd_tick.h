#pragma once
// The World's tick in the crowd room (tests/world/crowd_room.h): twenty
// characters walking, three of them the party. Its items per second are
// ticks per second, its bytes the twenty positions of a tick, so that
// benchmarks of other twenty-figure ticks compare with it by their ratio.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "engine/core/vec3.h"
#include "engine/world/world.h"
#include "tests/world/crowd_room.h"

namespace krv::bench {

inline constexpr int kCharacters = 20;
inline constexpr int kWarmUpTicks = 300;  // everyone under way, the search state grown

inline const halvex::game::test::CrowdRoom& crowd() {
  static const halvex::game::test::CrowdRoom room;
  return room;
}

inline void countTicks(benchmark::State& state) {
  state.SetBytesProcessed(state.iterations() * kCharacters * static_cast<std::int64_t>(sizeof(halvex::Vec3)));
  state.SetItemsProcessed(state.iterations());
}

// The sum of every character's x and z: it changes while anyone walks.
inline double footprint(const halvex::game::World& world) {
  double sum = 0.0;
  for (const auto& entry : world.characters) sum += entry.second.position.x + entry.second.position.z;
  return sum;
}

inline void tickCrowdRoom(benchmark::State& state) {
  const std::unique_ptr<halvex::game::World> world = crowd().enter();
  if (world->characters.size() != kCharacters) state.SkipWithError("nicht zwanzig Figuren");
  for (int i = 0; i < kWarmUpTicks; ++i) world->tick();
  const double before = footprint(*world);
  for (auto _ : state) {
    world->tick();
    benchmark::DoNotOptimize(world->tickCount);
  }
  if (world->characters.size() != kCharacters) state.SkipWithError("Figuren verloren");
  if (footprint(*world) == before) state.SkipWithError("niemand ist gegangen");
  countTicks(state);
  state.counters["ticks"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace krv::bench
