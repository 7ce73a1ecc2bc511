// Reading settings files of many lines against finding their lines. A
// file of junk gives a bad line for nearly every line: badLines/N reads N
// MiB of "x" lines, each without '=', the reader keeping twenty messages
// and counting the rest; goodLines/N reads N MiB of the written defaults,
// repeated. The reference, lineScan/N, only counts the line ends of the
// same text. The counters show what the reader kept: its messages stay
// twenty, and their bytes the same, whatever the size of the file.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "bench/ratio_reporter.h"
#include "common/settings_messages.h"
#include "common/settings_text.h"

namespace {

constexpr std::size_t kMebibyte = std::size_t{1} << 20;

std::string repeatedTo(const std::string& unit, std::size_t size) {
  std::string text;
  text.reserve(size + unit.size());
  while (text.size() < size) text += unit;
  return text;
}

// The text of that many MiB made of the unit, made once per size.
const std::string& textOf(const std::string& unit, std::size_t mebibytes) {
  static std::map<std::pair<std::string, std::size_t>, std::string> texts;
  std::string& text = texts[{unit, mebibytes}];
  if (text.empty()) text = repeatedTo(unit, mebibytes * kMebibyte);
  return text;
}

const std::string& badText(std::size_t mebibytes) { return textOf("x\n", mebibytes); }

const std::string& goodText(std::size_t mebibytes) {
  return textOf(halvex::writeSettingsText(halvex::Settings()), mebibytes);
}

void lineScan(benchmark::State& state) {
  const std::string& text = badText(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::count(text.begin(), text.end(), '\n'));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

// Reads the text again and again; what the last pass kept.
halvex::SettingsMessages readAgain(benchmark::State& state, const std::string& text) {
  halvex::SettingsMessages messages;
  for (auto _ : state) {
    messages = {};
    benchmark::DoNotOptimize(halvex::parseSettingsText(text, &messages));
  }
  std::size_t bytes = 0;
  for (const std::string& message : messages.first) bytes += message.size();
  state.counters["kept"] = static_cast<double>(messages.first.size());
  state.counters["kept_bytes"] = static_cast<double>(bytes);
  state.counters["counted"] = static_cast<double>(messages.more);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
  return messages;
}

void badLines(benchmark::State& state) {
  if (readAgain(state, badText(static_cast<std::size_t>(state.range(0)))).first.size() != 20) {
    state.SkipWithError("nicht zwanzig Meldungen");
  }
}

void goodLines(benchmark::State& state) {
  if (!readAgain(state, goodText(static_cast<std::size_t>(state.range(0)))).empty()) {
    state.SkipWithError("Meldungen für gute Zeilen");
  }
}

BENCHMARK(lineScan)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK(badLines)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK(goodLines)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return krv::bench::runWithRatios(argc, argv, "lineScan"); }
