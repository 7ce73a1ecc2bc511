// Casting on the kit game: refusals, costs and cooldowns, several shots,
// spells in flight, impacts, hits, healing, slowing, area spells, the
// defeat of characters struck down by magic and the hostile casters.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/rules/damage_rows.h"
#include "engine/rules/effect_damage.h"
#include "engine/rules/element_visuals.h"
#include "tests/kit/demo_tables.h"
#include "tests/world/headless_run.h"
#include "tests/rules/magic_world.h"
#include "tests/world/captured_log.h"

namespace halvex::game::test {
namespace {

// Every test starts at tick 1000, which is why the log lines read "Takt 1000" and tick checks are
// written as kCastNow plus a number.
constexpr std::int64_t kCastNow = 1000;
constexpr std::int32_t kCastFire = 0;
constexpr std::int32_t kIce = 1;  // its ranged rows give no damage
constexpr std::int32_t kLife = 2;
constexpr std::int32_t kLightningElement = 3;
constexpr std::int32_t kAcid = 5;
constexpr std::int32_t kTime = 6;
constexpr std::int32_t kLight = 7;

// A match is a substring anywhere in any line, so checks may skip each line's leading prefix.
bool hasLine(const std::vector<std::string>& lines, const std::string& part) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.find(part) != std::string::npos; });
}

class MagicCastingTest : public MagicWorldTest {
 protected:
  MagicCastingTest() {
    world.tickCount = kCastNow;
    hero->position = Vec3{0.0f, 0.0f, 0.0f};
    // With maximum magic 0 a cast costs nothing, as the first test checks.
    hero->maxMagicPoints = hero->magicPoints = 0;
    hero->maxHitPoints = hero->hitPoints = 100;
  }

  // A foe (kind letter f) standing at x along the x axis.
  Character& foe(float x, const char* name = "Fschurke") {
    Character* character = world.createCharacter(name, Vec3{x, 0.0f, 0.0f}, 0.0f, -1);
    // Foes get 1000 hit points, so no single hit in these tests kills them.
    character->maxHitPoints = character->hitPoints = 1000;
    return *character;
  }

  // The ASSERT inside this void helper returns from the helper only. The level is written straight
  // into the caster state, skipping any level the uses would give.
  void hold(std::int32_t element, std::int32_t uses, std::int32_t level) {
    magic.grantOrb(element, uses);
    ASSERT_TRUE(magic.assignOrb(hero->id, element));
    magic.casterState(hero->id).levels[static_cast<std::size_t>(element)] = level;
  }

  // Builds a spell directly for pushing onto magic.spells, which skips cast's checks, cost and
  // cooldown; element 3 is flagged as lightning.
  SpellCast spellAt(std::int32_t element, Vec3 from, Vec3 to, std::int32_t target = 0) {
    SpellCast spell;
    spell.id = magic.newId();
    spell.caster = hero->id;
    spell.target = target;
    spell.element = element;
    spell.from = from;
    spell.to = to;
    spell.startTick = world.tickCount;
    spell.lightning = element == kLightningElement;
    return spell;
  }

  // One tick of the spells only.
  void step() {
    // Only the tick counter and the spells in flight move; pending casts, effects and characters
    // are left alone.
    ++world.tickCount;
    magic.advanceSpells();
  }
};

TEST_F(MagicCastingTest, CastsAcceptedAndRefused) {
  const Vec3 far{300.0f, 0.0f, 0.0f};
  {
    SCOPED_TRACE("cooldown: 13 ticks after a cast refused, 14 after it accepted");
    hold(kCastFire, 0, 0);
    // The arguments are the caster, the area flag, a target id (0 for none) and a point.
    EXPECT_TRUE(magic.cast(hero->id, false, 0, far));
    world.tickCount = kCastNow + 13;
    // The cooldown is 14 ticks: the cast at +13 is refused and the one at +14 is accepted.
    EXPECT_FALSE(magic.cast(hero->id, false, 0, far));
    world.tickCount = kCastNow + 14;
    EXPECT_TRUE(magic.cast(hero->id, false, 0, far));
    EXPECT_EQ(hero->magicPoints, 0) << "maximum magic 0 casts for free";
    EXPECT_EQ(magic.elementUses[kCastFire], 2) << "a party caster's use count grows";
  }
  {
    SCOPED_TRACE("no target and no point: Feuer refused, Leben heals its caster");
    world.tickCount += 100;
    magic.pendingCasts.clear();
    // A point this close to the origin, where the hero stands, counts as no point. A ranged Feuer
    // then has nothing to aim at and queues nothing.
    EXPECT_FALSE(magic.cast(hero->id, false, 0, Vec3{0.0004f, 0.0f, 0.0005f}));
    EXPECT_TRUE(magic.pendingCasts.empty());
    hold(kLife, 0, 0);
    hero->hitPoints = 50;
    // With no target and no point, Leben targets its own caster and is released 8 ticks after the
    // cast.
    ASSERT_TRUE(magic.cast(hero->id, false, 0, Vec3{}));
    ASSERT_EQ(magic.pendingCasts.size(), 1u);
    EXPECT_EQ(magic.pendingCasts[0].target, hero->id);
    EXPECT_EQ(magic.pendingCasts[0].releaseTick, world.tickCount + 8);
    world.tickCount += 8;
    magic.tick();
    EXPECT_TRUE(magic.spells.empty()) << "from and to at the chest: it arrives in the tick of its release";
    EXPECT_EQ(hero->hitPoints, 80);
  }
  {
    SCOPED_TRACE("a target that does not exist, a caster without orb");
    world.tickCount += 100;
    EXPECT_FALSE(magic.cast(hero->id, false, 4242, far));
    EXPECT_FALSE(magic.cast(4242, false, 0, far));
    // The foe has no element of its own, so its cast is refused even though it names a valid
    // target.
    EXPECT_FALSE(magic.cast(foe(200.0f).id, false, hero->id, far)) << "a foe without an element of its own";
  }
  {
    SCOPED_TRACE("5 magic for a cost of 6");
    world.tickCount += 100;
    // Level 2 shows as "Stufe 3" in the log, and its area cost is 6.
    hold(kCastFire, 60, 2);
    hero->maxMagicPoints = 10;
    hero->magicPoints = 5;
    const std::int64_t cooldown = magic.casterState(hero->id).nextCastTick;
    CapturedLog log;
    EXPECT_FALSE(magic.cast(hero->id, true, 0, far));
    EXPECT_TRUE(hasLine(log.lines(), ": zu wenig Magie für Feuer (5 von 6)"));
    EXPECT_EQ(hero->magicPoints, 5);
    // A refusal for lack of magic spends nothing and leaves the cooldown where it was.
    EXPECT_EQ(magic.casterState(hero->id).nextCastTick, cooldown);
    hero->magicPoints = 9;
    EXPECT_TRUE(magic.cast(hero->id, true, 0, far));
    EXPECT_EQ(hero->magicPoints, 3);
    EXPECT_TRUE(hasLine(log.lines(), " zaubert Feuer Stufe 3 Fläche (Kosten 6, Magie jetzt 3)"));
  }
}

TEST_F(MagicCastingTest, OrbAndCastCommands) {
  magic.grantOrb(kCastFire, 25);
  magic.grantOrb(kTime, 0);
  PlayerCommand orb;
  orb.kind = kCommandOrb;
  struct Case {
    const char* what;
    std::int32_t orb, orbLevel;
    const char* line;
    std::int32_t held;
  };
  const std::vector<Case> cases = {
      {"an element not owned", kIce, -1, "Takt 1000: Kugel Eis nicht im Besitz", -1},
      {"Feuer at a level above its own: lowered to 1", kCastFire, 2, "Takt 1000: Kugel Feuer Stufe 2", kCastFire},
      {"Zeit", kTime, -1, "Takt 1000: Kugel Zeit Stufe 1", kTime},
      {"the one held before", -2, -1, "Takt 1000: Kugel Feuer Stufe 2", kCastFire},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    orb.orb = c.orb;
    orb.orbLevel = c.orbLevel;
    CapturedLog log;
    magic.castCommand(orb);
    EXPECT_EQ(log.lines(), std::vector<std::string>{c.line});
    EXPECT_EQ(magic.orbOf(hero->id), c.held);
  }
  PlayerCommand cast = initCastCommand(false, 0, Vec3{300.0f, 0.0f, 0.0f});
  cast.heroIndex = 5;  // ignored by a cast
  magic.castCommand(cast);
  // The hero still holds Feuer at level 1 from the commands above, and that level releases three
  // shots.
  ASSERT_EQ(magic.pendingCasts.size(), 3u) << "Feuer at level 1: three shots";
  EXPECT_EQ(magic.pendingCasts[0].caster, hero->id);
}

// The player's orb and cast commands take the World's way: queued, then
// carried out at the start of the next tick. A Leben area cast of the
// hero heals the party around it, the companion chosen by its index holds
// an orb of its own, and the foe beside them is left as it was.
TEST_F(MagicCastingTest, QueuedCommandsCastALebenAreaThatHealsTheParty) {
  Character& companion = addPartyMember(world, game().companion.name, Vec3{60.0f, 0.0f, 40.0f});
  Character& stranger = foe(80.0f);
  magic.grantOrb(kLife, 0);
  magic.grantOrb(kTime, 0);
  PlayerCommand life;
  life.kind = kCommandOrb;
  life.orb = kLife;
  life.orbLevel = -1;
  life.heroIndex = -1;
  PlayerCommand time = life;
  time.orb = kTime;
  // heroIndex 1 gives the orb to the party member at index 1, the companion, instead of the
  // selected hero.
  time.heroIndex = 1;
  world.queueCommand(life);
  world.queueCommand(time);
  // The queue is carried out in order on the next tick, so both orbs are assigned before the cast
  // runs.
  world.queueCommand(initCastCommand(true, 0, Vec3{}));
  EXPECT_EQ(magic.orbOf(hero->id), -1) << "queued, not yet carried out";
  hero->hitPoints = 10;
  companion.maxHitPoints = 45;
  companion.hitPoints = 5;
  stranger.hitPoints = 10;

  world.tick();
  EXPECT_EQ(magic.orbOf(hero->id), kLife);
  EXPECT_EQ(magic.orbOf(companion.id), kTime) << "kind 14 for the member at its index";
  ASSERT_EQ(magic.pendingCasts.size(), 1u);
  EXPECT_TRUE(magic.pendingCasts[0].area);
  EXPECT_EQ(magic.pendingCasts[0].caster, hero->id);
  EXPECT_EQ(magic.elementUses[kLife], 1);

  for (int i = 0; i < 8 && !magic.pendingCasts.empty(); ++i) world.tick();
  EXPECT_TRUE(magic.pendingCasts.empty());
  // Each ally gains 30: the hero 10 to 40 and the companion 5 to 35, which stays below its maximum
  // of 45.
  EXPECT_EQ(hero->hitPoints, 40) << "Leben level 1 heals 30";
  EXPECT_EQ(companion.hitPoints, 35);
  EXPECT_EQ(stranger.hitPoints, 10) << "a foe is no member of the party";
}

TEST_F(MagicCastingTest, AHostileCasterCountsNoUse) {
  Character& caster = foe(300.0f, "fstrolch");  // its template holds an orb tuple of Feuer
  ASSERT_EQ(magic.characterElement(caster), kCastFire);
  EXPECT_TRUE(magic.cast(caster.id, false, hero->id, Vec3{}));
  EXPECT_TRUE(magic.elementUses.empty());
  // A hostile cast adds no element use, but it still creates a caster state to hold its cooldown.
  EXPECT_TRUE(magic.casterStates.contains(caster.id)) << "its state is made for the cooldown";
  EXPECT_EQ(caster.facing, -90.0f) << "it turns to its target";
}

TEST_F(MagicCastingTest, SeveralShotsLeaveAtTheirIntervals) {
  hold(kCastFire, 20, 1);
  ASSERT_TRUE(magic.cast(hero->id, false, 0, Vec3{300.0f, 0.0f, 0.0f}));
  std::vector<std::int64_t> releases;
  for (const PendingCast& pending : magic.pendingCasts) releases.push_back(pending.releaseTick - kCastNow);
  // The first shot leaves 8 ticks after the cast, and each later one leaves one Feuer shot
  // interval after the one before.
  EXPECT_EQ(releases, (std::vector<std::int64_t>{8, 8 + kit::kKitFireShotInterval, 8 + 2 * kit::kKitFireShotInterval}));
  // An area cast has one release whatever its level's shots.
  magic.pendingCasts.clear();
  // Moving 14 ticks on clears the cooldown of the cast above.
  world.tickCount += 14;
  ASSERT_TRUE(magic.cast(hero->id, true, 0, Vec3{}));
  EXPECT_EQ(magic.pendingCasts.size(), 1u);
}

TEST_F(MagicCastingTest, SpellsInFlight) {
  struct Case {
    const char* what;
    std::int32_t element;
    float distance;
    bool targeted;
    std::int64_t arrivesAfter;  // ticks
  };
  const std::vector<Case> cases = {
      {"500 units without target: 15 steps of 32, arrives at the 16th", kIce, 500.0f, false, 16},
      {"with a living target it arrives within 70", kIce, 500.0f, true, 15},
      {"lightning leaves the list 4 ticks after its release", kLightningElement, 500.0f, false, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    magic.spells.clear();
    Character& target = foe(c.distance + 2000.0f);
    target.position = Vec3{c.distance, 0.0f, 0.0f};
    // From the chest height to a chest: the distance lies along x.
    magic.spells.push_back(
        spellAt(c.element, Vec3{0.0f, 120.0f, 0.0f}, Vec3{c.distance, 120.0f, 0.0f}, c.targeted ? target.id : 0));
    for (std::int64_t i = 1; i < c.arrivesAfter; ++i) {
      step();
      ASSERT_EQ(magic.spells.size(), 1u) << "after " << i;
    }
    step();
    EXPECT_TRUE(magic.spells.empty());
    // Marking the case's foe removed keeps it from playing a part in the next case.
    target.removed = 1;
  }
}

TEST_F(MagicCastingTest, LightningStrikesOneTickAfterItsRelease) {
  Character& target = foe(500.0f);
  hold(kLightningElement, 0, 0);
  const std::size_t before = magic.effects.size();
  magic.spells.push_back(spellAt(kLightningElement, Vec3{}, Vec3{500.0f, 120.0f, 0.0f}));
  step();
  // Counting starts at the effects that existed before the step, so only impacts made by this
  // spell are counted.
  const auto impacts = std::count_if(magic.effects.begin() + static_cast<std::ptrdiff_t>(before), magic.effects.end(),
                                     [](const EffectInstance& e) { return e.label == "Blitz Einschlag"; });
  EXPECT_EQ(impacts, 1);
  step();
  step();
  // Three steps after its release the lightning is still listed; it leaves only at the fourth.
  EXPECT_EQ(magic.spells.size(), 1u);
  (void)target;
}

TEST_F(MagicCastingTest, ATargetDyingInFlightIsLost) {
  Character& target = foe(1000.0f);
  magic.spells.push_back(spellAt(kIce, Vec3{}, Vec3{}, target.id));
  step();
  // A spell with a target aims at the target's chest: its x position and a height of 120.
  EXPECT_EQ(magic.spells[0].to.x, 1000.0f);
  EXPECT_EQ(magic.spells[0].to.y, 120.0f);
  target.position.x = 900.0f;
  target.dead = 1;
  step();
  EXPECT_EQ(magic.spells[0].target, 0);
  // Once the target is dead the spell drops the target and keeps the last chest point, ignoring
  // the body's move to x = 900.
  EXPECT_EQ(magic.spells[0].to.x, 1000.0f) << "it flies on to the last chest position";
}

TEST_F(MagicCastingTest, HitsAndTheirDamage) {
  Character& target = foe(200.0f);
  hold(kCastFire, 0, 0);
  {
    SCOPED_TRACE("Feuer's row gives damage through the combat system");
    // One draw of the magic's own generator, taken before the stats.
    const std::uint32_t low = magic.randomLow;
    const std::uint32_t high = magic.randomHigh;
    const double x = magic.random();
    const std::uint32_t lowAfterOne = magic.randomLow;
    magic.randomLow = low;
    magic.randomHigh = high;
    const std::int32_t expected =
        damageRoll(world.animationStore.gameDataTables()->damageRows[0], true, magic.casterStats(*hero), false, x, 0, 0);
    ASSERT_GT(expected, 0);
    CombatSystem& combat = dynamic_cast<CombatSystem&>(*world.combatSystem());
    const std::uint32_t combatSeed = combat.seed;
    CapturedLog log;
    magic.hit(hero->id, target.id, kCastFire, 0, false);
    EXPECT_EQ(target.hitPoints, 1000 - expected);
    EXPECT_EQ(combat.seed, combatSeed) << "spell damage draws from the magic's generator only";
    EXPECT_EQ(magic.randomLow, lowAfterOne) << "one draw a hit";
    EXPECT_TRUE(hasLine(log.lines(), " mit Feuer: " + std::to_string(1000 - target.hitPoints) +
                                         " Schaden, Leben " + std::to_string(target.hitPoints)));
  }
  {
    SCOPED_TRACE("damage 0 is silent");
    const std::int32_t before = target.hitPoints;
    const std::uint32_t draws = magic.randomLow;
    CapturedLog log;
    magic.hit(hero->id, target.id, kIce, 0, false);
    EXPECT_EQ(target.hitPoints, before);
    EXPECT_TRUE(log.lines().empty());
    // The random value is drawn before the damage is known, so even a hit that deals 0 advances
    // the generator.
    EXPECT_NE(magic.randomLow, draws) << "the draw is taken before the damage is known";
  }
  {
    SCOPED_TRACE("the area row from 16");
    const std::int32_t before = target.hitPoints;
    magic.hit(hero->id, target.id, kCastFire, 0, true);
    EXPECT_LT(target.hitPoints, before);
  }
}

TEST_F(MagicCastingTest, ImpactsStrikeTheirTargets) {
  Character& near = foe(50.0f);
  Character& far = foe(400.0f);
  {
    SCOPED_TRACE("no target: every character but the caster within 105 of the chest");
    // Without a target the impact strikes every character except the caster within 105 of the
    // point at chest height: the foe at 50, not the one at 400.
    magic.impact(spellAt(kCastFire, Vec3{}, Vec3{}), Vec3{50.0f, 120.0f, 0.0f});
    EXPECT_LT(near.hitPoints, 1000);
    EXPECT_EQ(far.hitPoints, 1000);
    EXPECT_EQ(hero->hitPoints, 100);
  }
  {
    SCOPED_TRACE("a target is struck wherever the point lies; Zeit slows it");
    magic.impact(spellAt(kTime, Vec3{}, Vec3{}, far.id), Vec3{});
    EXPECT_EQ(far.animationSpeed, 0.5f);
    // Zeit halves the animation speed until 100 ticks later. slow(far, 7) brings it down to 0.25
    // and the end to 240 ticks after the cast.
    EXPECT_EQ(magic.slowed.at(far.id), kCastNow + 100);
    magic.slow(far.id, 7);
    EXPECT_EQ(far.animationSpeed, 0.25f);
    EXPECT_EQ(magic.slowed.at(far.id), kCastNow + 240);
    world.tickCount = kCastNow + 240;
    magic.tick();
    // At the end tick the speed goes back to 1 and the entry is removed.
    EXPECT_EQ(far.animationSpeed, 1.0f);
    EXPECT_FALSE(magic.slowed.contains(far.id));
  }
}

TEST_F(MagicCastingTest, AreaSpells) {
  Character& inside = foe(500.0f);
  Character& outside = foe(700.0f);
  EXPECT_EQ(magic.areaRadius(kCastFire, 0), static_cast<float>(kit::kKitFireAreaRadius));
  // Radii outside 100 to 1500, a missing area row and a level past the rows all fall back to 400,
  // while 100 and 1500 themselves are kept.
  EXPECT_EQ(magic.areaRadius(kCastFire, 1), 400.0f) << "a radius outside 100 to 1500";
  EXPECT_EQ(magic.areaRadius(kIce, 0), 400.0f) << "no area row";
  EXPECT_EQ(magic.areaRadius(kAcid, 0), static_cast<float>(kit::kKitAcidAreaRadius)) << "100: the lowest radius";
  EXPECT_EQ(magic.areaRadius(kAcid, 1), 400.0f) << "a level past the area rows";
  EXPECT_EQ(magic.areaRadius(kLight, 0), static_cast<float>(kit::kKitLightAreaRadius)) << "1500: the highest";
  {
    SCOPED_TRACE("an area cast is centred on the caster, whatever point it carried");
    hold(kCastFire, 0, 0);
    ASSERT_TRUE(magic.cast(hero->id, true, 0, Vec3{5000.0f, 0.0f, 0.0f}));
    world.tickCount = kCastNow + 8;
    magic.tick();
    const auto area = std::find_if(magic.effects.begin(), magic.effects.end(),
                                   [](const EffectInstance& e) { return e.label == "Feuer Fläche"; });
    ASSERT_NE(area, magic.effects.end());
    EXPECT_EQ(area->position.x, 0.0f);
    EXPECT_EQ(area->placement.radius, 600.0f);
    // The area effect starts at the release, 8 ticks after the cast, and lasts 26 ticks.
    EXPECT_EQ(area->endTick, kCastNow + 8 + 26);
    EXPECT_LT(inside.hitPoints, 1000);
    EXPECT_EQ(outside.hitPoints, 1000);
    EXPECT_EQ(hero->hitPoints, 100) << "a party caster's fire spares the party";
  }
  {
    SCOPED_TRACE("Leben of a party caster heals the party and itself, not the foes");
    hero->hitPoints = 10;
    inside.hitPoints = 10;
    magic.areaSpell(hero->id, kLife, 1, hero->position);
    // Level 1 heals 80 (10 to 90), while the level 0 Leben below heals 30 (10 to 40).
    EXPECT_EQ(hero->hitPoints, 90);
    EXPECT_EQ(inside.hitPoints, 10);
  }
  {
    SCOPED_TRACE("Leben of a hostile caster heals the hostile side and itself");
    hero->hitPoints = 10;
    magic.areaSpell(inside.id, kLife, 0, inside.position);
    EXPECT_EQ(inside.hitPoints, 40);
    EXPECT_EQ(hero->hitPoints, 10);
  }
}

TEST_F(MagicCastingTest, DefeatAndDying) {
  Character& foeCharacter = foe(200.0f);
  magic.defeat(foeCharacter.id, true);
  EXPECT_EQ(foeCharacter.dead, 1);
  // Without a death animation the body is removed 30 ticks after the defeat. At tick 29 it is
  // still there, and at tick 30 it is gone.
  EXPECT_EQ(magic.dying.at(foeCharacter.id), kCastNow + 30) << "no death animation: 30 ticks";
  world.tickCount = kCastNow + 29;
  magic.advanceDying();
  EXPECT_EQ(foeCharacter.removed, 0);
  world.tickCount = kCastNow + 30;
  magic.advanceDying();
  EXPECT_EQ(foeCharacter.removed, 1);

  magic.defeat(hero->id, true);
  EXPECT_EQ(hero->dead, 1);
  EXPECT_FALSE(magic.dying.contains(hero->id)) << "a party member stays where it is";
}

TEST_F(MagicCastingTest, HostileCastersDecide) {
  Character& caster = foe(300.0f, "fstrolch");
  magic.runEnemyCasters();
  // The first decision comes 40 ticks plus (id / 16) mod 20 after the caster is first seen, so
  // between 40 and 59.
  const std::int64_t first = kCastNow + 40 + (caster.id / 16) % 20;
  EXPECT_EQ(magic.enemyNextCast.at(caster.id), first);
  EXPECT_GE(first - kCastNow, 40);
  EXPECT_LE(first - kCastNow, 59);
  world.tickCount = first - 1;
  magic.runEnemyCasters();
  EXPECT_TRUE(magic.pendingCasts.empty());
  world.tickCount = first;
  magic.runEnemyCasters();
  // After a decision the next one is due 80 ticks later, whether or not it casts.
  EXPECT_EQ(magic.enemyNextCast.at(caster.id), first + 80);
  ASSERT_EQ(magic.pendingCasts.size(), 1u);
  EXPECT_EQ(magic.pendingCasts[0].target, hero->id);
  // Out of range: the decision still comes every 80 ticks, without a cast.
  hero->position.x = 2000.0f;
  magic.pendingCasts.clear();
  world.tickCount = first + 80;
  magic.runEnemyCasters();
  EXPECT_EQ(magic.enemyNextCast.at(caster.id), first + 160);
  EXPECT_TRUE(magic.pendingCasts.empty());
}

TEST_F(MagicCastingTest, EffectDamageAndHealingThroughTheCombatSystem) {
  Character& target = foe(200.0f);
  target.hitPoints = 5;
  // 3 damage takes 5 down to 2, and healing 7 then returns the full 7 because the foe's maximum is
  // 1000.
  const HitResult hit = applyEffectDamage(world, magic, target.id, EffectDamage{hero->id, 3});
  EXPECT_TRUE(hit.hit);
  EXPECT_EQ(target.hitPoints, 2);
  EXPECT_EQ(applyEffectHealing(world, magic, target.id, 7), 7);
  const HitResult death = applyEffectDamage(world, magic, target.id, EffectDamage{hero->id, 50});
  EXPECT_TRUE(death.died);
  EXPECT_TRUE(magic.dying.contains(target.id)) << "the combat system's death is followed by the magic's defeat";
}

// A World with the magic but no combat system.
class MagicWithoutCombatTest : public KitWorldTest {
 protected:
  // Copies the game's rules with combat set to null, so applyEffectDamage and applyEffectHealing
  // must work without a combat system.
  static WorldRules magicOnly() {
    WorldRules rules = gameWorldRules();
    rules.combat = nullptr;
    return rules;
  }
  MagicWithoutCombatTest() {
    enterWithKitHero(world, kit::kKitCampRoom, -1);
    world.tickCount = kCastNow;
  }

  RecordingSinks sinks;
  World world{root(), &sinks.audio, nullptr, nullptr, nullptr, nullptr, magicOnly()};
  MagicSystem& magic = dynamic_cast<MagicSystem&>(world.magic());
};

TEST_F(MagicWithoutCombatTest, EffectDamageAndHealing) {
  ASSERT_EQ(world.combatSystem(), nullptr);
  Character* character = world.createCharacter("Fschurke", Vec3{}, 0.0f, -1);
  const std::int32_t id = character->id;
  struct Case {
    const char* what;
    std::int32_t hp, maxHp, amount;
    bool hit;
    std::int32_t dealt, hpAfter, maxHpAfter;
    bool died;
  };
  const std::vector<Case> cases = {
      {"plain damage", 10, 20, 4, true, 4, 6, 20, false},
      {"negative damage counts as 0", 10, 20, -4, true, 0, 10, 20, false},
      {"0 and 0 lifted to 1: one point kills", 0, 0, 1, true, 1, 0, 1, true},
      {"more than it has", 3, 20, 50, true, 3, 0, 20, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    magic.dying.clear();
    character->dead = 0;
    character->hitPoints = c.hp;
    character->maxHitPoints = c.maxHp;
    CapturedLog log;
    const HitResult result = applyEffectDamage(world, magic, id, EffectDamage{77, c.amount});
    EXPECT_EQ(result.hit, c.hit);
    EXPECT_EQ(result.damage, c.dealt);
    EXPECT_EQ(result.died, c.died);
    EXPECT_EQ(character->hitPoints, c.hpAfter);
    EXPECT_EQ(character->maxHitPoints, c.maxHpAfter);
    EXPECT_EQ(hasLine(log.lines(), "Takt 1000: Fschurke besiegt (Schaden " + std::to_string(c.dealt) + " von 77)"),
              c.died);
    EXPECT_EQ(character->dead, c.died ? 1 : 0);
    EXPECT_EQ(magic.dying.contains(id), c.died);
  }
  EXPECT_FALSE(applyEffectDamage(world, magic, id, EffectDamage{77, 1}).hit) << "dead: nothing applied";

  character->dead = 0;
  magic.dying.clear();
  character->hitPoints = 10;
  character->maxHitPoints = 30;
  // Healing stops at the maximum: 50 asked from 10 of 30 returns 20.
  EXPECT_EQ(applyEffectHealing(world, magic, id, 50), 20);
  EXPECT_EQ(applyEffectHealing(world, magic, id, 0), 0);
  character->maxHitPoints = 0;  // no maximum: the sum saturates
  EXPECT_EQ(applyEffectHealing(world, magic, id, std::numeric_limits<std::int32_t>::max()),
            std::numeric_limits<std::int32_t>::max() - 30);
  EXPECT_EQ(character->hitPoints, std::numeric_limits<std::int32_t>::max());
}

// A damaged spell table: any shot count and any cost. The catalogue is
// shared by the Worlds of this process: the record is put back afterwards.
TEST_F(MagicCastingTest, DamagedSpellRecordsStayBounded) {
  // The catalogue record is made writable by const_cast. Restore copies it back in its destructor,
  // which runs even when an ASSERT below leaves the test early.
  auto& fire = const_cast<SpellDef&>(*magic.spellOf(kCastFire));
  struct Restore {
    SpellDef& record;
    SpellDef kept;
    ~Restore() { record = kept; }
  } restore{fire, fire};
  fire.levelValues[1] = {std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max(), 2};
  fire.rangedCost[1] = std::numeric_limits<std::int32_t>::min();
  hold(kCastFire, 20, 1);
  hero->maxMagicPoints = 10;
  hero->magicPoints = 5;
  // A tick this close to the int64 maximum makes the later release ticks overflow, so they must
  // clamp to the maximum.
  world.tickCount = std::numeric_limits<std::int64_t>::max() - 100;
  ASSERT_TRUE(magic.cast(hero->id, false, 0, Vec3{300.0f, 0.0f, 0.0f}));
  // An oversized shot count is cut down to kMaxShotsPerCast.
  EXPECT_EQ(magic.pendingCasts.size(), static_cast<std::size_t>(kMaxShotsPerCast));
  EXPECT_EQ(magic.pendingCasts.back().releaseTick, std::numeric_limits<std::int64_t>::max());
  // 5 minus a cost of INT32_MIN saturates at the int32 maximum instead of wrapping.
  EXPECT_EQ(hero->magicPoints, std::numeric_limits<std::int32_t>::max()) << "magic − a negative cost saturates";
}

}  // namespace
}  // namespace halvex::game::test
