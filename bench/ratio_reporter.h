#pragma once
// A console reporter that ends the run with each benchmark's throughput as
// a ratio to a reference benchmark measured in the same run, in the order
// the benchmarks ran (their arguments in the order they were given); with
// several references, one such list for each. Throughputs and ratios are
// by wall-clock time, whichever time a benchmark reports in its table;
// of the aggregates of repeated runs, the mean and the median, each
// compared with the reference's own.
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
  // references: the names of the benchmarks (or families) the others are
  // compared with, each in a list of its own.
  RatioReporter(std::vector<std::string> references, OutputOptions options)
      : ConsoleReporter(options), references_(std::move(references)) {}

  void ReportRuns(const std::vector<Run>& runs) override;
  void Finalize() override;

 private:
  // A benchmark's throughput by wall time: its name (family and
  // arguments), which of the aggregates of repeated runs it is (empty for
  // a single run), and bytes per second.
  struct Rate {
    std::string name;
    std::string aggregate;
    double bytesPerSecond = 0.0;
  };
  // The run of the reference family for a run, of the same aggregate;
  // nullptr when there is none.
  const Rate* referenceFor(const std::string& reference, const Rate& rate) const;
  void printRatios(const std::string& reference) const;

  std::vector<std::string> references_;
  std::vector<Rate> rates_;  // in the order reported
};

// Colour only on a terminal that shows it, unless --benchmark_color says
// otherwise; counters in columns. For the arguments before Initialize.
benchmark::ConsoleReporter::OutputOptions consoleOptions(int argc, char** argv);

// Runs the registered benchmarks with the reporter; for a main().
int runWithRatios(int argc, char** argv, const std::string& reference);
// The same with one list of ratios for each reference.
int runWithRatios(int argc, char** argv, const std::vector<std::string>& references);

}  // namespace krv::bench
