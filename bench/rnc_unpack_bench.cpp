// Unpacking a room-sized RNC stream, against a plain copy of its output and
// against zlib's inflate (uncompress) of the same plain bytes; the ratios
// to both are printed. The goal: at least as fast as zlib's inflate.

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
#include "engine/formats/rnc.h"
#include "tests/kit/raw_writer.h"
#include "tests/kit/rnc_packer.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A 1 MiB picture with long runs and noise, as room backgrounds are.
const Bytes& plain() {
  static const Bytes bytes = kit::roomLikePixels(1024, 1024, 2024);
  return bytes;
}

void rncUnpack(benchmark::State& state) {
  const Bytes packed = kit::rncPack(plain());
  for (auto _ : state) {
    Bytes out = halvex::rncUnpack(packed.data(), packed.size());
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * plain().size()));
  state.counters["packed_ratio"] = static_cast<double>(packed.size()) / plain().size();
}

void memcpyOfOutput(benchmark::State& state) {
  Bytes out(plain().size());
  for (auto _ : state) {
    std::memcpy(out.data(), plain().data(), out.size());
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * plain().size()));
}

void zlibUncompress(benchmark::State& state) {
  uLongf packedSize = compressBound(plain().size());
  Bytes packed(packedSize);
  if (compress2(packed.data(), &packedSize, plain().data(), plain().size(), 9) != Z_OK) {
    throw std::runtime_error("zlib compress failed");
  }
  packed.resize(packedSize);
  for (auto _ : state) {
    Bytes out(plain().size());
    uLongf outSize = out.size();
    if (uncompress(out.data(), &outSize, packed.data(), packed.size()) != Z_OK) state.SkipWithError("uncompress");
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * plain().size()));
  state.counters["packed_ratio"] = static_cast<double>(packed.size()) / plain().size();
}

BENCHMARK(rncUnpack)->Unit(benchmark::kMicrosecond);
BENCHMARK(memcpyOfOutput)->Unit(benchmark::kMicrosecond);
BENCHMARK(zlibUncompress)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return krv::bench::runWithRatios(argc, argv, std::vector<std::string>{"memcpyOfOutput", "zlibUncompress"}); }
