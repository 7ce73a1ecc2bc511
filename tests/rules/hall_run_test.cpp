// The kit World in ovlen/halle with the game's rules, run as the game
// session runs it: the sinking boss sinks in, speaks, strikes its blow and
// attacks; the flyer hovers, fires, summons and answers hits with volleys
// until the hero's fire spells kill it; the run repeats exactly.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/world/player_command.h"
#include "tests/kit/kit_hall.h"
#include "tests/rules/combat_world.h"
#include "tests/world/captured_log.h"
#include "tests/world/headless_run.h"

namespace halvex::game::test {
namespace {

constexpr std::int64_t kHallLimit = 4000;
constexpr std::int64_t kFirstCast = 400;  // the hero waits so that the flyer shows its moves
constexpr std::int64_t kCastEvery = 40;
constexpr std::int32_t kHeroOrb = 0;  // Feuer

struct HallRun {
  std::vector<std::string> log;
  std::vector<std::int32_t> phases;  // the flyer's phases in the order first seen
  std::int64_t victimDied = -1;
  std::int64_t bossAttacked = -1;  // the first tick the boss struck after its entrance
  std::int64_t entranceOver = -1;
  std::int64_t summoned = -1;
  std::int64_t flyerDied = -1;
  bool heroAlive = true;
};

class HallRunTest : public CombatWorldTest {
 protected:
  HallRun run() {
    HallRun result;
    CapturedLog log;
    enterWithKitHero(world, kit::kKitHallRoom, 1);
    const std::int32_t boss = world.scriptVm->dataWord(kit::kKitHallBossWord);
    const std::int32_t flyer = world.scriptVm->dataWord(kit::kKitHallFlyerWord);
    EXPECT_NE(boss, 0);
    EXPECT_NE(flyer, 0);
    std::int32_t victim = 0;
    for (const auto& [id, character] : world.characters) {
      if (character.handle == kit::kKitHallVictimHandle) victim = id;
    }
    EXPECT_NE(victim, 0) << "the victim has the blow's handle";
    Character* hero = world.selectedCharacter();
    world.magic().grantOrb(kHeroOrb, 1);
    EXPECT_TRUE(world.magic().assignOrb(hero->id, kHeroOrb));
    std::int32_t lastId = 0;
    for (const auto& [id, character] : world.characters) lastId = std::max(lastId, id);
    for (std::int64_t t = 0; t < kHallLimit && result.flyerDied < 0; ++t) {
      std::vector<TimedCommand> commands;
      const Character* target = world.findCharacter(flyer);
      if (t >= kFirstCast && t % kCastEvery == 0 && target != nullptr && target->dead == 0 && hero->dead == 0) {
        // The hero drinks a potion before each spell: the run is about the
        // flyer's moves, not about the hero's endurance.
        hero->magicPoints = hero->maxMagicPoints;
        hero->hitPoints = hero->maxHitPoints;
        commands.push_back({world.tickCount, initCastCommand(false, flyer, Vec3{})});
      }
      runTicks(world, commands, 1);
      const std::int64_t tick = world.tickCount - 1;
      if (std::find(result.phases.begin(), result.phases.end(), combat.specialPhase) == result.phases.end()) {
        result.phases.push_back(combat.specialPhase);
      }
      const Character* victimNow = world.findCharacter(victim);
      if (result.victimDied < 0 && (victimNow == nullptr || victimNow->dead != 0)) result.victimDied = tick;
      if (result.entranceOver < 0 && combat.entranceSubjectId == 0) result.entranceOver = tick;
      const Combatant* bossRecord = combat.findCombatant(boss);
      if (result.entranceOver >= 0 && result.bossAttacked < 0 && bossRecord != nullptr &&
          bossRecord->state == kCombatAttack) {
        result.bossAttacked = tick;
      }
      if (result.summoned < 0 && !world.characters.empty() && world.characters.rbegin()->first > lastId) {
        result.summoned = tick;
      }
      const Character* flyerNow = world.findCharacter(flyer);
      if (flyerNow == nullptr || flyerNow->dead != 0) result.flyerDied = tick;
    }
    result.heroAlive = hero->dead == 0;
    result.log = log.lines();
    for (const std::string& line : sounds) {
      if (line.rfind("audio.playSpeech", 0) == 0) result.log.push_back(line);
    }
    sounds.clear();
    return result;
  }

  static std::size_t count(const std::vector<std::string>& lines, const std::string& part) {
    return static_cast<std::size_t>(std::count_if(
        lines.begin(), lines.end(), [&](const std::string& line) { return line.find(part) != std::string::npos; }));
  }
};

TEST_F(HallRunTest, TheBossesEnterAndTheFlyerFallsToTheHerosSpells) {
  const HallRun first = run();
  // The sinking boss: its conversation, its blow on the victim, the end of
  // its entrance and then its attacks.
  EXPECT_EQ(count(first.log, "kol_drohung.wav"), 1u);
  EXPECT_EQ(count(first.log, "kol_schlag.wav"), 1u);
  EXPECT_EQ(count(first.log, "Dialog KOLOSS beendet"), 1u);
  EXPECT_GE(first.victimDied, 0);
  EXPECT_EQ(count(first.log, "Auftritt des Endgegners vorbei"), 1u);
  EXPECT_LT(first.victimDied, first.entranceOver);
  EXPECT_GT(first.bossAttacked, first.entranceOver);
  // The flyer: started, choosing, fire shots, summoning, recovering and
  // volleys, until it died of the hero's spells.
  for (const std::int32_t phase : {2, 3, 4, 8, 10, 12, 5}) {
    EXPECT_NE(std::find(first.phases.begin(), first.phases.end(), phase), first.phases.end()) << phase;
  }
  EXPECT_GE(first.summoned, 0);
  ASSERT_GE(first.flyerDied, 0) << "the flyer still lives after " << kHallLimit << " ticks";
  EXPECT_GE(count(first.log, std::string("HVEMUR trifft ") + kit::kKitKolossName), 1u);
  EXPECT_TRUE(first.heroAlive);

  const HallRun second = run();
  EXPECT_EQ(second.log, first.log);
}

}  // namespace
}  // namespace halvex::game::test
