#include "bench/ratio_reporter.h"

#include <cstdio>

namespace krv::bench {

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) {
    const auto rate = run.counters.find("bytes_per_second");
    if (rate != run.counters.end()) bytesPerSecond_[run.benchmark_name()] = rate->second;
  }
}

void RatioReporter::Finalize() {
  ConsoleReporter::Finalize();
  const auto reference = bytesPerSecond_.find(reference_);
  if (reference == bytesPerSecond_.end() || reference->second <= 0) return;
  std::printf("\nThroughput, MB/s, and the ratio to %s:\n", reference_.c_str());
  for (const auto& [name, rate] : bytesPerSecond_) {
    std::printf("  %-40s %10.1f MB/s  %6.3f\n", name.c_str(), rate / 1e6, rate / reference->second);
  }
}

int runWithRatios(int argc, char** argv, const std::string& reference) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter(reference);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

}  // namespace krv::bench
