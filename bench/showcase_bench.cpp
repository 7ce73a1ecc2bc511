// The showcase's ticks on the kit's tutorial game, the hero standing in the
// inner room: the World's tick alone (the reference), the autopilot's tick
// without a hook (its aids, then the World's tick), and a background
// showcase at speed 1000 (the autopilot's tick with the showcase's hook:
// idle test, pacing to 30,000 ticks a second, nothing drawn). Items and
// bytes are ticks, so the ratios are ticks per second to the World's. The
// goal: 30,000 ticks a second on one core, the autopilot's own work under a
// fifth of the tick (a ratio above 0.83).

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/ratio_reporter.h"
#include "engine/game/game_clock.h"
#include "engine/game/game_session.h"
#include "engine/tools/autopilot.h"
#include "engine/tools/showcase_run.h"
#include "engine/window/game_window.h"
#include "engine/world/world.h"
#include "tests/kit/demo_game.h"
#include "tests/kit/kit_tutorial.h"
#include "tests/kit/temp_folder.h"
#include "tests/window/fake_window_backend.h"

namespace {

const std::string& tutorialFolder() {
  static const kit::TempFolder folder;
  static const bool written = (kit::writeDemoGame(folder.path(), true), true);
  (void)written;
  return folder.path();
}

// A session with the hero in the tutorial's inner room.
std::unique_ptr<halvex::game::GameSession> standingHero() {
  auto session = std::make_unique<halvex::game::GameSession>(halvex::DataRoot(tutorialFolder()));
  session->world().startInRoom(kit::kKitTutorialInner, -1, 0);
  return session;
}

void countTicks(benchmark::State& state) {
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(state.iterations());
}

void worldTick(benchmark::State& state) {
  const auto session = standingHero();
  for (auto _ : state) session->world().tick();
  countTicks(state);
}

void autopilotTick(benchmark::State& state) {
  const auto session = standingHero();
  halvex::Autopilot pilot(halvex::DataRoot(tutorialFolder()), session->world(), session->itemSystem());
  for (auto _ : state) pilot.tick();
  countTicks(state);
}

void backgroundShowcaseTick(benchmark::State& state) {
  const auto session = standingHero();
  halvex::GameWindow window(std::make_unique<halvex::fake::FakeWindowBackend>(), "Schaufenster", 640, 480,
                            krv::platform::ScreenRect{0, 0, 656, 519});
  halvex::game::SystemGameClock clock;
  halvex::ShowcaseRun run(halvex::ShowcaseOptions({"korvel", "-showcase", "-showcase-speed", "1000"}),
                          halvex::DataRoot(tutorialFolder()), *session, window, clock, nullptr, true);
  run.autopilot.tick();  // the scene follows the room on the first tick
  for (auto _ : state) run.autopilot.tick();
  countTicks(state);
  state.counters["vorgespult"] = static_cast<double>(run.fastForwarded);
}

BENCHMARK(worldTick)->Unit(benchmark::kMicrosecond);
BENCHMARK(autopilotTick)->Unit(benchmark::kMicrosecond);
BENCHMARK(backgroundShowcaseTick)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return krv::bench::runWithRatios(argc, argv, "worldTick"); }
