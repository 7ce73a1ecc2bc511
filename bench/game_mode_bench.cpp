// The headless game mode in the kit's crowd room (tests/kit/kit_crowd_room.h):
// the room script's seventeen walkers on their circuits and a party of
// three, twenty figures in all, one frame of one tick per iteration (input
// frame, flow, game session, World). The reference is World::tick alone
// in the same room, on a second game mode's World built the same way. Both
// count the twenty positions' bytes per tick, so the ratio is the game
// mode's ticks per second to the World's. The ticks per second are the
// items per second and the counter "ticks"; the goal is at least 30,000 in
// a Release build on one core, 1,000 times real time.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "bench/headless_game.h"
#include "bench/ratio_reporter.h"
#include "engine/core/vec3.h"
#include "engine/game/game_session.h"
#include "engine/world/world.h"
#include "tests/kit/demo_game.h"
#include "tests/kit/kit_crowd_room.h"
#include "tests/kit/kit_game.h"
#include "tests/kit/temp_folder.h"

namespace {

using halvex::game::GameMode;

constexpr int kCharacters = 20;
constexpr int kWarmUpTicks = 300;  // everyone under way, the search state grown

struct Crowd {
  Crowd() {
    kit::writeDemoGame(folder.path());
    kit::writeCrowdRoom(folder.path());
  }

  // A headless direct run in the crowd room with two companions, warmed up.
  std::unique_ptr<GameMode> start() {
    halvex::game::GameOptions options;
    options.start.room = kit::kCrowdScriptRoom;
    options.start.heroes = {kit::kitGame().companion.name, kit::kitGame().companion.name};
    std::unique_ptr<GameMode> mode = krv::bench::startHeadlessGame(options, folder.path(), clock);
    for (int i = 0; i < kWarmUpTicks; ++i) mode->runFrame();
    return mode;
  }

  kit::TempFolder folder;
  krv::bench::StillClock clock;
};

Crowd& crowd() {
  static Crowd room;
  return room;
}

// The sum of every character's x and z: it changes while anyone walks.
double footprint(const halvex::game::World& world) {
  double sum = 0.0;
  for (const auto& entry : world.characters) sum += entry.second.position.x + entry.second.position.z;
  return sum;
}

void count(benchmark::State& state) {
  state.SetBytesProcessed(state.iterations() * kCharacters * static_cast<std::int64_t>(sizeof(halvex::Vec3)));
  state.SetItemsProcessed(state.iterations());
  state.counters["ticks"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// Whether anyone walked in the run: the footprint at its end differs from
// the one at its start, or changes in one more tick. Comparing the ends
// alone is not enough: the walkers' circuits all take the same 499 ticks,
// so a run of a multiple of 499 ticks ends exactly where it began.
template <typename Tick>
void check(benchmark::State& state, const halvex::game::World& world, double before, Tick tick) {
  if (world.characters.size() != kCharacters) state.SkipWithError("nicht zwanzig Figuren");
  const double after = footprint(world);
  if (after != before) return;
  tick();
  if (footprint(world) == after) state.SkipWithError("niemand ist gegangen");
}

void headlessGameMode(benchmark::State& state) {
  const std::unique_ptr<GameMode> mode = crowd().start();
  const halvex::game::World& world = mode->session()->world();
  const double before = footprint(world);
  for (auto _ : state) {
    if (!mode->runFrame()) state.SkipWithError("Lauf beendet");
    benchmark::DoNotOptimize(world.tickCount);
  }
  check(state, world, before, [&mode] { mode->runFrame(); });
  count(state);
}

void worldTickAlone(benchmark::State& state) {
  const std::unique_ptr<GameMode> mode = crowd().start();
  halvex::game::World& world = mode->session()->world();
  const double before = footprint(world);
  for (auto _ : state) {
    world.tick();
    benchmark::DoNotOptimize(world.tickCount);
  }
  check(state, world, before, [&world] { world.tick(); });
  count(state);
}

BENCHMARK(worldTickAlone)->Unit(benchmark::kMicrosecond);
BENCHMARK(headlessGameMode)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // A background run: the window stays off every screen and no display is
  // asked for its size.
  ::setenv("HALVEX_BACKGROUND", "1", 1);
  return krv::bench::runWithRatios(argc, argv, "worldTickAlone");
}
