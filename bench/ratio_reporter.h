#pragma once
// A console reporter that ends the run with each benchmark's throughput as
// a ratio to a reference benchmark measured in the same run, in the order
// the benchmarks ran (their arguments in the order they were given).
//
// The reference is a benchmark's name. With arguments it is a family: a
// run is compared with the family's run whose arguments begin its own
// (referenceCopy/1920/1080 for presentFrame/1920/1080/1), else with the
// family's first run.

#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

namespace krv::bench {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // reference: the name of the benchmark (or family) the others are
  // compared with.
  RatioReporter(std::string reference, OutputOptions options)
      : ConsoleReporter(options), reference_(std::move(reference)) {}

  void ReportRuns(const std::vector<Run>& runs) override;
  void Finalize() override;

 private:
  // The reference run for a run's name; nullptr when there is none.
  const std::pair<std::string, double>* referenceFor(const std::string& name) const;

  std::string reference_;
  std::vector<std::pair<std::string, double>> bytesPerSecond_;  // in the order reported
};

// Colour only on a terminal that shows it, unless --benchmark_color says
// otherwise; counters in columns. For the arguments before Initialize.
benchmark::ConsoleReporter::OutputOptions consoleOptions(int argc, char** argv);

// Runs the registered benchmarks with the reporter; for a main().
int runWithRatios(int argc, char** argv, const std::string& reference);

}  // namespace krv::bench
