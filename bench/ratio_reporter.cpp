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
    const std::string name = run.benchmark_name();
    bool known = false;
    for (auto& [seen, value] : bytesPerSecond_) {
      if (seen == name) {
        value = rate->second;
        known = true;
      }
    }
    if (!known) bytesPerSecond_.emplace_back(name, rate->second);
  }
}

const std::pair<std::string, double>* RatioReporter::referenceFor(const std::string& reference,
                                                                  const std::string& name) const {
  const std::string arguments = argumentsOf(name);
  const std::pair<std::string, double>* best = nullptr;
  std::size_t bestLength = 0;
  for (const auto& entry : bytesPerSecond_) {
    if (!inFamily(entry.first, reference)) continue;
    const std::string own = argumentsOf(entry.first);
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
  for (const auto& [name, rate] : bytesPerSecond_) {
    const std::pair<std::string, double>* run = referenceFor(reference, name);
    if (run == nullptr || run->second <= 0) continue;
    if (!any) std::printf("\nThroughput, MB/s, and the ratio to %s:\n", reference.c_str());
    any = true;
    std::printf("  %-40s %10.1f MB/s  %6.3f", name.c_str(), rate / 1e6, rate / run->second);
    if (run->first != reference) std::printf("  (%s)", run->first.c_str());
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
