// korvel with -combat-bot on the kit game's tutorial variant, headless at
// speed 3: the bot plays the tutorial to the end and the run ends with its
// report.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/korvel_run.h"
#include "tests/kit/demo_game.h"

namespace {

void writeTutorialGame(const std::string& folder) { kit::writeDemoGame(folder + "/spiel", true); }

TEST(CombatBotRun, PlaysTheTutorialAndReportsTheRun) {
  const KorvelRun run(writeTutorialGame,
                      {"-data", "spiel", "-game", "-combat-bot", "-headless", "-speed", "3", "-quit-tick", "6000"});
  EXPECT_FALSE(run.result.timedOut);
  ASSERT_EQ(run.result.exitCode, 0) << run.result.standardError;
  const std::vector<std::string> parts = {
      ": jetzt in tessival/veminner\n",
      "\n  Figur BKISTE (chars/kiste/kiste.chr) bei 100 -0 -120, im Bild ",
      "\nAutopilot: Kurzschwert fehlt im Rucksack, gegeben\n",
      ": jetzt in tessival/vemhouse\n",
      ": Befehl Aktion 1 Ziel ",
      ": fraeuber stirbt\n",
      ": jetzt in tessival/dockside\n",
      "\nEnde nach 6001 Takten in tessival/dockside, Vemur bei ",
      "\nKampf: ",
      " Tote\nSkriptfunktionen bedient (",
      "\nSkriptfunktionen an Platzhalter (0 Funktionen):\n",
      "\nSkriptfunktionen ohne Umsetzung (NullApi) (0 Funktionen):\n",
  };
  std::size_t at = 0;
  for (const std::string& part : parts) {
    at = run.log.find(part, at);
    ASSERT_NE(at, std::string::npos) << part << "\n--- log:\n" << run.log;
  }
}

}  // namespace
