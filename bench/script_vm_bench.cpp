// The script interpreter on a tight loop: nested while loops of data-word
// assignments and arithmetic, no calls, run to the step limit again and
// again. The reference does the same statements as compiled C++ on an array
// of words. Throughput counts four bytes per statement, so the ratio is the
// interpreter's speed as a share of the compiled loop's; the statements per
// second are reported as a counter of their own (the goal is at least fifty
// million in a Release build).

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include "bench/ratio_reporter.h"
#include "engine/core/byte_view.h"
#include "engine/script/game_variables.h"
#include "engine/script/null_api.h"
#include "engine/script/script_vm.h"
#include "engine/script/sct_file.h"
#include "tests/kit/sct_assembler.h"

namespace {

constexpr std::int64_t kBytesPerStatement = 4;

// The two inner loops end by their conditions, the two outer ones by the
// round limit, long after the step limit has ended the run.
constexpr const char* kLoopScript = R"(
  script {
    while (1) {
      while (1) {
        word(i) = 0
        while (word(i) < 100) {
          word(x) = word(x) * 3 + word(i) % 7
          word(y) += word(x) & 255
          word(table)[word(i) & 7] = word(y) - word(x)
          word(i) ++
        }
        word(j) = 0
        while (word(j) < 8) {
          if (word(table)[word(j)] > 0) { word(n) += 1 } else { word(n) -= 1 }
          word(j) ++
        }
      }
    }
  }
  data { i: word 0  j: word 0  n: word 0  x: word 1  y: word 0  table: zeros 8 }
)";

void interpretedLoop(benchmark::State& state) {
  const std::vector<std::uint8_t> bytes = kit::sctBytes(kLoopScript);
  const halvex::SctFile file = halvex::loadSct(halvex::viewOf(bytes));
  halvex::NullApi api;
  halvex::GameVariables variables;
  halvex::ScriptVm vm(api, variables);
  vm.load(file, "bank/test", "bank");
  const std::uint64_t before = vm.counters().statementsExecuted;
  for (auto _ : state) {
    if (vm.runScript(0) != halvex::kRunAborted) state.SkipWithError("the loop ended before the step limit");
  }
  const auto statements = static_cast<std::int64_t>(vm.counters().statementsExecuted - before);
  state.SetBytesProcessed(statements * kBytesPerStatement);
  state.counters["statements_per_second"] = benchmark::Counter(static_cast<double>(statements),
                                                               benchmark::Counter::kIsRate);
}

// The same statements in C++, counted as the interpreter counts them: per
// outer round two assignments and two while statements, 100 rounds of four
// assignments and 8 rounds of an if, an else, the branch taken and one
// assignment.
constexpr std::int64_t kStatementsPerRound = 2 + 2 + 100 * 4 + 8 * 4;

void compiledLoop(benchmark::State& state) {
  std::int64_t statements = 0;
  for (auto _ : state) {
    std::uint32_t x = 1, y = 0, n = 0;
    std::array<std::uint32_t, 8> table{};
    for (int round = 0; round < 2000; ++round) {
      for (std::uint32_t i = 0; i < 100; ++i) {
        x = x * 3u + static_cast<std::uint32_t>(static_cast<std::int32_t>(i) % 7);
        y += x & 255u;
        table[i & 7] = y - x;
      }
      for (std::uint32_t j = 0; j < 8; ++j) n += static_cast<std::int32_t>(table[j]) > 0 ? 1u : 0xFFFFFFFFu;
      benchmark::DoNotOptimize(n);
    }
    benchmark::DoNotOptimize(table);
    statements += 2000 * kStatementsPerRound;
  }
  state.SetBytesProcessed(statements * kBytesPerStatement);
  state.counters["statements_per_second"] = benchmark::Counter(static_cast<double>(statements),
                                                               benchmark::Counter::kIsRate);
}

BENCHMARK(interpretedLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(compiledLoop)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return krv::bench::runWithRatios(argc, argv, "compiledLoop"); }
