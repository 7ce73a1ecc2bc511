// A frame of the kit game's dockside drawn by the Scene with twelve
// walking figures of the kit hero's folder (about 1,000 triangles each),
// each at its own point of the walk, against the floor: the room view
// rendering the same instances, built once. Both count the frame's
// 1,228,800 bytes, so the ratio is frames per second to the floor's. The
// goal: posing and building the instances add at most 20 % to the floor,
// a ratio of at least 0.83.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
#include "bench/timed_loop.h"
#include "engine/game/scene.h"
#include "engine/render/surface.h"
#include "engine/world/world.h"
#include "tests/kit/demo_game.h"
#include "tests/kit/kit_game.h"
#include "tests/kit/temp_folder.h"
#include "tests/world/headless_run.h"

namespace {

using halvex::game::Scene;
using halvex::game::World;

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr std::int64_t kFrameBytes = std::int64_t{kWidth} * kHeight * 4;
constexpr int kFigures = 12;

// The kit game in a folder of its own, and a World in the dockside with
// the twelve figures on its ground, in rows of four.
struct Dockside {
  Dockside() {
    kit::writeDemoGame(folder.path());
    world = std::make_unique<World>(halvex::DataRoot(folder.path()), nullptr, nullptr, nullptr, nullptr, nullptr);
    halvex::game::test::enterWithKitHero(*world, kit::kKitStartRoom, -1);
    world->characters.clear();
    world->party.clear();
    const kit::KitCharacter& hero = kit::kitGame().hero;
    for (int i = 0; i < kFigures; ++i) {
      const halvex::Vec3 at{-240.0f + 120.0f * static_cast<float>(i % 4), 0.0f,
                            -200.0f + 100.0f * static_cast<float>(i / 4)};
      halvex::game::Character& figure = *world->createCharacter(hero.name, at, 30.0f * static_cast<float>(i), -1);
      figure.animation = hero.walk.path;
      figure.animationTime = 1.5f * static_cast<float>(i);
    }
  }

  kit::TempFolder folder;
  std::unique_ptr<World> world;
};

Dockside& dockside() {
  static Dockside room;
  return room;
}

// The mean frame time of each benchmark's reported run, in seconds: the
// harness calls a benchmark several times to size its run and reports the
// last call, so each call overwrites what the one before left. Both figures
// of the "adds" line thus come from the runs the table shows.
struct FrameTimes {
  double floor = std::numeric_limits<double>::infinity();
  double scene = std::numeric_limits<double>::infinity();
};

FrameTimes& frameTimes() {
  static FrameTimes times;
  return times;
}

void roomViewRender(benchmark::State& state) {
  World& world = *dockside().world;
  Scene scene(world.dataRoot);
  halvex::Surface target(kWidth, kHeight);
  scene.draw(target, world);
  const std::vector<halvex::ModelInstance> instances = scene.instances();
  if (instances.size() != kFigures) state.SkipWithError("nicht zwölf Figuren");
  halvex::RenderOptions options;
  halvex::RoomView& view = *scene.roomView();
  const double seconds = krv::bench::timedLoop(state, [&] {
    view.render(target, world.scrollX, world.scrollY, instances, options);
    benchmark::DoNotOptimize(target.pixels());
    benchmark::ClobberMemory();
  });
  frameTimes().floor = seconds;
  state.SetBytesProcessed(state.iterations() * kFrameBytes);
}

void sceneDraw(benchmark::State& state) {
  World& world = *dockside().world;
  Scene scene(world.dataRoot);
  halvex::Surface target(kWidth, kHeight);
  scene.draw(target, world);  // reads the room and the files
  const double seconds = krv::bench::timedLoop(state, [&] {
    scene.draw(target, world);
    benchmark::DoNotOptimize(target.pixels());
    benchmark::ClobberMemory();
  });
  if (scene.instances().size() != kFigures) state.SkipWithError("nicht zwölf Figuren");
  frameTimes().scene = seconds;
  state.SetBytesProcessed(state.iterations() * kFrameBytes);
}

BENCHMARK(roomViewRender)->Unit(benchmark::kMicrosecond);
BENCHMARK(sceneDraw)->Unit(benchmark::kMicrosecond);

void printAddedShare() {
  const FrameTimes& times = frameTimes();
  if (!(times.floor < std::numeric_limits<double>::infinity()) ||
      !(times.scene < std::numeric_limits<double>::infinity())) {
    return;
  }
  std::printf("\nScene::draw adds %.1f %% to the room view's frame (%.1f us to %.1f us; goal at most 20 %%)\n",
              (times.scene / times.floor - 1.0) * 100.0, (times.scene - times.floor) * 1e6, times.floor * 1e6);
}

}  // namespace

int main(int argc, char** argv) {
  const int result = krv::bench::runWithRatios(argc, argv, "roomViewRender");
  printAddedShare();
  return result;
}
