// The per-pixel occlusion queries of a 640 × 480 room and the projection
// of vertices, against a plain copy of a 32-bit frame of the same size.
// Throughput counts four bytes per pixel (or twelve per vertex), so a ratio
// of 1 means a query costs what copying its pixel costs.

#include <benchmark/benchmark.h>

#include <cstring>

#include "bench/ratio_reporter.h"
#include "engine/formats/room_camera.h"
#include "engine/formats/room_occlusion.h"
#include "tests/kit/pseudo_random.h"
#include "tests/kit/room_writer.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
// Widened to 64 bits before multiplying, so the 640 × 480 × 4 = 1,228,800 bytes, and later
// iterations times this, are never computed in int.
constexpr std::int64_t kFrameBytes = std::int64_t{kWidth} * kHeight * 4;

// Sixty occluders at depths from 100 to 1,600: most tiles hold two to six
// layers.
const halvex::OcclusionMap& occlusion() {
  // Built once on the first call and shared by both query benchmarks, so building and parsing stay
  // outside their timed loops.
  static const halvex::OcclusionMap map = [] {
    kit::RoomSpec spec;
    spec.width = kWidth;
    spec.height = kHeight;
    // A fixed seed gives every run the same occluders, so timings stay comparable between runs.
    kit::PseudoRandom random(12);
    for (int i = 0; i < 60; ++i) {
      const int x = static_cast<int>(random.below(kWidth - 40));
      const int y = static_cast<int>(random.below(kHeight - 40));
      spec.occluders.push_back({x, y, x + 20 + static_cast<int>(random.below(120)),
                                y + 20 + static_cast<int>(random.below(200)),
                                100.0f + 25.0f * static_cast<float>(random.below(60))});
    }
    // The spec is serialised and parsed back, so the benchmarks query a map made by the same
    // parser a room section goes through.
    const std::vector<std::uint8_t> bytes = kit::occlusionSectionBytes(kit::occlusionOf(spec));
    return halvex::parseOcclusionMap(bytes.data(), bytes.size());
  }();
  return map;
}

void depthAtEveryPixel(benchmark::State& state) {
  const halvex::OcclusionMap& map = occlusion();
  for (auto _ : state) {
    float sum = 0.0f;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) sum += map.depthAt(x, y);
    }
    benchmark::DoNotOptimize(sum);
  }
  // Each iteration counts a whole frame of bytes, the same amount copyOfFrame counts, so their
  // throughputs compare directly.
  state.SetBytesProcessed(state.iterations() * kFrameBytes);
}

void isClearAtEveryPixel(benchmark::State& state) {
  const halvex::OcclusionMap& map = occlusion();
  for (auto _ : state) {
    int clear = 0;
    for (int y = 0; y < kHeight; ++y) {
      // The test depth is 100 + ((x ^ y) & 1023) × 1.5, from 100 up to 1,634.5, across the
      // occluders' depths; at x = 3, y = 5 it is 100 + 6 × 1.5 = 109.
      for (int x = 0; x < kWidth; ++x) clear += map.isClearAt(x, y, static_cast<float>(100 + ((x ^ y) & 1023) * 1.5));
    }
    benchmark::DoNotOptimize(clear);
  }
  state.SetBytesProcessed(state.iterations() * kFrameBytes);
}

void projectVertices(benchmark::State& state) {
  halvex::RoomCamera record;
  record.focalLength = 25.0f;
  record.filmWidth = 32.0f;
  record.eye = {0.0f, 300.0f, -400.0f};
  const halvex::ImageCamera camera = halvex::makeImageCamera(record, kWidth, kHeight);
  std::vector<halvex::Vec3> points;
  kit::PseudoRandom random(3);
  for (int i = 0; i < 4096; ++i) {
    points.push_back({static_cast<float>(random.below(800)) - 400.0f, static_cast<float>(random.below(200)),
                      static_cast<float>(random.below(800)) - 400.0f});
  }
  for (auto _ : state) {
    float sum = 0.0f;
    for (const halvex::Vec3& p : points) {
      float x = 0.0f;
      float y = 0.0f;
      float depth = 0.0f;
      // Only points that project add to the sum; passing it to DoNotOptimize keeps the projections
      // from being optimised away.
      if (camera.project(p, x, y, depth, 10.0f)) sum += x + y;
    }
    benchmark::DoNotOptimize(sum);
  }
  // Twelve bytes per vertex, as the file's opening comment counts them, whatever the type's own
  // size.
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(points.size()) * 12);
}

void copyOfFrame(benchmark::State& state) {
  std::vector<std::uint32_t> from(kWidth * kHeight, 0x00336699u);
  std::vector<std::uint32_t> to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), kFrameBytes);
    benchmark::DoNotOptimize(to.data());
    // ClobberMemory makes each iteration's copy reach memory instead of being merged with the next
    // one or dropped.
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kFrameBytes);
}

BENCHMARK(depthAtEveryPixel)->Unit(benchmark::kMicrosecond);
BENCHMARK(isClearAtEveryPixel)->Unit(benchmark::kMicrosecond);
BENCHMARK(projectVertices)->Unit(benchmark::kMicrosecond);
BENCHMARK(copyOfFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

// copyOfFrame is the reference: each ratio is a benchmark's throughput divided by the copy's.
int main(int argc, char** argv) { return krv::bench::runWithRatios(argc, argv, "copyOfFrame"); }
