// One 640 × 480 frame of a room: the picture, occlusion, blob shadows and
// 1, 4 or 12 posed figures of about 1,000 triangles each, against a plain
// copy of a 640 × 480 × 4 frame, the floor no renderer can beat. Every
// benchmark counts the frame's 1,228,800 bytes, so a ratio is a ratio of
// frames per second.

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/ratio_reporter.h"
#include "engine/render/model_pose.h"
#include "engine/formats/room_data.h"
#include "engine/render/room_view.h"
#include "engine/render/shadow_blob.h"
#include "engine/render/sprite_set.h"
#include "tests/kit/kit_figure.h"
#include "tests/kit/kit_sprites.h"
#include "tests/kit/pseudo_random.h"
#include "tests/kit/room_writer.h"

namespace {

using halvex::Mat4;
using halvex::ModelInstance;
using halvex::Vec3;

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr std::int64_t kFrameBytes = std::int64_t{kWidth} * kHeight * 4;

// A 640 × 480 room seen from (0, 300, −700) towards (0, 60, 200): a floor
// of 1,600 × 1,400 units, a dais, and eighteen occluders (pillars, ledges
// and walls at depths from 300 to 1,400) over the picture.
kit::RoomSpec benchRoomSpec() {
  kit::RoomSpec spec;
  spec.width = kWidth;
  spec.height = kHeight;
  spec.pictureSeed = 7;
  spec.camera.eye = {0.0f, 300.0f, -700.0f};
  spec.camera.target = {0.0f, 60.0f, 200.0f};
  spec.faces = {kit::floorRect(-800, -600, 800, 800, 0), kit::floorRect(-300, 800, 300, 1000, 20)};
  kit::PseudoRandom random(5);
  for (int i = 0; i < 18; ++i) {
    const int x = static_cast<int>(random.below(kWidth - 80));
    const int y = static_cast<int>(random.below(kHeight - 120));
    const int w = 16 + static_cast<int>(random.below(120));
    const int h = 24 + static_cast<int>(random.below(200));
    spec.occluders.push_back({x, y, x + w, y + h, 300.0f + 50.0f * static_cast<float>(random.below(23))});
  }
  return spec;
}

struct BenchRoom {
  BenchRoom()
      : file(kit::pakFile(kit::roomParts(benchRoomSpec()))),
        pak(halvex::parsePak(file.data(), file.size())),
        data(halvex::readRoomData(pak.sections)),
        figureFile(kit::writeChr(kit::figureModel())),
        figure(halvex::parseChr(figureFile.data(), static_cast<std::uint32_t>(figureFile.size()))) {
    const halvex::SpriteSet shadows("sprites/shadow.spr", kit::kitShadowSet().bytes());
    shadow = halvex::makeShadowBlob(shadows.image(0).indexed(), 0);
  }

  std::vector<std::uint8_t> file;
  halvex::PakRoom pak;
  halvex::RoomData data;
  std::vector<std::uint8_t> figureFile;
  halvex::Model figure;
  halvex::ShadowBlob shadow;
};

const BenchRoom& room() {
  static const BenchRoom bench;
  return bench;
}

// Figures on the floor in rows of four, the first near the middle, each
// turned its own way, the nodes slightly bent so that no two poses are
// alike.
std::vector<ModelInstance> figures(int count) {
  const halvex::Model& model = room().figure;
  std::vector<ModelInstance> list;
  for (int i = 0; i < count; ++i) {
    std::vector<halvex::NodePose> poses(model.nodes.size());
    for (std::size_t n = 0; n < poses.size(); ++n) {
      const float turn = 0.05f * static_cast<float>((i + 3 * static_cast<int>(n)) % 7) - 0.15f;
      poses[n].hasRotation = true;
      poses[n].rotation = {turn, 0.0f, 0.0f, 1.0f};
    }
    ModelInstance instance;
    instance.model = &model;
    instance.nodeMatrices = halvex::posedNodeMatrices(model, poses);
    constexpr float kColumns[4] = {-90.0f, 90.0f, -270.0f, 270.0f};
    instance.position = Vec3{kColumns[i % 4], 0.0f, -200.0f + 250.0f * static_cast<float>(i / 4)};
    instance.yaw = 37.0f * static_cast<float>(i);
    instance.castsShadow = true;
    list.push_back(std::move(instance));
  }
  return list;
}

void roomFrame(benchmark::State& state) {
  halvex::RoomView view(room().pak, room().data);
  view.setShadow(room().shadow);
  const std::vector<ModelInstance> instances = figures(static_cast<int>(state.range(0)));
  halvex::Surface target(kWidth, kHeight);
  halvex::RenderStats stats;
  for (auto _ : state) {
    stats = view.render(target, 0, 0, instances, halvex::RenderOptions{});
    benchmark::DoNotOptimize(target.pixels());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kFrameBytes);
  state.counters["faces"] = stats.faces;
  state.counters["modelPixels"] = stats.modelPixels;
  state.counters["hiddenPixels"] = stats.hiddenPixels;
  state.counters["shadowPixels"] = stats.shadowPixels;
}

void frameCopy(benchmark::State& state) {
  std::vector<std::uint32_t> source(static_cast<std::size_t>(kWidth) * kHeight, 0x204060u);
  std::vector<std::uint32_t> frame(source.size());
  for (auto _ : state) {
    std::memcpy(frame.data(), source.data(), frame.size() * sizeof(std::uint32_t));
    benchmark::DoNotOptimize(frame.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kFrameBytes);
}

BENCHMARK(frameCopy)->Unit(benchmark::kMicrosecond);
BENCHMARK(roomFrame)->Arg(0)->Arg(1)->Arg(4)->Arg(12)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return krv::bench::runWithRatios(argc, argv, "frameCopy"); }
