// A headless run of the kit game's tessival/markt, whose room script starts
// an enemy generator and a wandering generator and ends the game once the
// robbers are beaten (tests/kit/kit_market_script.h).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/text_encoding.h"
#include "engine/rules/game_world_rules.h"
#include "engine/world/world.h"
#include "tests/kit/kit_market_script.h"
#include "tests/world/captured_log.h"
#include "tests/world/headless_run.h"
#include "tests/world/kit_world.h"

namespace halvex::game::test {
namespace {

class MarketGeneratorTest : public KitWorldTest {
 protected:
  void enter() { enterWithKitHero(world, kit::kKitMarket, -1); }

  void kill(const std::vector<std::int32_t>& ids) {
    for (const std::int32_t id : ids) world.combatSink().notifyScriptCall(67, &id, 1);  // kill_char
  }

  // Whether the log holds the robbers' line.
  static bool beatenLogged(const CapturedLog& log) {
    const std::string text = krv::latin1ToUtf8(kit::kKitMarketBeatenText);
    for (const std::string& line : log.lines()) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }

  World world{root(), nullptr, nullptr, nullptr, nullptr, nullptr, gameWorldRules()};
};

TEST_F(MarketGeneratorTest, WavesComeThroughTheDoorAndFrozenEnemiesWakeNearTheHero) {
  CapturedLog log;
  const kit::KitMarketGenerators& market = kit::kitMarketGenerators();
  const kit::KitExit& door = game().markt.exit(market.door);
  enter();
  EnemyGenerators& generators = world.enemyGenerators;
  ASSERT_EQ(generators.generators.size(), 2u);
  const EnemyGenerator& waves = generators.generators[0];
  const EnemyGenerator& wanderers = generators.generators[1];

  // The waves: one robber each, the kit enemy and then the second one,
  // coming in at the door's approach point and walking to its arrival point.
  const std::vector<std::string> robbers = {game().enemy.name, game().thief.name};
  std::vector<std::int64_t> spawnTicks;
  std::vector<std::int32_t> waveEnemies;
  for (int i = 0; i < 90; ++i) {
    const std::size_t before = waves.spawned.size();
    world.tick();
    if (waves.spawned.size() > before) {
      spawnTicks.push_back(world.tickCount - 1);
      waveEnemies.push_back(waves.spawned.back());
      const Character& enemy = *world.findCharacter(waves.spawned.back());
      EXPECT_EQ(enemy.name, robbers.at(waveEnemies.size() - 1));
      EXPECT_GE(enemy.position.x, door.points.b.x);
      EXPECT_LE(enemy.position.x, door.points.c.x);
      EXPECT_NEAR(enemy.position.z, door.points.b.z, 0.01);
      ASSERT_FALSE(enemy.path.empty());
      EXPECT_NEAR(enemy.path.back().x, door.points.c.x, 0.01);
    }
  }
  ASSERT_EQ(spawnTicks.size(), static_cast<std::size_t>(market.waves));
  EXPECT_GE(spawnTicks[0], market.waveDelay);
  EXPECT_GT(spawnTicks[1], spawnTicks[0] + market.pause);
  EXPECT_EQ(waves.state, kGeneratorWavesOut);
  EXPECT_FALSE(generators.isSpawning(waves.handle()));

  // The wanderers sleep frozen at their points while the hero is far.
  ASSERT_EQ(wanderers.spawned.size(), market.wanderPoints.size());
  EXPECT_EQ(wanderers.state, kWanderingAsleep);
  const std::vector<std::int32_t> wanderEnemies = wanderers.spawned;
  for (std::size_t i = 0; i < wanderEnemies.size(); ++i) {
    EXPECT_EQ(world.findCharacter(wanderEnemies[i])->name, robbers.at(i));
    EXPECT_EQ(world.findCharacter(wanderEnemies[i])->position.x, market.wanderPoints[i].x);
    EXPECT_TRUE(world.combatSystem()->findCombatant(wanderEnemies[i])->frozen);
  }

  // The hero walks up to the first of them and wakes them.
  const kit::Point3 spot = market.wanderPoints[0];
  const float near = static_cast<float>(market.wakeDistance) - 30.0f;
  runTicks(world, {{world.tickCount, walkCommand({spot.x - near, 0, spot.z})}}, 150);
  EXPECT_EQ(wanderers.state, kWanderingAwake);
  const std::int32_t heroId = world.party.at(0).characterId;
  for (const std::int32_t id : wanderEnemies) {
    EXPECT_FALSE(world.combatSystem()->findCombatant(id)->frozen);
    EXPECT_EQ(world.findCharacter(id)->targetId, heroId);
  }

  // Both finish once their enemies are gone.
  kill(waveEnemies);
  kill(wanderEnemies);
  world.tick();
  EXPECT_TRUE(generators.isFinished(waves.handle()));
  EXPECT_TRUE(generators.isFinished(wanderers.handle()));
  for (const std::string& line : log.lines()) EXPECT_EQ(line.find("Generator:"), std::string::npos) << line;
}

// The robbers are beaten only once none of them stands: with the waves'
// robbers fallen as they came in, the line and the end wait as long as the
// wanderer sleeps and the robber from the island stands. Once those fall
// too (the wanderer without having woken), the line comes after the quiet
// ticks and the end after the delay, with no robber's blow or spell after
// the line.
TEST_F(MarketGeneratorTest, TheRobbersAreBeatenOnlyOnceTheLastOfThemHasFallen) {
  CapturedLog log;
  enter();
  const EnemyGenerators& generators = world.enemyGenerators;
  const EnemyGenerator& waves = generators.generators.at(0);
  const EnemyGenerator& wanderers = generators.generators.at(1);
  for (int i = 0; i < 200 && !generators.isFinished(waves.handle()); ++i) {
    kill(waves.spawned);
    world.tick();
  }
  ASSERT_TRUE(generators.isFinished(waves.handle()));

  // Time enough for the line and the end, were the standing robbers
  // counted as beaten.
  runTicks(world, {}, kit::kKitMarketQuietTicks + kit::kKitMarketEndDelay + 30);
  EXPECT_EQ(wanderers.state, kWanderingAsleep);
  std::vector<std::int32_t> standing;
  for (const Character* enemy : world.livingEnemies()) standing.push_back(enemy->id);
  EXPECT_EQ(standing.size(), wanderers.spawned.size() + 1) << "the wanderer and the robber from the island";
  EXPECT_FALSE(beatenLogged(log));
  EXPECT_EQ(world.storyState.gameEnded, 0);

  kill(standing);
  const std::int64_t fallen = world.tickCount;
  std::int64_t line = -1;
  std::int64_t end = -1;
  for (int i = 0; i < kit::kKitMarketQuietTicks + kit::kKitMarketEndDelay + 30 && end < 0; ++i) {
    const std::int64_t tick = world.tickCount;
    world.tick();
    if (line < 0 && beatenLogged(log)) line = tick;
    if (world.storyState.gameEnded != 0) end = tick;
  }
  EXPECT_EQ(line - fallen, kit::kKitMarketQuietTicks);
  EXPECT_EQ(end - line, kit::kKitMarketEndDelay);
  const std::vector<std::string> lines = log.lines();
  const std::string beaten = krv::latin1ToUtf8(kit::kKitMarketBeatenText);
  auto after = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(beaten) != l.npos; });
  ASSERT_NE(after, lines.end());
  for (++after; after != lines.end(); ++after) {
    for (const std::string& robber : {game().enemy.name, game().thief.name}) {
      EXPECT_EQ(after->find(": " + robber + " "), std::string::npos) << *after;
    }
  }
}

}  // namespace
}  // namespace halvex::game::test
