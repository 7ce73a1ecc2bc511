// Every roll of a scripted arena fight in order: the combat's draw log
// (tick, site, value) equals the committed list golden/arena_draws.txt
// (KORVEL_REWRITE_GOLDEN=1 writes it anew). The fight: the hero, who
// strikes the nearest foe on order, and the companion against the arena's
// foe and archer, a teleporting figure and an axe thrower. Beside the list:
// a blow's damage follows its hit roll, a missile's fallback its row, the
// missiles draw after the fighters in each tick, and every site is met.

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/rules/combat_draws.h"
#include "engine/world/player_command.h"
#include "tests/kit/golden_file.h"
#include "tests/kit/messages.h"
#include "tests/kit/temp_folder.h"
#include "tests/rules/combat_world.h"
#include "tests/rules/draw_log_text.h"
#include "tests/world/headless_run.h"

namespace halvex::game::test {
namespace {

constexpr std::int64_t kDrawTicks = 400;
constexpr std::int64_t kDrawStrikeEvery = 16;

bool missileSite(DrawSite site) { return site == DrawSite::kMissileDamage || site == DrawSite::kMissileFallback; }

class FightDrawsTest : public CombatWorldTest {
 protected:
  // The fight's draws, its fighters set up after the arena's script put
  // down its foe and archer.
  std::vector<CombatDraw> fight() {
    enterWithKitHero(world, kit::kKitArenaRoom, -1);
    Character& hero = *world.selectedCharacter();
    combat.equipItem(hero.id, kit::kKitSword);
    addPartyMember(world, game().companion.name, {-330, 0, 80});
    Character& jumper = make(kit::kKitGruntName, {100, 0, -150}, -90.0f, kit::kKitTeleporterType);
    record(jumper).waypoints = {{200, 0, -200}, {-100, 0, 150}, {300, 0, 150}};
    Character& thrower = make(kit::kKitGruntName, {150, 0, 0}, -90.0f, kit::kKitStyleTypes + 3);
    combat.equipItem(thrower.id, kit::kKitArenaThrowingAxe);

    std::vector<CombatDraw> draws;
    combat.drawLog = &draws;
    for (std::int64_t t = 0; t < kDrawTicks; ++t) {
      std::vector<TimedCommand> commands;
      const std::int32_t foe = combat.nearestEnemy(hero.id, 1e9f, 0.0f, false);
      if (t % kDrawStrikeEvery == 0 && foe != 0) commands.push_back({world.tickCount, makeActionCommand(1, foe)});
      runTicks(world, commands, 1);
    }
    combat.drawLog = nullptr;
    return draws;
  }
};

TEST_F(FightDrawsTest, EveryRollOfAScriptedFightInOrder) {
  const std::vector<CombatDraw> draws = fight();
  std::set<DrawSite> sites;
  for (std::size_t i = 0; i < draws.size(); ++i) {
    const CombatDraw& draw = draws[i];
    sites.insert(draw.site);
    const CombatDraw* before = i == 0 ? nullptr : &draws[i - 1];
    if (draw.site == DrawSite::kWeaponDamage) {
      EXPECT_TRUE(before != nullptr && before->site == DrawSite::kHitChance && before->tick == draw.tick) << i;
    }
    // The kit's missile rows are all in the table: each hit rolls its row.
    if (draw.site == DrawSite::kMissileFallback) {
      EXPECT_TRUE(before != nullptr && before->site == DrawSite::kMissileDamage && before->tick == draw.tick) << i;
    }
    if (before != nullptr && before->tick == draw.tick && missileSite(before->site)) {
      EXPECT_TRUE(missileSite(draw.site)) << i << ": a fighter's draw after the missiles' in tick " << draw.tick;
    }
  }
  for (const DrawSite site : {DrawSite::kHitChance, DrawSite::kWeaponDamage, DrawSite::kMissileDamage,
                              DrawSite::kMissileFallback, DrawSite::kBlockChance, DrawSite::kStrikeCode,
                              DrawSite::kTeleportChance}) {
    EXPECT_EQ(sites.count(site), 1u) << drawSiteName(site) << " never drawn";
  }

  const std::string text = drawLogText(draws, drawSiteName);
  if (kit::rewriteGolden()) kit::writeFileAt(KORVEL_DRAWS_GOLDEN, std::vector<std::uint8_t>(text.begin(), text.end()));
  EXPECT_EQ(text, kit::readText(KORVEL_DRAWS_GOLDEN))
      << "the draws differ from " << KORVEL_DRAWS_GOLDEN << " (KORVEL_REWRITE_GOLDEN=1 writes it anew)";
}

}  // namespace
}  // namespace halvex::game::test
