#include "bench/ratio_reporter.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace krv::bench {

namespace {

// Whether text is the name itself or the name followed by "/" and more.
bool inFamily(const std::string& text, const std::string& family) {
  return text.compare(0, family.size(), family) == 0 && (text.size() == family.size() || text[family.size()] == '/');
}

// The part of a name after its family's name ("/1920/1080" of
// "presentFrame/1920/1080"); empty without one.
std::string argumentsOf(const std::string& name) {
  const std::size_t slash = name.find('/');
  return slash == std::string::npos ? std::string() : name.substr(slash);
}

// A rate per second of the run's measured time as a rate per second of
// wall-clock time: a benchmark timed by CPU time (the default) did its
// bytes in its CPU time, so over its real time they come to rate × CPU /
// real. Real and manual time are wall-clock time already.
double wallRate(const benchmark::BenchmarkReporter::Run& run, double rate) {
  if (!run.run_name.time_type.empty() || !(run.real_accumulated_time > 0.0)) return rate;
  return rate * run.cpu_accumulated_time / run.real_accumulated_time;
}

bool colourTerminal() {
  if (::isatty(STDOUT_FILENO) == 0) return false;
  const char* term = std::getenv("TERM");
  return term != nullptr && *term != '\0' && std::strcmp(term, "dumb") != 0;
}

}  // namespace

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) {
    const auto rate = run.counters.find("bytes_per_second");
    if (rate == run.counters.end()) continue;
    // The spread of a rate is no rate.
    const bool aggregate = run.run_type == Run::RT_Aggregate;
    if (aggregate && run.aggregate_name != "mean" && run.aggregate_name != "median") continue;
    // The family and arguments alone: the time a benchmark reports in its
    // table is no part of what it is compared with.
    std::string name = run.run_name.function_name;
    if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
    const std::string kind = aggregate ? run.aggregate_name : std::string();
    const double wall = wallRate(run, rate->second);
    bool known = false;
    for (Rate& seen : rates_) {
      if (seen.name == name && seen.aggregate == kind) {
        seen.bytesPerSecond = wall;
        known = true;
      }
    }
    if (!known) rates_.push_back(Rate{name, kind, wall});
  }
}

const RatioReporter::Rate* RatioReporter::referenceFor(const std::string& reference, const Rate& rate) const {
  const std::string arguments = argumentsOf(rate.name);
  const Rate* best = nullptr;
  std::size_t bestLength = 0;
  for (const Rate& entry : rates_) {
    if (entry.aggregate != rate.aggregate || !inFamily(entry.name, reference)) continue;
    const std::string own = argumentsOf(entry.name);
    const bool begins = own.empty() || inFamily(arguments, own);
    if (best == nullptr || (begins && own.size() > bestLength)) {
      best = &entry;
      bestLength = begins ? own.size() : 0;
    }
  }
  return best;
}

void RatioReporter::printRatios(const std::string& reference) const {
  bool any = false;
  for (const Rate& rate : rates_) {
    const Rate* run = referenceFor(reference, rate);
    if (run == nullptr || run->bytesPerSecond <= 0) continue;
    if (!any) std::printf("\nThroughput by wall time, MB/s, and the ratio to %s:\n", reference.c_str());
    any = true;
    const std::string name = rate.aggregate.empty() ? rate.name : rate.name + " (" + rate.aggregate + ")";
    std::printf("  %-40s %10.1f MB/s  %6.3f", name.c_str(), rate.bytesPerSecond / 1e6,
                rate.bytesPerSecond / run->bytesPerSecond);
    if (run->name != reference) std::printf("  (%s)", run->name.c_str());
    std::printf("\n");
  }
}

void RatioReporter::Finalize() {
  ConsoleReporter::Finalize();
  for (const std::string& reference : references_) printRatios(reference);
  std::fflush(stdout);
}

benchmark::ConsoleReporter::OutputOptions consoleOptions(int argc, char** argv) {
  bool colour = colourTerminal();
  constexpr const char* kColourFlag = "--benchmark_color=";
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], kColourFlag, std::strlen(kColourFlag)) != 0) continue;
    const std::string value = argv[i] + std::strlen(kColourFlag);
    if (value == "true" || value == "yes" || value == "1") colour = true;
    if (value == "false" || value == "no" || value == "0") colour = false;
    if (value == "auto") colour = colourTerminal();
  }
  return colour ? benchmark::ConsoleReporter::OO_ColorTabular : benchmark::ConsoleReporter::OO_Tabular;
}

int runWithRatios(int argc, char** argv, const std::string& reference) {
  return runWithRatios(argc, argv, std::vector<std::string>{reference});
}

int runWithRatios(int argc, char** argv, const std::vector<std::string>& references) {
  const benchmark::ConsoleReporter::OutputOptions options = consoleOptions(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter(references, options);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

}  // namespace krv::bench
