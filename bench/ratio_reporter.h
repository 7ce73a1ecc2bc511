#pragma once
// A console reporter that ends the run with each benchmark's throughput as
// a ratio to a reference benchmark measured in the same run.

#include <benchmark/benchmark.h>

#include <map>
#include <string>

namespace krv::bench {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // reference: the name of the benchmark the others are compared with.
  explicit RatioReporter(std::string reference) : reference_(std::move(reference)) {}

  void ReportRuns(const std::vector<Run>& runs) override;
  void Finalize() override;

 private:
  std::string reference_;
  std::map<std::string, double> bytesPerSecond_;
};

// Runs the registered benchmarks with the reporter; for a main().
int runWithRatios(int argc, char** argv, const std::string& reference);

}  // namespace krv::bench
