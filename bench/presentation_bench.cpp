// Composing the client area per frame, against the reference of copying a
// client-sized buffer once (what any presentation has to do at least). Every
// benchmark counts the client area's bytes, so a ratio is a ratio of frames
// per second at the same client size.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "bench/ratio_reporter.h"
#include "engine/window/frame_presentation.h"

namespace {

std::int64_t clientBytes(const benchmark::State& state) { return state.range(0) * state.range(1) * 4; }

halvex::Surface patternFrame() {
  halvex::Surface s(640, 480);
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) s.row(y)[x] = static_cast<std::uint32_t>((y << 12) ^ (x * 131)) & 0xFFFFFF;
  }
  return s;
}

void referenceCopy(benchmark::State& state) {
  const int cw = static_cast<int>(state.range(0));
  const int ch = static_cast<int>(state.range(1));
  const std::vector<std::uint32_t> source(static_cast<std::size_t>(cw) * ch, 0x123456);
  std::vector<std::uint32_t> client(source.size());
  for (auto _ : state) {
    std::copy(source.begin(), source.end(), client.begin());
    benchmark::DoNotOptimize(client.data());
  }
  state.SetBytesProcessed(state.iterations() * clientBytes(state));
}

void presentFrame(benchmark::State& state) {
  const int cw = static_cast<int>(state.range(0));
  const int ch = static_cast<int>(state.range(1));
  const halvex::Surface frame = patternFrame();
  std::vector<std::uint32_t> client, border;
  for (auto _ : state) {
    halvex::presentFrame(client, cw, ch, frame, true, state.range(2) != 0, border);
    benchmark::DoNotOptimize(client.data());
  }
  state.SetBytesProcessed(state.iterations() * clientBytes(state));
}

// The blurred border picture alone, at a quarter of the client size.
void downscale(benchmark::State& state) {
  const halvex::Surface frame = patternFrame();
  const int bw = static_cast<int>(state.range(0) + 3) / 4;
  const int bh = static_cast<int>(state.range(1) + 3) / 4;
  std::vector<std::uint32_t> border;
  for (auto _ : state) {
    halvex::downscaleFrame(frame.pixels(), 640, 480, bw, bh, border);
    benchmark::DoNotOptimize(border.data());
  }
  state.SetBytesProcessed(state.iterations() * clientBytes(state));
}

// Integer factor 2 with borders (blurred and black), and the fractional 1.6
// of a 1366 × 768 screen.
BENCHMARK(referenceCopy)->Args({1920, 1080})->Args({1366, 768});
BENCHMARK(presentFrame)->Args({1920, 1080, 1})->Args({1920, 1080, 0})->Args({1366, 768, 1});
BENCHMARK(downscale)->Args({1920, 1080});

}  // namespace

int main(int argc, char** argv) { return krv::bench::runWithRatios(argc, argv, "referenceCopy"); }
