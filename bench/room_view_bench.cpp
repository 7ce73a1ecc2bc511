// One 640 × 480 frame of a room: the picture, occlusion, blob shadows and
// 1, 4 or 12 posed figures of about 1,000 triangles each, against a plain
// copy of a 640 × 480 × 4 frame, the floor no renderer can beat. Every
// benchmark counts the frame's 1,228,800 bytes, so a ratio is a ratio of
// frames per second.

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/ratio_reporter.h"
#include "engine/render/room_view.h"
#include "tests/render/figure_room_scene.h"

namespace {

using halvex::scene::kHeight;
using halvex::scene::kWidth;

constexpr std::int64_t kFrameBytes = std::int64_t{kWidth} * kHeight * 4;

const halvex::scene::FigureRoomScene& room() {
  static const halvex::scene::FigureRoomScene scene;
  return scene;
}

void roomFrame(benchmark::State& state) {
  halvex::RoomView view(room().pak(), room().data());
  view.setShadow(room().shadow());
  const std::vector<halvex::ModelInstance> instances = room().figures(static_cast<int>(state.range(0)));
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
