// One 640 × 480 frame of a room: the picture, occlusion, blob shadows and
// 1, 4 or 12 posed figures of about 1,000 triangles each, against a plain
// copy of a 640 × 480 × 4 frame, the floor no renderer can beat. Every
// benchmark counts the frame's 1,228,800 bytes, so a ratio is a ratio of
// frames per second. After the ratios, one line per figure count gives
// the cost of one figure (the frame with n figures minus the room alone,
// divided by n) in microseconds and in frame copies, and the figures'
// triangles per second; before them, each whole frame in frame copies. The view draws with a thread per core this
// process may use (at most 8, as the game does); roomFrameOneThread draws
// the dozen figures on the calling thread alone, for comparison. Every
// time is wall-clock time.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <vector>

#include "bench/ratio_reporter.h"
#include "bench/timed_loop.h"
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

// The mean frame time of each benchmark's reported run, in seconds, and
// the faces a room frame drew, by figure count. The harness calls a
// benchmark several times to size its run and reports the last call, so
// each call overwrites what the one before left: the per-figure lines come
// from the runs the table shows.
struct FrameTimes {
  double copy = std::numeric_limits<double>::infinity();
  std::map<int, double> room;
  std::map<int, double> oneThread;
  std::map<int, std::uint32_t> faces;
};

FrameTimes& frameTimes() {
  static FrameTimes times;
  return times;
}

void printFigureCosts() {
  const FrameTimes& times = frameTimes();
  if (!(times.copy < std::numeric_limits<double>::infinity())) return;
  const auto printFrames = [&](const char* family, const std::map<int, double>& frames) {
    for (const auto& [figures, seconds] : frames) {
      std::printf("  %s/%-3d %8.1f us = %6.2f frame copies\n", family, figures, seconds * 1e6, seconds / times.copy);
    }
  };
  std::printf("\nWhole frames by wall time (mean of the reported run):\n");
  printFrames("roomFrame", times.room);
  printFrames("roomFrameOneThread", times.oneThread);
  const auto alone = times.room.find(0);
  if (alone == times.room.end()) return;
  std::printf("\nPer figure (frame with n figures minus the room alone, divided by n):\n");
  for (const auto& [figures, seconds] : times.room) {
    if (figures == 0) continue;
    const double added = seconds - alone->second;
    const double perFigure = added / figures;
    const double triangles = added > 0.0 ? times.faces.at(figures) / added : 0.0;
    std::printf("  roomFrame/%-3d %8.1f us per figure = %5.2f frame copies, %6.2f M triangles/s\n", figures,
                perFigure * 1e6, perFigure / times.copy, triangles / 1e6);
  }
}

void roomFrame(benchmark::State& state) {
  halvex::RoomView view(room().pak(), room().data(), halvex::usableCores(8));
  state.counters["threads"] = view.threads();
  view.setShadow(room().shadow());
  const std::vector<halvex::ModelInstance> instances = room().figures(static_cast<int>(state.range(0)));
  halvex::Surface target(kWidth, kHeight);
  halvex::RenderStats stats;
  const double seconds = krv::bench::timedLoop(state, [&] {
    stats = view.render(target, 0, 0, instances, halvex::RenderOptions{});
    benchmark::DoNotOptimize(target.pixels());
    benchmark::ClobberMemory();
  });
  const int figures = static_cast<int>(state.range(0));
  FrameTimes& times = frameTimes();
  times.room[figures] = seconds;
  times.faces[figures] = stats.faces;
  state.SetBytesProcessed(state.iterations() * kFrameBytes);
  state.counters["faces"] = stats.faces;
  state.counters["modelPixels"] = stats.modelPixels;
  state.counters["hiddenPixels"] = stats.hiddenPixels;
  state.counters["shadowPixels"] = stats.shadowPixels;
}

void roomFrameOneThread(benchmark::State& state) {
  halvex::RoomView view(room().pak(), room().data(), 1);
  view.setShadow(room().shadow());
  const std::vector<halvex::ModelInstance> instances = room().figures(static_cast<int>(state.range(0)));
  halvex::Surface target(kWidth, kHeight);
  const double seconds = krv::bench::timedLoop(state, [&] {
    view.render(target, 0, 0, instances, halvex::RenderOptions{});
    benchmark::DoNotOptimize(target.pixels());
    benchmark::ClobberMemory();
  });
  frameTimes().oneThread[static_cast<int>(state.range(0))] = seconds;
  state.SetBytesProcessed(state.iterations() * kFrameBytes);
}

void frameCopy(benchmark::State& state) {
  std::vector<std::uint32_t> source(static_cast<std::size_t>(kWidth) * kHeight, 0x204060u);
  std::vector<std::uint32_t> frame(source.size());
  const double seconds = krv::bench::timedLoop(state, [&] {
    std::memcpy(frame.data(), source.data(), frame.size() * sizeof(std::uint32_t));
    benchmark::DoNotOptimize(frame.data());
    benchmark::ClobberMemory();
  });
  frameTimes().copy = seconds;
  state.SetBytesProcessed(state.iterations() * kFrameBytes);
}

// By wall-clock time, all of them: the view's bands run on threads the
// calling thread's CPU time does not count, and a ratio compares like with
// like.
BENCHMARK(frameCopy)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(roomFrame)->Arg(0)->Arg(1)->Arg(4)->Arg(12)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(roomFrameOneThread)->Arg(12)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  const int result = krv::bench::runWithRatios(argc, argv, "frameCopy");
  printFigureCosts();
  return result;
}
