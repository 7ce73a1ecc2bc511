// A headless run of the kit market driven by an input sequence is the same
// in every process: the same log, but for the lines that tell wall-clock
// time.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/app/korvel_run.h"
#include "tests/kit/demo_game.h"
#include "tests/kit/kit_game.h"

namespace {

// Through the market: walks, a double click, the click zone, the right
// button, keys, a scripted walk and a data word of the room script.
constexpr const char* kMarketWalk = R"(# Ein Gang über den Markt
wait,1
click,320,300
wait,2
click,200,250
wait,1.5
dclick,450,330
wait,2
clickzone,7
wait,1
key,space
rclick,300,280
wait,1
walk,-100,0,0
wait,3
var,2,7
key,f5
wait,2
click,500,250
wait,4
)";

void writeGame(const std::string& folder) {
  kit::writeDemoGame(folder + "/spiel");
  kit::writeFileAt(folder + "/markt.txt", std::vector<std::uint8_t>(kMarketWalk, kMarketWalk + std::string(kMarketWalk).size()));
}

// The log without the line that tells the wall-clock time of the run.
std::string withoutTiming(const std::string& log) {
  std::istringstream lines(log);
  std::string line;
  std::string kept;
  while (std::getline(lines, line)) {
    if (line.find(" s Spielzeit in ") == std::string::npos) kept += line + "\n";
  }
  return kept;
}

TEST(GameDeterminism, TwoProcessesPlayTheMarketAlike) {
  const std::vector<std::string> args = {"-data", "spiel", "-game", kit::kKitMarket, "-headless",
                                         "-input", "@markt.txt", "-quit-tick", "600"};
  const KorvelRun first(writeGame, args);
  const KorvelRun second(writeGame, args);
  ASSERT_EQ(first.result.exitCode, 0) << first.result.standardError;
  ASSERT_EQ(second.result.exitCode, 0) << second.result.standardError;
  EXPECT_NE(first.log.find("Befehl"), std::string::npos) << "the sequence gave commands:\n" << first.log;
  EXPECT_NE(first.log.find("20.0 s Spielzeit in "), std::string::npos) << first.log;
  EXPECT_EQ(withoutTiming(first.log), withoutTiming(second.log));
}

}  // namespace
