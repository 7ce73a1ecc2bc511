// The missiles: their launch angles, their flight through the arena until
// age, bounds or a face ends it, the collision types of the back wall's
// zones, whom they hit, and the damage of a hit from the missile's row or
// the fallback roll with armour.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/rules/damage_rows.h"
#include "engine/rules/hit_rules.h"
#include "engine/rules/missile_flight.h"
#include "engine/world/engine_global_slot.h"
#include "tests/rules/combat_world.h"
#include "tests/world/captured_log.h"

namespace halvex::game::test {
namespace {

constexpr double kToDegrees = 180.0 / 3.14159265358979323846;

// Adds back the drop that a gravity kind takes off the launch velocity's y, giving the aimed angle
// above the ground plane.
float elevationDegrees(Vec3 v, float drop) {
  const float up = v.y + drop;
  return static_cast<float>(std::atan2(up, std::sqrt(v.x * v.x + v.z * v.z)) * kToDegrees);
}

TEST(MissileLaunchTest, AnglesOfTheLaunch) {
  const MissileKind& knife = *missileKindByKey(kit::kKitKnivesMissileKey);  // speed 45, gravity
  const MissileKind& arrow = *missileKindByKey(kit::kKitBowMissileKey);     // speed 35, straight
  struct Case {
    const char* what;
    const MissileKind& kind;
    Vec3 to;
    Vec3 velocity;  // NaN components: only the elevation is checked
    float elevation;
  };
  // NaN marks the rows whose velocity components are not compared.
  const float any = std::nanf("");
  // An arrow aimed at (0, 30, 40), 50 away, gets that direction scaled to speed 35: (0, 21, 28),
  // and atan(30/40) = 36.87 degrees. Aimed at its own start it has no direction and goes along +z.
  const std::vector<Case> cases = {
      {"out of reach: 45 degrees", knife, {0, 0, 20000}, {any, any, any}, 45.0f},
      {"its own height 300 away", knife, {300, 0, 0}, {any, any, any}, 2.12f},
      {"straight at its own start: along +z", arrow, {0, 0, 0}, {0, 0, 35}, 0.0f},
      {"straight up and away", arrow, {0, 30, 40}, {0, 21, 28}, 36.87f},
  };
  for (const Case& c : cases) {
    const Vec3 v = launchVelocity(c.kind, {}, c.to);
    const float drop = c.kind.gravity ? 0.25f : 0.0f;
    EXPECT_NEAR(elevationDegrees(v, drop), c.elevation, 0.01f) << c.what;
    // With the drop added back, every launch has exactly the kind's speed.
    EXPECT_NEAR(std::sqrt(v.x * v.x + (v.y + drop) * (v.y + drop) + v.z * v.z), c.kind.speed, 1e-3f) << c.what;
    if (!std::isnan(c.velocity.x)) {
      EXPECT_NEAR(v.x, c.velocity.x, 1e-4f) << c.what;
      EXPECT_NEAR(v.y, c.velocity.y, 1e-4f) << c.what;
      EXPECT_NEAR(v.z, c.velocity.z, 1e-4f) << c.what;
    }
  }
}

class CombatMissilesTest : public CombatWorldTest {
 protected:
  // The arena with the hero alone; the script's fighters taken away.
  void SetUp() override {
    enterWithKitHero(world, kit::kKitArenaRoom, -1);
    hero = world.selectedCharacter();
    hero->position = {};
    // erase returns the next entry, so the loop removes every non-party figure without skipping
    // one.
    for (auto entry = world.characters.begin(); entry != world.characters.end();) {
      entry = entry->second.inParty == 0 ? world.characters.erase(entry) : std::next(entry);
    }
    combat.tick();
  }
  // A missile launched in the current tick with a fresh id; owner 0 means no figure owns it.
  Projectile missile(std::int32_t item, Vec3 position, Vec3 velocity, std::int32_t owner = 0) {
    Projectile p;
    p.id = combat.nextProjectileId++;
    p.ownerId = owner;
    p.itemId = item;
    p.launchTick = world.tickCount;
    p.position = position;
    p.velocity = velocity;
    return p;
  }
  Character* hero = nullptr;
};

TEST_F(CombatMissilesTest, FlightEndsByAgeBoundsFacesAndMissingKinds) {
  const RoomGeometry& geometry = world.room->data.geometry;
  const float maxX = geometry.boundsMax.x;
  const float high = geometry.boundsMax.y + 2000.0f;  // above every figure
  struct Case {
    const char* what;
    std::int32_t item;
    Vec3 position;
    Vec3 velocity;
    std::int64_t age;   // at launch
    bool survives;      // the next tick
  };
  // Age is ticks since launch: a missile aged 300 still flies, one aged 301 is removed. The bounds
  // rows move 35 in x: from maxX + 400 the missile ends at maxX + 435, within 500; from maxX + 470
  // it ends at maxX + 505, beyond.
  const std::vector<Case> cases = {
      {"aged 300: flies on", kit::kKitBow, {0, high, 0}, {0, 0, 0.01f}, 300, true},
      {"aged 301: gone", kit::kKitBow, {0, high, 0}, {0, 0, 0.01f}, 301, false},
      {"within 500 of the bounds", kit::kKitBow, {maxX + 400, high, 0}, {35, 0, 0}, 0, true},
      {"beyond 500 of the bounds", kit::kKitBow, {maxX + 470, high, 0}, {35, 0, 0}, 0, false},
      {"no upper limit", kit::kKitBow, {0, high + 100000, 0}, {0, 35, 0}, 0, true},
      {"into the collision face", kit::kKitBow, {250, 50, 70}, {0, 0, 35}, 0, false},
      {"beside the collision face", kit::kKitBow, {150, 50, 70}, {0, 0, 35}, 0, true},
      {"a weapon without missile kind", kit::kKitSword, {0, high, 0}, {0, 0, 1}, 0, false},
      {"an item that does not exist", 999, {0, high, 0}, {0, 0, 1}, 0, false},
  };
  for (const Case& c : cases) {
    Projectile p = missile(c.item, c.position, c.velocity);
    p.launchTick = world.tickCount - c.age;
    combat.missiles = {p};
    // One tick, in which each surviving missile moves by its velocity, as the x check confirms.
    step();
    EXPECT_EQ(combat.missiles.size(), c.survives ? 1u : 0u) << c.what;
    if (c.survives && !combat.missiles.empty()) {
      EXPECT_FLOAT_EQ(combat.missiles[0].position.x, c.position.x + c.velocity.x) << c.what;
    }
  }
  // A falling missile gains 0.5 a tick downwards before it moves.
  combat.missiles = {missile(kit::kKitArenaKnives, {0, high, 0}, {0, 0, 1})};
  step(2);
  ASSERT_EQ(combat.missiles.size(), 1u);
  // Velocity y goes 0, -0.5, -1.0, and the position falls 0.5 and then 1.0, 1.5 in all.
  EXPECT_FLOAT_EQ(combat.missiles[0].velocity.y, -1.0f);
  EXPECT_FLOAT_EQ(combat.missiles[0].position.y, high - 1.5f);
}

TEST_F(CombatMissilesTest, ArrowsIntoTheWallZonesSetTheirCollisionTypes) {
  const std::int32_t slot = worldGlobalSlots().collisionType;
  for (const kit::KitWallZone& zone : game().arena.wallZones) {
    const kit::Point3 a = zone.outline[0];
    const kit::Point3 b = zone.outline[1];
    // In front of the zone's middle, flying into it.
    combat.missiles = {missile(kit::kKitBow, {(a.x + b.x) / 2, a.y + 100, a.z - 20}, {0, 0, 35})};
    CapturedLog log;
    step();
    EXPECT_TRUE(combat.missiles.empty()) << int{zone.id};
    // The log names the tick before the counter's present value, the one in which the missile
    // struck.
    EXPECT_EQ(world.engineGlobal(slot), zone.id);
    const std::string line = "Takt " + std::to_string(world.tickCount - 1) + ": Geschoss trifft Fläche " +
                             std::to_string(zone.id) + " (global_collision_type)";
    EXPECT_EQ(log.lines(), std::vector<std::string>{line});
  }
}

TEST_F(CombatMissilesTest, WhomAMissileHits) {
  Character& companion = addPartyMember(world, game().companion.name, {0, 0, 300});
  Character& foe = grunt({300, 0, 0});
  combat.tick();
  struct Case {
    const char* what;
    std::int32_t owner;
    bool byFoe;
    std::int32_t target;
    std::int64_t age;
    Vec3 at;          // the missile's start, flying +x at 10 a tick
    std::int32_t hit;  // 0 none
  };
  const float y = 100.0f;
  // Each missile starts at at and moves +10 once: from x -10 it reaches the hero at the origin,
  // from 290 the foe at 300.
  const std::vector<Case> cases = {
      {"a foe's missile hits the hero", foe.id, true, 0, 0, {-10, y, 0}, hero->id},
      {"a party missile passes the hero", companion.id, false, 0, 0, {-10, y, 0}, 0},
      {"but not when the hero is its target", companion.id, false, hero->id, 0, {-10, y, 0}, hero->id},
      {"a party missile hits a foe", hero->id, false, 0, 0, {290, y, 0}, foe.id},
      {"its owner is safe for 19 ticks", foe.id, true, 0, 0, {290, y, 0}, 0},
      {"and hit from its 20th", foe.id, true, 0, 19, {290, y, 0}, foe.id},
      {"above the figure", foe.id, true, 0, 0, {-10, 600, 0}, 0},
      {"beside it", foe.id, true, 0, 0, {-10, y, -200}, 0},
  };
  for (const Case& c : cases) {
    Projectile p = missile(kit::kKitBow, c.at, {10, 0, 0}, c.owner);
    p.byFoe = c.byFoe;
    p.targetId = c.target;
    p.launchTick = world.tickCount - c.age;
    // The counter moves first, so a missile launched 19 ticks back is in its 20th tick when
    // checked.
    ++world.tickCount;  // the tick in which it moves
    p.position = p.position + p.velocity;
    // The start position is the third argument, so the check covers the stretch from at to the
    // moved position.
    EXPECT_EQ(combat.findProjectileHit(p, *missileKindByKey(kit::kKitBowMissileKey), c.at), c.hit) << c.what;
  }
  // Hidden figures are not hit.
  world.variables.setObjectWord(hero->id, kCharacterWordKind, kCharacterFlagsWord, kInvisibleFlag);
  Projectile p = missile(kit::kKitBow, {0, y, 0}, {10, 0, 0}, foe.id);
  p.byFoe = true;
  EXPECT_EQ(combat.findProjectileHit(p, *missileKindByKey(kit::kKitBowMissileKey), {-10, y, 0}), 0);
}

TEST_F(CombatMissilesTest, DamageFromTheRowOrTheFallbackWithArmour) {
  Character& foe = grunt({200, 0, 0});
  combat.tick();
  const CharacterStats shooter = combat.statsOf(hero->id);
  const CharacterStats defender = combat.statsOf(foe.id);
  const GameData& data = *combat.gameData;
  struct Case {
    const char* what;
    std::int32_t item;
    bool dodging;
  };
  const std::vector<Case> cases = {
      {"the bow's row 32: no armour", kit::kKitBow, false},
      {"the axe's empty row 40: fallback, armour", kit::kKitArenaThrowingAxe, false},
      {"the knives' row 31 with their level 2", kit::kKitArenaKnives, false},
      {"a dodge evades it", kit::kKitBow, true},
  };
  for (const Case& c : cases) {
    // Each case starts the foe alive, at 1000 hit points and ready, so the loss below is that
    // case's damage alone.
    foe.dead = 0;
    combat.setHitPoints(foe, 1000);
    Combatant& target = record(foe);
    target.state = kCombatReady;
    if (c.dodging) combat.startDodge(target, foe, 13);
    const MissileKind& kind = *missileKindByKey(missileKeyOf(*data.item(c.item)));
    // A probe with the same seed draws the same two numbers, in the same order, that the hit will
    // draw. A row result of 0 or less falls back to the base roll of 6 reduced by the defender's
    // armour.
    CombatSystem probe;
    probe.seed = combat.seed;
    const double x1 = probe.nextRandom(DrawSite::kMissileDamage);
    const double x2 = probe.nextRandom(DrawSite::kMissileFallback);
    std::int32_t expected =
        damageRoll(data.damageRows[static_cast<std::size_t>(kind.damageRow)], false, shooter, false, x1,
                   shooter.ranged, data.item(c.item)->value21);
    if (expected <= 0) expected = armourReduce(baseDamageRoll(shooter, 6, x2), defender);
    Projectile p = missile(c.item, {190, 100, 0}, {10, 0, 0});  // no owner: the base is the stats' own
    p.stats = shooter;
    combat.projectileHit(p, kind, foe.id);
    // A dodging target loses nothing. EXPECT_GT makes sure every expected value is positive, so
    // the dodge row shows damage evaded and not a zero roll.
    EXPECT_EQ(1000 - foe.hitPoints, c.dodging ? 0 : expected) << c.what;
    EXPECT_GT(expected, 0) << c.what;
  }
}

}  // namespace
}  // namespace halvex::game::test
