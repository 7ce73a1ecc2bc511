// The tower's spell fight, played by the korvel program: with the fire orb
// and the modern layout, key 1 takes the orb and Q casts at the caster
// ahead; the hero's spell strikes the caster down, while the caster's own
// spells hit the hero. Two processes write the same snapshot.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/korvel_run.h"
#include "tests/kit/demo_game.h"
#include "tests/kit/kit_game.h"
#include "tests/kit/kit_turm.h"
#include "tests/kit/messages.h"

namespace {

// The first line holding every part, or "" when none does.
std::string lineWith(const std::string& log, const std::vector<std::string>& parts) {
  std::size_t start = 0;
  while (start < log.size()) {
    std::size_t end = log.find('\n', start);
    if (end == std::string::npos) end = log.size();
    const std::string line = log.substr(start, end - start);
    bool all = true;
    for (const std::string& part : parts) all = all && line.find(part) != std::string::npos;
    if (all) return line;
    start = end + 1;
  }
  return "";
}

TEST(TowerFight, TheHerosFireFellsTheCasterWhoseSpellsHitTheHero) {
  const std::vector<std::string> args = {"-data",  "spiel", "-game",  kit::kKitTowerRoom,
                                         "-headless", "-magic-modern", "-orbs", "0",
                                         "-input", "ticks,30;key,1;key,q;ticks,300;quit", "-snapshot", "s.sav"};
  const KorvelRun first(writeDemoGameInSpiel, args);
  const KorvelRun second(writeDemoGameInSpiel, args);
  ASSERT_EQ(first.result.exitCode, 0) << first.result.standardError << first.log;
  ASSERT_EQ(second.result.exitCode, 0) << second.result.standardError;

  const std::string hero = kit::kitGame().hero.name;
  const std::string caster = kit::kKitCasterName;
  const std::vector<std::vector<std::string>> lines = {
      {hero + " zaubert Feuer Stufe 1 fern", " auf Ziel"},
      {hero + " trifft " + caster + " mit Feuer: "},
      {caster + " stirbt"},
      {caster + " zaubert Feuer Stufe 1 fern", " auf Ziel"},
      {caster + " trifft " + hero + " mit Feuer: "},
  };
  for (const std::vector<std::string>& parts : lines) {
    EXPECT_NE(lineWith(first.log, parts), "") << parts.front() << "\n--- log:\n" << first.log;
  }
  EXPECT_EQ(lineWith(first.log, {hero + " stirbt"}), "") << first.log;

  const std::vector<std::uint8_t> snapshot = first.fileBytes("s.sav");
  ASSERT_FALSE(snapshot.empty()) << first.log;
  EXPECT_TRUE(snapshot == second.fileBytes("s.sav")) << "the snapshots differ";
}

}  // namespace
