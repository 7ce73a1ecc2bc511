// The showcase in the program: korvel carries only the first route, so a
// play-through stops at the second before the game starts.

#include <gtest/gtest.h>

#include <string>

#include "platform/memory_limit.h"
#include "tests/app/korvel_run.h"
#include "tests/kit/demo_game.h"

namespace {

TEST(ShowcaseProgram, KorvelLacksTheSecondRoute) {
  const KorvelRun run([](const std::string& folder) { kit::writeDemoGame(folder + "/spiel", true); },
                      {"-data", "spiel", "-showcase", "-background"});
  EXPECT_FALSE(run.result.timedOut);
  EXPECT_EQ(run.result.exitCode, 1);
  EXPECT_EQ(run.log, "halvex.exe Schaufenster, Daten: spiel, Tempo 1\n"
                     "Fehler: Route 02_dorf fehlt in der Exe\n");
  // The log's lines, and no error box for the showcase, not even its line.
  EXPECT_EQ(run.result.standardError, run.log);
  // A sanitizer build cannot live under the memory limit and says so.
  EXPECT_EQ(run.result.standardOutput,
            krv::platform::kMemoryLimitUsable ? "" : "Hinweis: Speichergrenze nicht gesetzt (Fehler 95)\n");
}

}  // namespace
