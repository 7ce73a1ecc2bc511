// A headless run of the kit market driven by an input sequence is the same
// in every process: the same log, but for the line that tells wall-clock
// time, and the same snapshot at its end, byte for byte, which also equals
// the committed golden file (KORVEL_REWRITE_GOLDEN=1 writes it anew).
// The game mode's runs are the same in two processes too: the dockside
// conversation, and the arena's fight with the companion in the party.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/app/korvel_run.h"
#include "tests/kit/demo_game.h"
#include "tests/kit/kit_arena.h"
#include "tests/kit/kit_game.h"
#include "tests/kit/kit_room_scripts.h"
#include "tests/kit/golden_file.h"
#include "tests/kit/messages.h"
#include "tests/kit/temp_folder.h"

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

void writeGameWithMarketWalk(const std::string& folder) {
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
  const std::vector<std::string> args = {"-data",     "spiel", "-game",      kit::kKitMarket, "-headless", "-input",
                                         "@markt.txt", "-quit-tick", "600", "-snapshot",  "s.sav"};
  const KorvelRun first(writeGameWithMarketWalk, args);
  const KorvelRun second(writeGameWithMarketWalk, args);
  ASSERT_EQ(first.result.exitCode, 0) << first.result.standardError;
  ASSERT_EQ(second.result.exitCode, 0) << second.result.standardError;
  EXPECT_NE(first.log.find("Befehl"), std::string::npos) << "the sequence gave commands:\n" << first.log;
  EXPECT_NE(first.log.find("20.0 s Spielzeit in "), std::string::npos) << first.log;
  EXPECT_EQ(withoutTiming(first.log), withoutTiming(second.log));

  const std::vector<std::uint8_t> snapshot = first.fileBytes("s.sav");
  ASSERT_FALSE(snapshot.empty()) << first.log;
  EXPECT_TRUE(snapshot == second.fileBytes("s.sav")) << "the snapshots differ";
  if (kit::rewriteGolden()) kit::writeFileAt(KORVEL_MARKET_GOLDEN, snapshot);
  const std::string text = kit::readText(KORVEL_MARKET_GOLDEN);
  EXPECT_TRUE(snapshot == std::vector<std::uint8_t>(text.begin(), text.end()))
      << "the snapshot differs from " << KORVEL_MARKET_GOLDEN << " (KORVEL_REWRITE_GOLDEN=1 writes it anew)";
}

// The dockside villager's talk, started by the room script's data word and
// carried on by the autopilot: lines, the pause and its resume, the question,
// the companion choice and the trader to the end; two processes write the
// same snapshot.
TEST(GameDeterminism, TwoProcessesTalkTheDocksideConversationAlike) {
  const std::string input = "var," + std::to_string(kit::kKitScriptTalk) + ",1;ticks,1500;quit";
  const std::vector<std::string> args = {"-data", "spiel", "-game", kit::kKitStartRoom, "-headless", "-autopilot",
                                         "-input", input, "-snapshot", "s.sav"};
  const KorvelRun first(writeGameWithMarketWalk, args);
  const KorvelRun second(writeGameWithMarketWalk, args);
  ASSERT_EQ(first.result.exitCode, 0) << first.result.standardError << first.log;
  ASSERT_EQ(second.result.exitCode, 0) << second.result.standardError;
  for (const char* line : {": Dialog HAFENRUF beendet, VMRKAR beginnt\n", ": Gefährtenwahl, Gruppe hat 2 Helden\n",
                           ": Dialog VMRKAR beendet\n"}) {
    EXPECT_NE(first.log.find(line), std::string::npos) << line << "\n--- log:\n" << first.log;
  }
  EXPECT_EQ(withoutTiming(first.log), withoutTiming(second.log));
  const std::vector<std::uint8_t> snapshot = first.fileBytes("s.sav");
  ASSERT_FALSE(snapshot.empty()) << first.log;
  EXPECT_TRUE(snapshot == second.fileBytes("s.sav")) << "the snapshots differ";
}

// The arena with the companion in the party: the foe and the archer attack
// the party, arrows hit (hit lines with code 0), the companion picks its
// strikes on its own, foes die; two processes write the same snapshot.
TEST(GameDeterminism, TwoProcessesFightTheArenaAlike) {
  const std::string companion = kit::kitGame().companion.name;
  const std::vector<std::string> args = {"-data",     "spiel",      "-game", kit::kKitArenaRoom, "-hero", companion,
                                         "-headless", "-quit-tick", "1500",  "-snapshot",        "s.sav"};
  const KorvelRun first(writeGameWithMarketWalk, args);
  const KorvelRun second(writeGameWithMarketWalk, args);
  ASSERT_EQ(first.result.exitCode, 0) << first.result.standardError << first.log;
  ASSERT_EQ(second.result.exitCode, 0) << second.result.standardError;
  // Nobody commands the companion: the strikes it picks are its own, and
  // the codes that its bare-handed group has no attack for are logged.
  const std::string ownStrike = "Kampf: " + companion + " hat keinen Angriff für Code ";
  const std::string foeDies = std::string(kit::kKitGruntName) + " stirbt";
  for (const std::string& part : {std::string(" (Code 0, "), ownStrike, foeDies}) {
    EXPECT_NE(first.log.find(part), std::string::npos) << part << "\n--- log:\n" << first.log;
  }
  EXPECT_EQ(withoutTiming(first.log), withoutTiming(second.log));
  const std::vector<std::uint8_t> snapshot = first.fileBytes("s.sav");
  ASSERT_FALSE(snapshot.empty()) << first.log;
  EXPECT_TRUE(snapshot == second.fileBytes("s.sav")) << "the snapshots differ";
}

}  // namespace
