// The showcase's ticks. On the kit's route game: the autopilot playing all
// kit routes without a hook, from a new game to the game's end, and the
// World's tick alone over the same stretch of game (from states saved
// every 500 ticks of such a play-through, 500 ticks each). Both sides are
// timed alike, tick by tick by the wall clock: neither counts building its
// session, and a tick in which a room was loaded (a room change, or a
// saved state applied) is left out with its time; the autopilot's lines
// are counted, not printed. On the kit's
// tutorial game, the hero standing in the inner room: the World's tick
// alone, the autopilot's tick without a hook (its aids, then the World's
// tick), and a background showcase at speed 1000 (the autopilot's tick
// with the showcase's hook: idle test, pacing to 30,000 ticks a second,
// nothing drawn). Items and bytes are ticks, so the ratios are ticks per
// second to the World's. The goal: 30,000 ticks a second on one core, the
// autopilot's own work under a fifth of the tick (a ratio above 0.83).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/counted_log.h"

#include "bench/ratio_reporter.h"
#include "engine/game/game_clock.h"
#include "engine/game/game_session.h"
#include "engine/game/session_state.h"
#include "engine/tools/autopilot/autopilot.h"
#include "engine/tools/autopilot/routes.h"
#include "engine/tools/session/developer_session_tools.h"
#include "engine/tools/showcase/showcase_run.h"
#include "engine/window/game_window.h"
#include "engine/world/world.h"
#include "tests/kit/demo_game.h"
#include "tests/kit/kit_route_game.h"
#include "tests/kit/kit_tutorial.h"
#include "tests/kit/messages.h"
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
  auto session = std::make_unique<halvex::game::GameSession>(halvex::DataRoot(tutorialFolder()), nullptr,
                                                               halvex::game::WorldRules{},
                                                               halvex::makeDeveloperSessionTools());
  session->world().startInRoom(kit::kKitTutorialInner, -1, 0);
  return session;
}

const std::string& routeGameFolder() {
  static const kit::TempFolder folder;
  static const bool written = (kit::writeKitRouteGame(folder.path()), true);
  (void)written;
  return folder.path();
}

const std::vector<halvex::Route>& kitRoutes() {
  static const std::vector<halvex::Route> routes = [] {
    std::vector<halvex::Route> out;
    // The first is the route korvel carries, the others the kit's own.
    for (const std::string& name : halvex::routeNames()) {
      const std::string folder = out.empty() ? "/routes/" : "/tests/kit/routes/";
      out.push_back({name, kit::readText(std::string(KORVEL_SOURCE_DIR) + folder + name + ".route")});
    }
    return out;
  }();
  return routes;
}

constexpr std::int64_t kStretch = 500;  // ticks of the World alone from each saved state

// Times ticks one by one by the wall clock and counts them, leaving out a
// tick in which a room was loaded: the room changed (its count, or the
// room itself), or a saved state was applied.
class TickClock {
 public:
  explicit TickClock(const halvex::game::World& world) : world_(world) { restart(); }

  // Counting begins now; nothing before is counted.
  void restart() {
    last_ = std::chrono::steady_clock::now();
    note();
  }
  // A saved state is about to be applied.
  void loading() { loaded_ = true; }
  // After each tick.
  void ticked() {
    const auto now = std::chrono::steady_clock::now();
    if (!loaded_ && world_.roomChangeCount == roomChanges_ && world_.room.get() == room_) {
      seconds_ += std::chrono::duration<double>(now - last_).count();
      ticks_ += world_.tickCount - tickCount_;
    }
    last_ = now;
    note();
  }

  double seconds() const { return seconds_; }
  std::int64_t ticks() const { return ticks_; }

 private:
  void note() {
    tickCount_ = world_.tickCount;
    roomChanges_ = world_.roomChangeCount;
    room_ = world_.room.get();
    loaded_ = false;
  }

  const halvex::game::World& world_;
  std::chrono::steady_clock::time_point last_;
  std::int64_t tickCount_ = 0;
  std::int32_t roomChanges_ = 0;
  const halvex::game::Room* room_ = nullptr;
  bool loaded_ = false;
  double seconds_ = 0.0;
  std::int64_t ticks_ = 0;
};

// What a TickClock counted.
struct TimedTicks {
  double seconds = 0.0;
  std::int64_t ticks = 0;
};

// A new game on the route game played through the kit routes by the
// autopilot, its printed lines counted into lines; every tick is handed to
// onTick when given. Timed from the moment the session stands.
TimedTicks playKitRoutes(std::int64_t& lines, const std::function<void(halvex::game::World&)>& onTick = {}) {
  halvex::game::GameSession session{halvex::DataRoot(routeGameFolder()), nullptr, {}, halvex::makeDeveloperSessionTools()};
  halvex::Autopilot pilot(halvex::DataRoot(routeGameFolder()), session.world(), session.itemSystem());
  TickClock clock(session.world());
  pilot.onLine = [&lines](const std::string&) { ++lines; };
  pilot.beforeLoad = [&clock] { clock.loading(); };
  pilot.onTick = [&] {
    if (onTick) onTick(session.world());
    clock.ticked();
  };
  clock.restart();
  for (const halvex::Route& route : kitRoutes()) {
    if (!pilot.runRoute(route.name, route.text)) break;
  }
  return TimedTicks{clock.seconds(), clock.ticks()};
}

// States of a play-through, every kStretch ticks where the game can be
// saved.
const std::vector<std::vector<std::uint8_t>>& savedAlongTheRoutes() {
  static const std::vector<std::vector<std::uint8_t>> states = [] {
    std::vector<std::vector<std::uint8_t>> out;
    std::int64_t lines = 0;
    playKitRoutes(lines, [&out](halvex::game::World& world) {
      if (world.tickCount % kStretch != 0) return;
      try {
        out.push_back(halvex::game::writeSessionState(world));
      } catch (const std::exception&) {
        // not a moment to save
      }
    });
    return out;
  }();
  return states;
}

void kitRoutesPlayed(benchmark::State& state) {
  const krv::bench::CountedLog log;
  std::int64_t ticks = 0;
  std::int64_t lines = 0;
  for (auto _ : state) {
    const TimedTicks played = playKitRoutes(lines);
    state.SetIterationTime(played.seconds);
    ticks += played.ticks;
  }
  state.SetItemsProcessed(ticks);
  state.SetBytesProcessed(ticks);
  state.counters["Takte"] = static_cast<double>(ticks) / static_cast<double>(state.iterations());
  state.counters["Zeilen"] = static_cast<double>(lines) / static_cast<double>(state.iterations());
}

void worldTickAlongTheRoutes(benchmark::State& state) {
  const krv::bench::CountedLog log;
  const auto& states = savedAlongTheRoutes();
  std::int64_t ticks = 0;
  for (auto _ : state) {
    double seconds = 0.0;
    for (const std::vector<std::uint8_t>& saved : states) {
      halvex::game::GameSession session{halvex::DataRoot(routeGameFolder()), nullptr, {}, halvex::makeDeveloperSessionTools()};
      session.loadState(saved);
      TickClock clock(session.world());
      for (std::int64_t t = 0; t < kStretch; ++t) {
        session.world().tick();
        clock.ticked();
      }
      seconds += clock.seconds();
      ticks += clock.ticks();
    }
    state.SetIterationTime(seconds);
  }
  state.SetItemsProcessed(ticks);
  state.SetBytesProcessed(ticks);
  state.counters["Zustaende"] = static_cast<double>(states.size());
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

BENCHMARK(worldTickAlongTheRoutes)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(kitRoutesPlayed)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(worldTick)->Unit(benchmark::kMicrosecond);
BENCHMARK(autopilotTick)->Unit(benchmark::kMicrosecond);
BENCHMARK(backgroundShowcaseTick)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return krv::bench::runWithRatios(argc, argv, std::vector<std::string>{"worldTickAlongTheRoutes", "worldTick"}); }
