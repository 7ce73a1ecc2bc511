#pragma once
// Keeps the engine log's output out of a benchmark: while a CountedLog
// lives, log lines are only counted, and logLineCost measures apart what a
// line written to the debugger output costs (standard error to /dev/null),
// so that a reader can add lines per iteration × the cost of a line.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>

#include "engine/core/log.h"

namespace krv::bench {

class CountedLog {
 public:
  CountedLog() { halvex::countLogLinesOnly(true); }
  ~CountedLog() { halvex::countLogLinesOnly(false); }
  CountedLog(const CountedLog&) = delete;
  CountedLog& operator=(const CountedLog&) = delete;

  std::uint64_t lines() const { return halvex::countedLogLines(); }

  // Sets the counter "log_lines": the lines counted since `before`, per
  // iteration of the state's loop.
  void report(benchmark::State& state, std::uint64_t before) const {
    state.counters["log_lines"] =
        benchmark::Counter(static_cast<double>(lines() - before), benchmark::Counter::kAvgIterations);
  }
};

// One log line of a fight ("… hat keinen Angriff für Code …") per
// iteration, standard error going to /dev/null meanwhile.
inline void logLineCost(benchmark::State& state) {
  const int saved = ::dup(STDERR_FILENO);
  const int null = ::open("/dev/null", O_WRONLY);
  if (saved < 0 || null < 0 || ::dup2(null, STDERR_FILENO) < 0) state.SkipWithError("/dev/null");
  std::int32_t code = 29;
  for (auto _ : state) {
    halvex::logLine("Kampf: %s hat keinen Angriff für Code %d (Platz %d)", "fraeuber!", code, -1);
    code = code == 31 ? 29 : code + 1;
  }
  if (saved >= 0) {
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
  }
  if (null >= 0) ::close(null);
  state.SetItemsProcessed(state.iterations());
}

}  // namespace krv::bench
