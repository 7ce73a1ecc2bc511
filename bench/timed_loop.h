#pragma once
// The mean time of one pass of a benchmark's loop, measured beside Google
// Benchmark's own timing, for the figures a benchmark prints after its
// ratios.

#include <benchmark/benchmark.h>

#include <chrono>
#include <limits>

namespace krv::bench {

// Times the state's loop around `pass`; the mean in seconds, infinity
// without iterations.
template <typename Pass>
double timedLoop(benchmark::State& state, Pass pass) {
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) pass();
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  return state.iterations() > 0 ? elapsed.count() / static_cast<double>(state.iterations())
                                : std::numeric_limits<double>::infinity();
}

}  // namespace krv::bench
