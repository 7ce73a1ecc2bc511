// The effect particles of a kit-room frame with ten particle effects (rain
// at count 6, fire, sparks, a bolt, snow, a spark jet, healing, a teleport,
// an area ring and a door glow): computing their sprites and lines alone,
// and the Scene's whole effect pass (the particles drawn into the frame),
// each against a plain copy of the 640 × 480 frame. All count the frame's
// 1,228,800 bytes, so each ratio is passes per second to copies per second.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
#include "bench/timed_loop.h"
#include "engine/game/effect_particles.h"
#include "engine/game/scene.h"
#include "engine/render/surface.h"
#include "engine/rules/magic_system.h"
#include "engine/world/world.h"
#include "tests/kit/demo_game.h"
#include "tests/kit/kit_game.h"
#include "tests/kit/kit_scene_effects.h"
#include "tests/kit/temp_folder.h"
#include "tests/world/headless_run.h"

namespace {

using halvex::Vec3;
using halvex::game::EffectInstance;
using halvex::game::EffectPlacement;
using halvex::game::World;

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr std::int64_t kFrameBytes = std::int64_t{kWidth} * kHeight * 4;
constexpr std::int64_t kAge = 200;  // every particle under way

std::vector<EffectPlacement> tenEffects() {
  const auto placement = [](const char* kind, std::vector<Vec3> points) {
    EffectPlacement p;
    p.kind = kind;
    p.points = std::move(points);
    p.seed = 11;
    p.age = kAge;
    return p;
  };
  std::vector<EffectPlacement> effects = {
      placement("RAIN", {{-300, 500, -300}, {300, 400, 300}}), placement("FIRE", {{-150, 0, -150}}),
      placement("SPARK", {{100, 50, -100}}), placement("BOLT", {{-100, 300, -200}, {50, 40, -100}}),
      placement("SNOW", {{-300, 400, -300}}), placement("SJET", {{0, 0, 0}}), placement("HEAL", {{50, 0, 50}}),
      placement("TELE", {{-50, 0, 50}}), placement("AREA", {{0, 0, -50}}), placement("DOOR", {{200, 0, -200}})};
  effects[0].count = 6;
  effects[8].age = 10;  // an area ring is over after 24 ticks
  effects[8].radius = 300;
  effects[9].intensity = 10;
  return effects;
}

// The kit game with the effect sheets, and a World in the dockside whose
// magic shows the ten effects.
struct EffectRoom {
  EffectRoom() {
    kit::writeDemoGame(folder.path());
    kit::writeSceneEffectFiles(folder.path(), false);
    halvex::game::WorldRules rules;
    rules.magic = [](World& made) { return std::make_unique<halvex::game::MagicSystem>(made); };
    world = std::make_unique<World>(halvex::DataRoot(folder.path()), nullptr, nullptr, nullptr, nullptr, nullptr,
                                    rules);
    halvex::game::test::enterWithKitHero(*world, kit::kKitStartRoom, -1);
    world->characters.clear();
    world->party.clear();
    world->tickCount = kAge;
    auto& magic = dynamic_cast<halvex::game::MagicSystem&>(world->magic());
    for (const EffectPlacement& placement : tenEffects()) {
      EffectInstance& effect = magic.effects.emplace_back();
      effect.kind = halvex::game::kEffectPlacement;
      effect.placement = placement;
      effect.placement.age = 0;
      effect.startTick = world->tickCount - placement.age;
    }
  }

  kit::TempFolder folder;
  std::unique_ptr<World> world;
};

EffectRoom& effectRoom() {
  static EffectRoom room;
  return room;
}

void frameCopy(benchmark::State& state) {
  const halvex::Surface source(kWidth, kHeight);
  halvex::Surface target(kWidth, kHeight);
  krv::bench::timedLoop(state, [&] {
    target = source;
    benchmark::DoNotOptimize(target.pixels());
    benchmark::ClobberMemory();
  });
  state.SetBytesProcessed(state.iterations() * kFrameBytes);
}

void particleLists(benchmark::State& state) {
  EffectRoom& room = effectRoom();
  halvex::EffectSprites sheets(room.world->dataRoot);
  const std::vector<EffectPlacement> effects = tenEffects();
  const halvex::RoomGeometry* geometry = &room.world->room->data.geometry;
  std::vector<halvex::BillboardSprite> sprites;
  std::vector<halvex::GlowLine> lines;
  krv::bench::timedLoop(state, [&] {
    sprites.clear();
    lines.clear();
    for (const EffectPlacement& effect : effects) {
      halvex::game::drawEffectParticles(effect, sheets, geometry, sprites, lines);
    }
    benchmark::DoNotOptimize(sprites.data());
    benchmark::DoNotOptimize(lines.data());
  });
  state.counters["Sprites"] = static_cast<double>(sprites.size());
  state.counters["Linien"] = static_cast<double>(lines.size());
  state.SetBytesProcessed(state.iterations() * kFrameBytes);
}

void effectPass(benchmark::State& state) {
  EffectRoom& room = effectRoom();
  World& world = *room.world;
  halvex::game::Scene scene(world.dataRoot);
  halvex::Surface target(kWidth, kHeight);
  scene.draw(target, world);  // reads the room and the sheets
  halvex::game::EffectView& effects = scene.effectView();
  const halvex::RoomView& view = *scene.roomView();
  krv::bench::timedLoop(state, [&] {
    effects.draw(target, view, world);
    benchmark::DoNotOptimize(target.pixels());
    benchmark::ClobberMemory();
  });
  state.SetBytesProcessed(state.iterations() * kFrameBytes);
}

BENCHMARK(frameCopy)->Unit(benchmark::kMicrosecond);
BENCHMARK(particleLists)->Unit(benchmark::kMicrosecond);
BENCHMARK(effectPass)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return krv::bench::runWithRatios(argc, argv, "frameCopy"); }
