// The World's tick in a fight (tests/rules/combat_grid_room.h): the grid
// room with the game's rules, three heroes and seventeen foes of mixed
// styles, two of them archers, fighting; every 600 ticks the fight starts
// again from one snapshot. The reference is the World's tick of the same
// room with twenty figures only walking (bench/crowd_tick.h); both count
// ticks, so the ratio is fighting ticks to walking ticks per second. The
// goal is at least 30,000 fighting ticks per second in a Release build.
// The log's lines are only counted (the counter "log_lines", per tick);
// logLineCost measures what writing one costs.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "bench/counted_log.h"
#include "bench/crowd_tick.h"
#include "bench/ratio_reporter.h"
#include "tests/rules/combat_grid_room.h"

namespace {

using halvex::game::test::CombatGridRoom;
using halvex::game::test::FightSnapshot;

constexpr std::int64_t kFightTicks = 600;

const CombatGridRoom& grid() {
  static const CombatGridRoom room;
  return room;
}

void tickFight(benchmark::State& state) {
  const krv::bench::CountedLog log;
  const std::unique_ptr<halvex::game::World> world = grid().enter();
  if (world->characters.size() != krv::bench::kCharacters) state.SkipWithError("nicht zwanzig Figuren");
  const FightSnapshot start = FightSnapshot::take(*world);
  const std::uint64_t linesBefore = log.lines();
  std::int64_t ticks = 0;
  std::size_t fallen = 0;
  for (auto _ : state) {
    if (ticks == kFightTicks) {
      state.PauseTiming();
      fallen += static_cast<std::size_t>(krv::bench::kCharacters) - world->characters.size();  // removed
      for (const auto& entry : world->characters) fallen += entry.second.dead != 0 ? 1 : 0;
      start.restore(*world);
      ticks = 0;
      state.ResumeTiming();
    }
    world->tick();
    ++ticks;
    benchmark::DoNotOptimize(world->tickCount);
  }
  log.report(state, linesBefore);
  krv::bench::countTicks(state);
  state.counters["ticks"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  // The figures fallen in a fight, on average over the fights run.
  const auto fights = static_cast<double>(state.iterations() / kFightTicks);
  state.counters["fallen"] = fights > 0 ? static_cast<double>(fallen) / fights : 0.0;
}

BENCHMARK(krv::bench::tickCrowdRoom)->Name("tickCrowdRoom")->Unit(benchmark::kMicrosecond);
BENCHMARK(tickFight)->Unit(benchmark::kMicrosecond);
BENCHMARK(krv::bench::logLineCost)->Name("logLineCost")->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return krv::bench::runWithRatios(argc, argv, "tickCrowdRoom"); }
