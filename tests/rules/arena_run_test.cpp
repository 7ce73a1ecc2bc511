// The kit World in the arena with the game's rules, run as the game session
// runs it: the hero's strikes at the foe beside it land until it dies, and
// it is gone 40 ticks after it lay dead; the run repeats exactly.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/world/player_command.h"
#include "tests/rules/combat_world.h"
#include "tests/world/captured_log.h"
#include "tests/world/headless_run.h"

namespace halvex::game::test {
namespace {

constexpr std::int64_t kStrikeEvery = 16;  // ticks between the hero's strike commands
constexpr std::int64_t kLimit = 900;

struct ArenaRun {
  std::vector<std::string> log;
  std::int64_t deathTick = -1;    // when "stirbt" was logged
  std::int64_t dyingEnd = -1;     // when its record reached state 7
  std::int64_t removedTick = -1;  // the first tick after which it was gone
};

class ArenaRunTest : public CombatWorldTest {
 protected:
  ArenaRun run() {
    ArenaRun result;
    CapturedLog log;
    enterWithKitHero(world, kit::kKitArenaRoom, -1);
    std::int32_t foe = 0;
    for (const auto& [id, character] : world.characters) {
      if (character.name == kit::kKitGruntName && foe == 0) foe = id;
    }
    EXPECT_NE(foe, 0) << "the arena's script puts its foe down";
    // Its fighters held, the foe neither fights back nor dodges and the
    // archer shoots nobody: only the hero's strikes count.
    for (auto& [id, record] : combat.combatants) {
      if (world.findCharacter(id)->inParty == 0) record.held = true;
    }
    for (std::int64_t t = 0; t < kLimit && result.removedTick < 0; ++t) {
      const Character* target = world.findCharacter(foe);
      if (t % kStrikeEvery == 0 && target != nullptr && target->dead == 0) {
        const PlayerCommand strike = makeActionCommand(1, foe);
        runTicks(world, {{world.tickCount, strike}}, 1);
      } else {
        runTicks(world, {}, 1);
      }
      if (world.findCharacter(foe) == nullptr) {
        result.removedTick = world.tickCount;
      } else if (const Combatant* record = combat.findCombatant(foe);
                 record != nullptr && record->state == kCombatDead && result.dyingEnd < 0) {
        result.dyingEnd = record->deathTick;
      }
    }
    result.log = log.lines();
    for (const std::string& line : result.log) {
      if (line.find(std::string(" ") + kit::kKitGruntName + " stirbt") != std::string::npos) {
        result.deathTick = std::stoll(line.substr(5));
      }
    }
    return result;
  }
};

TEST_F(ArenaRunTest, TheHerosStrikesKillTheFoeWhichIsGone40TicksAfterItLayDead) {
  const ArenaRun first = run();
  ASSERT_GE(first.deathTick, 0) << "no death in " << kLimit << " ticks";
  std::size_t hits = 0;
  for (const std::string& line : first.log) {
    if (line.find(std::string("HVEMUR trifft ") + kit::kKitGruntName + " (Code 28, ") != std::string::npos) ++hits;
  }
  EXPECT_GE(hits, 1u);
  const std::int64_t dying = kit::kitGruntSlots()[0].animation.lastFrame + 1;
  EXPECT_EQ(first.dyingEnd, first.deathTick + dying);
  // Removed at the combat's tick of deathTick + 40, dropped by the World in
  // that tick: the counter stands one higher afterwards.
  EXPECT_EQ(first.removedTick, first.dyingEnd + 40 + 1);
  EXPECT_TRUE(world.combatSystem()->wholePartyDead() == false);

  const ArenaRun second = run();
  EXPECT_EQ(second.log, first.log);
}

}  // namespace
}  // namespace halvex::game::test
