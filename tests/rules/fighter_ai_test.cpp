// The fighter AI on small fixtures, without a room (walks go straight) but
// for the ring search in the arena: flight by style, the shot allowance,
// whom a foe notices, blocks and dodges, the strike codes, the approach,
// the ring search to a ledge, the hero's waiting order, teleporting
// figures and missiles flying at a figure.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/rules/attack_codes.h"
#include "engine/rules/fighter_profile.h"
#include "engine/world/heading.h"
#include "engine/world/nav_geometry.h"
#include "tests/rules/combat_world.h"

namespace halvex::game::test {
namespace {

constexpr std::int64_t kFightTick = 1000;

// A seed whose next draw lies in [from, to).
std::uint32_t seedDrawing(double from, double to) {
  for (std::uint32_t seed = 1;; ++seed) {
    CombatSystem probe;
    probe.seed = seed;
    const double x = probe.nextRandom(DrawSite::kStrikeCode);
    if (x >= from && x < to) return seed;
  }
}

class FighterAiTest : public CombatWorldTest {
 protected:
  void SetUp() override {
    world.tickCount = kFightTick;
    hero = &addPartyMember(world, game().hero.name, {});
  }
  // A foe of the kit's style templates (folder sgrunt, the sabre).
  Character& styled(std::int32_t style, Vec3 at) {
    return make(kit::kKitGruntName, at, 180.0f, kit::kKitStyleTypes + style);
  }
  Character* hero = nullptr;
};

TEST_F(FighterAiTest, FlightByStyleAndHitPoints) {
  struct Case {
    std::int32_t style;
    std::int32_t hitPoints;  // of 12
    bool flees;
  };
  const std::vector<Case> cases = {{0, 1, false}, {1, 1, false}, {2, 2, true}, {2, 3, false},
                                   {3, 3, true},  {3, 4, false}, {4, 5, true}, {4, 6, false}};
  for (const Case& c : cases) {
    Character& foe = styled(c.style, {0, 0, 300});
    ASSERT_EQ(foe.maxHitPoints, 12);
    combat.setHitPoints(foe, c.hitPoints);
    Combatant& foeRecord = record(foe);
    combat.evaluateFighter(foeRecord, foe);
    EXPECT_EQ(foeRecord.holdUntil, c.flees ? kFightTick + 40 : 0) << "style " << c.style << ", " << c.hitPoints;
    if (c.flees) {
      ASSERT_FALSE(foe.path.empty());
      EXPECT_FLOAT_EQ(foe.path.back().z, 800.0f) << "500 straight away from the hero";
      EXPECT_EQ(foe.running, 1);
    }
    world.characters.erase(foe.id);
    combat.tick();
  }
  // A style-4 figure flees at most every 240 ticks.
  Character& foe = styled(4, {0, 0, 300});
  combat.setHitPoints(foe, 2);
  Combatant& foeRecord = record(foe);
  combat.evaluateFighter(foeRecord, foe);
  ASSERT_EQ(foeRecord.holdUntil, kFightTick + 40);
  foe.position = {0, 0, 300};
  world.tickCount = kFightTick + 239;
  foeRecord.state = kCombatReady;
  foe.playOnce = 0;
  combat.evaluateFighter(foeRecord, foe);
  EXPECT_EQ(foeRecord.holdUntil, kFightTick + 40);
  world.tickCount = kFightTick + 240;
  foeRecord.state = kCombatReady;
  foe.playOnce = 0;
  foe.clearPath();
  combat.evaluateFighter(foeRecord, foe);
  EXPECT_EQ(foeRecord.holdUntil, kFightTick + 280);
}

TEST_F(FighterAiTest, AShotAllowanceSpendsShotsThenTheFighterWalksUp) {
  Character& foe = styled(2, {0, 0, 1000});
  for (const std::int32_t allowance : {0, 3}) {
    Character& archer = make(kit::kKitGruntName, {}, 0.0f, kit::kKitStyleTypes + 2);
    Combatant& archerRecord = record(archer);
    archerRecord.typeFlags = kTypePartySide;
    archerRecord.targetId = foe.id;
    combat.equipItem(archer.id, kit::kKitBow);
    ASSERT_EQ(archerRecord.rangedWeapon, kit::kKitBow);
    archerRecord.shotAllowance = allowance;
    std::int32_t shots = 0;
    for (int decision = 0; decision < 6; ++decision) {
      archerRecord.state = kCombatReady;
      archer.playOnce = 0;
      archer.clearPath();
      archer.position = {};
      world.tickCount = archerRecord.nextAttack + 1;
      combat.evaluateFighter(archerRecord, archer);
      if (archerRecord.state == kCombatShot) {
        ++shots;
      } else {
        EXPECT_FALSE(archer.path.empty()) << "it walks up";
      }
    }
    EXPECT_EQ(shots, allowance);
    EXPECT_EQ(archerRecord.shotAllowance, 0);
    world.characters.erase(archer.id);
  }
}

TEST_F(FighterAiTest, WhomAFoeNotices) {
  struct Case {
    const char* what;
    float distance;
    bool engaged;
    bool notices;
  };
  const std::vector<Case> cases = {
      {"a fresh foe within 1200", 1100, false, true},
      {"a fresh foe beyond 1200", 1400, false, false},
      {"an engaged foe at any distance", 50000, true, true},
  };
  for (const Case& c : cases) {
    Character& foe = styled(0, {0, 0, c.distance});
    Combatant& foeRecord = record(foe);
    foeRecord.engaged = c.engaged;
    combat.evaluateFighter(foeRecord, foe);
    EXPECT_EQ(foe.targetId, c.notices ? hero->id : 0) << c.what;
    EXPECT_EQ(foeRecord.opponentId, c.notices ? hero->id : 0) << c.what;
    EXPECT_EQ(foeRecord.engaged, c.notices || c.engaged) << c.what;
    world.characters.erase(foe.id);
    combat.tick();
  }
}

TEST_F(FighterAiTest, BlockOrDodgeAComingBlowAndStrikeCodesFromRolls) {
  // Style 3 blocks with a chance of 0.35.
  struct Reaction {
    const char* what;
    bool shield;
    double from, to;  // the draw
    std::uint8_t state;
  };
  const std::vector<Reaction> reactions = {
      {"a roll below the chance, no shield: dodge", false, 0.0, 0.35, kCombatDodge},
      {"with a shield: block", true, 0.0, 0.35, kCombatBlock},
      {"a roll above: it strikes", false, 0.35, 1.0, kCombatAttack},
  };
  for (const Reaction& c : reactions) {
    Character& foe = styled(3, {0, 0, 100});
    Combatant& foeRecord = record(foe);
    if (c.shield) combat.equipItem(foe.id, kit::kKitShield);
    Combatant& heroRecord = record(*hero);
    heroRecord.state = kCombatAttack;
    heroRecord.hitResolved = false;
    combat.seed = seedDrawing(c.from, c.to);
    combat.evaluateFighter(foeRecord, foe);
    EXPECT_EQ(foeRecord.state, c.state) << c.what;
    heroRecord.state = kCombatReady;
    world.characters.erase(foe.id);
    combat.tick();
  }
  struct Strike {
    double from, to;
    std::int32_t code;
  };
  const std::vector<Strike> strikes = {
      {0.0, 0.5, kCodeStrike}, {0.5, 0.65, kCodeThrust}, {0.65, 0.8, kCodeSwingRight}, {0.8, 1.0, kCodeSwingLeft}};
  for (const Strike& c : strikes) {
    Character& foe = styled(3, {0, 0, 100});
    Combatant& foeRecord = record(foe);
    combat.seed = seedDrawing(c.from, c.to);
    combat.evaluateFighter(foeRecord, foe);
    EXPECT_EQ(foeRecord.attackCode, c.code) << c.from;
    EXPECT_EQ(foeRecord.nextAttack, kFightTick + foeRecord.stateDuration + 14) << c.from;
    world.characters.erase(foe.id);
    combat.tick();
  }
}

TEST_F(FighterAiTest, TheApproachPointAndTheRunFlag) {
  struct Case {
    float distance;
    float standOff;
    float endZ;  // of the walk
    bool running;
  };
  // Level with the hero, the walk ends at the stand-off from it, or where
  // the foe stands when it is nearer than that; it runs beyond 600.
  const std::vector<Case> cases = {{1000, 100, 100, true}, {500, 100, 100, false}, {50, 100, 50, false}};
  for (const Case& c : cases) {
    Character& foe = styled(0, {0, 0, c.distance});
    Combatant& foeRecord = record(foe);
    combat.approach(foeRecord, foe, hero->id, c.standOff);
    ASSERT_FALSE(foe.path.empty()) << c.distance;
    EXPECT_NEAR(foe.path.back().z, c.endZ, 1e-3f) << c.distance;
    EXPECT_EQ(foe.running, c.running ? 1 : 0) << c.distance;
    EXPECT_EQ(foeRecord.nextRepath, kFightTick + 10);
    // While it walks the next ten ticks, the approach keeps its path.
    const Vec3 end = foe.path.back();
    hero->position = {0, 0, -300};
    combat.approach(foeRecord, foe, hero->id, c.standOff);
    EXPECT_EQ(foe.path.back().z, end.z);
    hero->position = {};
    world.characters.erase(foe.id);
    combat.tick();
  }
}

TEST_F(FighterAiTest, TheHerosOrderWaitsForItsTargetUntilItGoesOrTimesOut) {
  Character& foe = styled(0, {0, 0, 600});
  Combatant& heroRecord = record(*hero);
  combat.command(hero->id, foe.id, kActionStrike, {});
  ASSERT_EQ(heroRecord.pendingAction, kActionStrike);
  ASSERT_FALSE(hero->path.empty());
  EXPECT_EQ(heroRecord.pendingDeadline, kFightTick + 120);
  // The target walks away: more than 2 × reach + 200 from the path's end.
  const float reach = combat.attackReach(hero->id);
  foe.position = {0, 0, hero->path.back().z + 2 * reach + 190};
  combat.heroStep(heroRecord, *hero);
  EXPECT_EQ(heroRecord.pendingAction, kActionStrike) << "within the slack";
  foe.position.z += 20;
  combat.heroStep(heroRecord, *hero);
  EXPECT_EQ(heroRecord.pendingAction, 0);

  // After 120 ticks the order is dropped even with the target in sight.
  foe.position = {0, 0, 600};
  hero->clearPath();
  combat.command(hero->id, foe.id, kActionStrike, {});
  ASSERT_EQ(heroRecord.pendingAction, kActionStrike);
  world.tickCount = kFightTick + 120;
  combat.heroStep(heroRecord, *hero);
  EXPECT_EQ(heroRecord.pendingAction, kActionStrike);
  world.tickCount = kFightTick + 121;
  combat.heroStep(heroRecord, *hero);
  EXPECT_EQ(heroRecord.pendingAction, 0);

  // In reach the waiting order strikes.
  world.tickCount = kFightTick;
  foe.position = {0, 0, 600};
  combat.command(hero->id, foe.id, kActionStrike, {});
  hero->clearPath();
  hero->position = {0, 0, 600 - combat.radiusOf(&record(foe)) - reach + 1};
  combat.heroStep(heroRecord, *hero);
  EXPECT_EQ(heroRecord.pendingAction, 0);
  EXPECT_EQ(heroRecord.state, kCombatAttack);
  EXPECT_EQ(heroRecord.attackTargetId, foe.id);
}

// A foe on the arena's ledge (150 up over the pit beyond the barrier, no
// floor of the walk data) stands off every walkable floor, and the way to
// the point below it leads into the pit, which no path reaches: the hero's
// order makes it walk to the nearest reachable point of the rings round
// the foe, and from there it strikes. Bare-handed no ring point lies within
// its reach: it stays.
TEST_F(FighterAiTest, TheRingSearchFindsTheNearestPointInReachOfTheLedge) {
  world.room = kitRoom(kit::kKitArenaRoom);
  const kit::KitFloor& ledge = game().arena.ledges.at(0);
  Character& foe = styled(0, {ledge.x0 + 10, ledge.y, ledge.centre().z});
  Combatant& heroRecord = record(*hero);
  for (const bool sword : {true, false}) {
    hero->position = {0, 0, foe.position.z};
    hero->clearPath();
    if (sword) combat.equipItem(hero->id, kit::kKitSword);
    if (!sword) combat.unequipItem(hero->id, kit::kKitSword);
    const float h = combat.radiusOf(&record(foe)) + combat.attackReach(hero->id);
    ASSERT_FLOAT_EQ(h, sword ? 220.0f : 130.0f);
    combat.command(hero->id, foe.id, kActionStrike, {});
    ASSERT_EQ(heroRecord.pendingAction, kActionStrike);
    if (!sword) {
      EXPECT_TRUE(hero->path.empty()) << "bare-handed";
      continue;
    }
    // The outer rings lie beyond its reach of 220 (the 0.75 ring 223 from
    // the foe); of the inner ring's points, the one towards the hero.
    ASSERT_FALSE(hero->path.empty());
    const Vec3 end = hero->path.back();
    EXPECT_NEAR(end.x, foe.position.x - 0.55f * h, 1e-3f);
    EXPECT_NEAR(end.y, 0.0f, 1e-3f);
    EXPECT_NEAR(end.z, foe.position.z, 1e-3f);
    EXPECT_LE(distance3(end, foe.position), h);
    hero->position = end;
    hero->clearPath();
    combat.heroStep(heroRecord, *hero);
    EXPECT_EQ(heroRecord.state, kCombatAttack) << "from there it strikes";
    EXPECT_EQ(heroRecord.attackTargetId, foe.id);
    heroRecord.state = kCombatReady;
  }
}

TEST(TeleportParametersTest, FromTheTemplatesWords) {
  struct Case {
    std::vector<std::int32_t> words;
    TeleportParameters expected;
  };
  const std::vector<Case> cases = {
      {{}, {1000.0f, 0, 60, 1}},
      {{5, 1, 7}, {1000.0f, 0, 60, 1}},
      {{5, 1, 7, 50}, {1000.0f, 50, 60, 1}},
      {{5, 1, 6, 700, 7, 40, 9, 30, 11, 0}, {700.0f, 40, 30, 0}},
      {{5, 1, 11, 0, 8, 3}, {1000.0f, 0, 60, 0}},
      {{5, 1, 11, 0, 11, 1, 8, 3, -1, 7, 90}, {1000.0f, 0, 60, 1}},
      {{5, 1, 8, 3, 11, 0}, {1000.0f, 0, 60, 0}},
  };
  for (const Case& c : cases) {
    const TeleportParameters p = teleportParameters(c.words);
    EXPECT_EQ(p.triggerDistance, c.expected.triggerDistance) << c.words.size();
    EXPECT_EQ(p.interval, c.expected.interval) << c.words.size();
    EXPECT_EQ(p.animations, c.expected.animations) << c.words.size();
    EXPECT_EQ(p.chance, c.expected.chance) << c.words.size();
  }
}

TEST_F(FighterAiTest, TeleportingFiguresJumpToTheWaypointFarthestFromTheParty) {
  struct Case {
    const char* what;
    std::int32_t type;
    bool animations;
    bool jumps;
  };
  const std::vector<Case> cases = {
      {"with animations", kit::kKitTeleporterType, true, true},
      {"without animations", kit::kKitTeleporterType, false, true},
      {"no key 7: never", kit::kKitStayingType, true, false},
  };
  for (const Case& c : cases) {
    Character& jumper = make(kit::kKitGruntName, {0, 0, 300}, 180.0f, c.type);
    Combatant& jumperRecord = record(jumper);
    jumperRecord.waypoints = {{0, 0, 2000}, {0, 0, -500}, {0, 0, 5000}, {0, 0, -5000}};
    jumperRecord.opponentId = hero->id;
    if (!c.animations) {
      // The parameter is the template's; a copy of the catalogue's words
      // without key 11's 1 stands for a template that gives 0.
      const_cast<CharacterTemplate*>(combat.gameData->characterTemplate(c.type))->aiWords.back() = 0;
    }
    combat.seed = seedDrawing(0.0, 0.5);  // below the chance of 60
    std::vector<std::int32_t> modes;
    for (int t = 0; t < 200 && jumper.position.z == 300.0f; ++t) {
      combat.teleportAi(jumperRecord, jumper);
      if (modes.empty() || modes.back() != jumperRecord.teleportMode) modes.push_back(jumperRecord.teleportMode);
      combat.seed = seedDrawing(0.0, 0.5);
      ++world.tickCount;
      world.moveCharacter(jumper);  // its animation plays on
    }
    if (!c.jumps) {
      EXPECT_EQ(modes, std::vector<std::int32_t>{3}) << c.what;
      EXPECT_EQ(jumper.position.z, 300.0f) << c.what;
    } else {
      EXPECT_EQ(modes, (std::vector<std::int32_t>{3, 6, 7, 9})) << c.what;
      EXPECT_EQ(jumper.position.z, 5000.0f) << c.what << ": the first of the two farthest";
      EXPECT_EQ(jumper.animation == "chars/sgrunt/auftauchen.anm", c.animations) << c.what;
    }
    if (!c.animations) {
      const_cast<CharacterTemplate*>(combat.gameData->characterTemplate(c.type))->aiWords.back() = 1;
    }
    world.characters.erase(jumper.id);
    combat.tick();
  }
}

TEST_F(FighterAiTest, AMissileOfThePartyThreatensWithinTenDegrees) {
  Character& foe = styled(0, {0, 0, 1000});
  struct Case {
    float degrees;
    bool byFoe;
    bool threat;
  };
  const std::vector<Case> cases = {{0, false, true}, {9.9f, false, true}, {10.1f, false, false},
                                   {11, false, false}, {0, true, false}};
  for (const Case& c : cases) {
    Projectile p;
    p.byFoe = c.byFoe;
    const float r = c.degrees * 3.1415927f / 180.0f;
    p.velocity = {35 * std::sin(r), 0, 35 * std::cos(r)};
    combat.missiles = {p};
    EXPECT_EQ(combat.threatIncoming(foe), c.threat) << c.degrees;
  }
  // The nearest missile counts.
  Projectile aimed;
  aimed.velocity = {0, 0, 35};
  Projectile nearerAside = aimed;
  nearerAside.position = {0, 0, 900};
  nearerAside.velocity = {35, 0, 0};
  combat.missiles = {aimed, nearerAside};
  EXPECT_FALSE(combat.threatIncoming(foe));
}

}  // namespace
}  // namespace halvex::game::test
