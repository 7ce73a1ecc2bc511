// The combat's moving half: attack codes and the attack a figure finds for
// them, reach and arc, what a hit does (evasion, shield, armour, damage,
// death), the states a fighter goes through, the party's defeat, the sound
// cues and the script calls that freeze and rouse a figure.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/rules/attack_codes.h"
#include "tests/rules/combat_world.h"
#include "tests/world/captured_log.h"

namespace halvex::game::test {
namespace {

using CombatTickTest = CombatWorldTest;

// Returns a point on the floor plane at the given bearing and distance from the origin: 0 degrees
// lies along +z and positive angles turn towards +x. For example, at(90, 150) gives x = 150 and z
// close to 0. The fighters stand at the origin facing +z, so the angle works as a bearing relative
// to their facing.
Vec3 at(float degrees, float distance) {
  const double r = degrees * 3.14159265358979323846 / 180.0;
  return Vec3{static_cast<float>(distance * std::sin(r)), 0.0f, static_cast<float>(distance * std::cos(r))};
}

// Counts the lines that contain the substring. A line counts once however often the substring
// appears in it.
std::size_t countWith(const std::vector<std::string>& lines, const std::string& part) {
  std::size_t n = 0;
  for (const std::string& line : lines) n += line.find(part) != std::string::npos ? 1 : 0;
  return n;
}

// Before each case the fighter's hand weapon is cleared and its state set back to ready, so no
// case inherits a weapon or an attack from the one before. The hero finds its attack through the
// weapon's group, while the foe uses its template's own list.
TEST_F(CombatTickTest, EachCodeFindsItsAttack) {
  Character& hero = addPartyMember(world, game().hero.name, {});
  Character& foe = grunt({0, 0, 500});
  struct Case {
    const char* what;
    bool foeAttacks;
    std::int32_t weapon;
    std::int32_t code;
    // The expected animation is empty in the cases where startAttack must return false and log
    // exactly one line.
    std::string animation;  // empty: no attack
  };
  const std::vector<Case> cases = {
      {"bare hands: group 0", false, -1, kCodeStrike, "chars/anims/hieb.anm"},
      {"a sword: group 2", false, kit::kKitSword, kCodeStrike, "chars/anims/klingenhieb.anm"},
      {"a two-handed axe: group 3", false, kit::kKitAxe, kCodeStrike, "chars/anims/axthieb.anm"},
      {"no slot 10 in groups 2 and 0", false, kit::kKitSword, kCodeThrust, ""},
      {"the foe's own attack of the slot", true, -1, kCodeSwingLeft, "chars/sgrunt/schwinger.anm"},
      {"below 20 its first own attack", true, -1, kCodeThrust, "chars/sgrunt/stich.anm"},
      {"a special attack above slot 19 has none", true, -1, kSpecialCodeBase + 21, ""},
      {"a code without slot", true, -1, 99, ""},
  };
  for (const Case& c : cases) {
    Character& fighter = c.foeAttacks ? foe : hero;
    Combatant& fighterRecord = record(fighter);
    fighterRecord.handWeapon = -1;
    if (c.weapon >= 0) combat.equipItem(fighter.id, c.weapon);
    fighterRecord.state = kCombatReady;
    CapturedLog log;
    // Only the code varies between cases; the other arguments stay at zero, false and empty
    // throughout.
    const bool started = combat.startAttack(fighterRecord, fighter, c.code, 0, false, {});
    EXPECT_EQ(started, !c.animation.empty()) << c.what;
    if (started) {
      EXPECT_EQ(fighter.animation, c.animation) << c.what;
      EXPECT_EQ(fighterRecord.state, kCombatAttack) << c.what;
      // A started attack also stores its code in the fighter's object word at block 4, offset 44.
      EXPECT_EQ(world.variables.getObjectWord(fighter.id, 4, 44), c.code) << c.what;
    } else {
      // The failure line names the code's slot, or -1 when attackCodeInfo rejects the code, as it
      // does for 99 here.
      const AttackCodeInfo info = attackCodeInfo(c.code);
      EXPECT_EQ(log.lines(), std::vector<std::string>{"Kampf: " + fighter.name + " hat keinen Angriff für Code " +
                                                      std::to_string(c.code) + " (Platz " +
                                                      std::to_string(info.valid ? info.slot : -1) + ")"})
          << c.what;
    }
  }
  // The blow lands at the entry's hit frame.
  combat.startAttack(record(foe), foe, kCodeStrike, 0, false, {});
  // After a fresh strike the hit lands after the first template attack's hit frame. The state
  // lasts lastFrame + 1 ticks, so frames 0 through lastFrame all belong to it.
  EXPECT_EQ(record(foe).hitDelay, kit::kitGruntAttacks()[0].hitFrame);
  EXPECT_EQ(record(foe).stateDuration, static_cast<std::int32_t>(kit::kitGruntAttacks()[0].animation.lastFrame) + 1);
}

// The reach stays at 150 in every case; only the target's position and the arc bounds change. An
// arc whose start is greater than its end, 100 to -100, wraps through 180. It therefore covers the
// back and excludes straight ahead.
TEST_F(CombatTickTest, ReachAndArc) {
  Character& attacker = grunt({});        // faces +z
  Character& target = make("nZiel", {});  // no folder: radius 50, height 228
  struct Case {
    const char* what;
    Vec3 position;
    float from;
    float to;
    bool inside;
  };
  const std::vector<Case> cases = {
      {"ahead", at(0, 120), -50, 50, true},
      {"80 degrees right, plain strike", at(80, 120), -50, 50, false},
      {"80 degrees right, swing from the left", at(80, 120), -30, 110, true},
      {"behind, turning strike", at(180, 120), 100, -100, true},
      {"ahead, turning strike", at(0, 120), 100, -100, false},
      {"beyond the reach", at(0, 260), -50, 50, false},
      {"touching: any side", at(170, 60), -50, 50, true},
      {"far above", Vec3{0, 500, 120}, -50, 50, false},
  };
  // The same target is moved for each case, so no other figure interferes with the check.
  for (const Case& c : cases) {
    target.position = c.position;
    EXPECT_EQ(combat.inReachAndArc(record(attacker), attacker, target, 150.0f, c.from, c.to), c.inside) << c.what;
  }
}

// The swing that starts from the left reaches the figure at 90 degrees but not the one at -60. The
// figure at 400 is out of reach. Each hit figure counts one hit taken, and the attacker counts one
// hit dealt per figure.
TEST_F(CombatTickTest, ASweepHitsEveryFigureInItsArcEachWithItsOwnRoll) {
  Character& attacker = grunt({});
  setStat(attacker, 12, 300);  // dexterity: a hit chance of 95
  Character& ahead = make("nVorne", at(0, 150));
  Character& right = make("nRechts", at(90, 150));
  Character& left = make("nLinks", at(-60, 150));
  Character& far = make("nFern", at(0, 400));
  ASSERT_TRUE(combat.startAttack(record(attacker), attacker, kCodeSwingLeft, 0, false, {}));
  CapturedLog log;
  // Stepping one tick past the hit delay guarantees that the hit frame has been processed.
  step(record(attacker).hitDelay + 1);
  EXPECT_EQ(record(ahead).hitsTaken, 1);
  EXPECT_EQ(record(right).hitsTaken, 1);
  EXPECT_EQ(record(left).hitsTaken, 0);
  EXPECT_EQ(record(far).hitsTaken, 0);
  EXPECT_EQ(record(attacker).hitsDealt, 2);
  // In id order.
  std::vector<std::string> lines;
  // Only the hit lines are kept. nVorne was made before nRechts, so id order here matches the
  // order of creation.
  for (const std::string& line : log.lines()) {
    if (line.find(" trifft ") != std::string::npos) lines.push_back(line);
  }
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("fsgrunt trifft nVorne (Code 30, "), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("fsgrunt trifft nRechts (Code 30, "), std::string::npos) << lines[1];
  EXPECT_EQ(combat.events.count(kEventHit), 2);
}

TEST_F(CombatTickTest, ATurningStrikeHitsBehindAndTurnsTheAttacker) {
  Character& attacker = grunt({});
  setStat(attacker, 12, 300);
  Character& front = make("nVorne", at(0, 100));
  Character& back = make("nHinten", at(180, 100));
  ASSERT_TRUE(combat.startAttack(record(attacker), attacker, kCodeTurnRight, 0, false, {}));
  // Stepping past the whole attack shows that the strike ended in ready and left the attacker
  // facing the way it struck.
  step(record(attacker).stateDuration + 1);
  EXPECT_EQ(record(front).hitsTaken, 0);
  EXPECT_EQ(record(back).hitsTaken, 1);
  EXPECT_EQ(record(attacker).state, kCombatReady);
  EXPECT_FLOAT_EQ(attacker.facing, 180.0f);
}

// Armour scales damage by 100 / (100 + 8) with integer division. For example, 10 damage becomes
// 1000 / 108 = 9, leaving 12 - 9 = 3 hit points. A shield spends one held hit per damage point. So
// 3 damage leaves it 2 hits, while 11 damage uses all 5 and breaks it, and the remaining 6 become
// 600 / 108 = 5 through armour.
TEST_F(CombatTickTest, DodgeShieldArmourAndTheNoDamageBit) {
  struct Case {
    const char* what;
    bool dodging;
    bool shield;
    std::int32_t typeFlags;
    float attackerAngle;
    std::int32_t damage;
    std::int32_t hitPointsAfter;
    // A value of -1 means the shield must be gone: the shield item is -1 and the hit count is 0.
    std::int32_t shieldHitsAfter;  // -1: no shield left
  };
  // The foe: 12 hit points, armour class 8; the shield holds 5 hits.
  const std::vector<Case> cases = {
      {"dodging: nothing", true, false, 0, 0, 50, 12, -1},
      {"the shield takes it all", false, true, 0, 30, 3, 12, 2},
      {"beyond the shield: it breaks, armour takes its part", false, true, 0, 0, 11, 12 - 6 * 100 / 108, -1},
      {"from behind the shield does not help", false, true, 0, 150, 3, 12 - 3 * 100 / 108, kit::kKitShieldHits},
      {"armour only", false, false, 0, 0, 10, 12 - 10 * 100 / 108, -1},
      {"the no-damage bit: hit but unhurt", false, false, kTypeNoDamage, 0, 10, 12, -1},
  };
  // Each case gets a fresh grunt, which is erased at the end, so hit counts and shield state never
  // carry over.
  for (const Case& c : cases) {
    Character& foe = grunt({});
    Combatant& foeRecord = record(foe);
    foeRecord.typeFlags = c.typeFlags;
    if (c.shield) {
      combat.equipItem(foe.id, kit::kKitShield);
      // The argument is the block length in ticks. The foe must be in the block state for the
      // shield to be tried.
      combat.raiseShield(foeRecord, foe, 30);
      ASSERT_EQ(foeRecord.state, kCombatBlock) << c.what;
    }
    if (c.dodging) {
      combat.startDodge(foeRecord, foe, 13);
      ASSERT_EQ(foeRecord.state, kCombatDodge) << c.what;
    }
    CapturedLog log;
    // The attacker stands 100 units away at the case's bearing. At 150 degrees it is behind the
    // foe, so the raised shield is skipped and only armour applies.
    combat.applyHit(foeRecord, foe, 0, at(c.attackerAngle, 100), c.damage, kCodeStrike, true, true);
    EXPECT_EQ(foe.hitPoints, c.hitPointsAfter) << c.what;
    if (c.shieldHitsAfter < 0) {
      EXPECT_EQ(foeRecord.shieldItem, -1) << c.what;
      EXPECT_EQ(foe.shieldHits, 0) << c.what;
    } else {
      EXPECT_EQ(foeRecord.shieldItem, kit::kKitShield) << c.what;
      EXPECT_EQ(foe.shieldHits, c.shieldHitsAfter) << c.what;
    }
    // A hit counts as struck unless the foe dodged or the shield absorbed everything. That happens
    // only in the case that ends with 2 shield hits.
    const bool struck = !c.dodging && !(c.shield && c.shieldHitsAfter == 2);
    EXPECT_EQ(foeRecord.hitsTaken, struck ? 1 : 0) << c.what;
    if (struck) {
      EXPECT_EQ(foeRecord.state, kCombatHitReaction) << c.what;
    }
    world.characters.erase(foe.id);
  }
}

TEST_F(CombatTickTest, AFigureWithoutHitPointsIsLiftedToOneAndDiesOfTheBlow) {
  Character& figure = make("nLeer", {});
  figure.maxHitPoints = 0;
  // With both maximum and current hit points at 0, a single point of damage must still both count
  // and kill.
  combat.setHitPoints(figure, 0);
  const HitResult result = combat.damage(figure.id, 0, 1);
  EXPECT_TRUE(result.hit);
  EXPECT_EQ(result.damage, 1);
  EXPECT_TRUE(result.died);
  EXPECT_EQ(figure.maxHitPoints, 1);
  EXPECT_EQ(figure.dead, 1);
}

// The foe dies at tick 100 and stays in the dying state for the length of its first slot
// animation. It turns dead one tick later, and that tick is recorded as the death tick. It is
// removed on the 40th tick after that.
TEST_F(CombatTickTest, ADeadFoeLiesThroughItsDeathAndGoes40TicksAfterItsEnd) {
  Character& foe = grunt({});
  CapturedLog log;
  world.tickCount = 100;
  combat.damage(foe.id, 0, 1000);
  EXPECT_EQ(log.lines().back(), "Takt 100: fsgrunt stirbt");
  EXPECT_EQ(foe.animation, "chars/sgrunt/umfallen.anm");
  EXPECT_EQ(record(foe).state, kCombatDying);
  EXPECT_EQ(world.variables.getObjectWord(foe.id, 7, 20), 27);
  // The length of the dying phase: the frame count of the template's first slot animation.
  const std::int64_t dying = kit::kitGruntSlots()[0].animation.lastFrame + 1;
  step(static_cast<int>(dying));
  EXPECT_EQ(record(foe).state, kCombatDying);
  step();
  EXPECT_EQ(record(foe).state, kCombatDead);
  EXPECT_EQ(record(foe).deathTick, 100 + dying);
  step(39);
  EXPECT_EQ(foe.removed, 0);
  step();
  EXPECT_EQ(foe.removed, 1);
}

TEST_F(CombatTickTest, TimedStatesEndOnTime) {
  Character& foe = grunt({});
  Combatant& foeRecord = record(foe);
  // A hit reaction lasts its animation.
  combat.damage(foe.id, 0, 1);
  ASSERT_EQ(foeRecord.state, kCombatHitReaction);
  // A timed state survives a step of exactly its duration and ends on the following tick.
  step(foeRecord.stateDuration);
  EXPECT_EQ(foeRecord.state, kCombatHitReaction);
  step();
  EXPECT_EQ(foeRecord.state, kCombatReady);
  // A raised shield is lowered once its time is past.
  combat.equipItem(foe.id, kit::kKitShield);
  combat.raiseShield(foeRecord, foe, 3);
  // The shorter second raise does not shorten the block. The block therefore still holds after 4
  // steps and ends on the 5th, playing the lowering animation.
  combat.raiseShield(foeRecord, foe, 1);  // keeps the later end
  step(4);
  EXPECT_EQ(foeRecord.state, kCombatBlock);
  step();
  EXPECT_EQ(foeRecord.state, kCombatReady);
  EXPECT_EQ(foe.animation, "chars/sgrunt/senken.anm");
  // An attack whose animation stops early ends at once.
  combat.startAttack(foeRecord, foe, kCodeStrike, 0, false, {});
  // Clearing playOnce marks the animation as stopped early. The attack then ends on the next tick,
  // before its hit is resolved.
  foe.playOnce = 0;
  step();
  EXPECT_EQ(foeRecord.state, kCombatReady);
  EXPECT_FALSE(foeRecord.hitResolved);
  // Scripts that take the hit points kill.
  setStat(foe, 28, 0);
  step();
  EXPECT_EQ(foe.dead, 1);
}

// When the hero dies, selection passes to the companion at index 1, and the party is not yet dead.
// The companion's death ends the game, and the defeat handler, log line and party-dead event fire
// once. A foe killed afterwards does not repeat any of them.
TEST_F(CombatTickTest, TheNextLivingMemberLeadsAndTheLastDeathLosesTheGameOnce) {
  Character& hero = addPartyMember(world, game().hero.name, {});
  Character& companion = addPartyMember(world, game().companion.name, {100, 0, 0});
  std::vector<std::int32_t> fallen;
  int defeats = 0;
  combat.memberDiedHandler = [&](std::int32_t id) { fallen.push_back(id); };
  combat.partyDeadHandler = [&] { ++defeats; };
  CapturedLog log;
  combat.damage(hero.id, 0, 1000);
  EXPECT_EQ(world.selectedIndex, 1);
  EXPECT_EQ(world.party[1].selected, 1);
  EXPECT_FALSE(combat.partyDead);
  combat.damage(companion.id, 0, 1000);
  Character& foe = grunt({});
  combat.damage(foe.id, 0, 1000);
  EXPECT_TRUE(combat.wholePartyDead());
  EXPECT_EQ(fallen, (std::vector<std::int32_t>{hero.id, companion.id}));
  EXPECT_EQ(defeats, 1);
  EXPECT_EQ(countWith(log.lines(), "die Gruppe ist tot"), 1u);
  EXPECT_EQ(combat.events.count(kEventMemberDied), 2);
  EXPECT_EQ(combat.events.count(kEventPartyDead), 1);
}

// A party with no members is not treated as a defeated party.
TEST_F(CombatTickTest, AFoeKilledWithoutAPartyLosesNoGame) {
  int defeats = 0;
  combat.partyDeadHandler = [&] { ++defeats; };
  CapturedLog log;
  combat.damage(grunt({}).id, 0, 1000);
  EXPECT_FALSE(combat.wholePartyDead());
  EXPECT_EQ(defeats, 0);
  EXPECT_EQ(countWith(log.lines(), "die Gruppe ist tot"), 0u);
}

// The expected values show that a negative number picks variant 3 where 7 picks variant 2, so the
// sign matters. A variant count of 0 gives the bare base name.
TEST_F(CombatTickTest, SoundCues) {
  EXPECT_EQ(soundVariant("swrdhit", 3, 7), "swrdhit2");
  EXPECT_EQ(soundVariant("swrdhit", 3, -7), "swrdhit3");
  EXPECT_EQ(soundVariant("cychit", 0, 7), "cychit");

  Character& hero = addPartyMember(world, game().hero.name, {});
  Character& first = grunt(at(0, 100));
  Character& second = grunt(at(10, 100));
  // Each damage call yields two cues: the weapon's hit sound first, then the victim's own hit
  // sound. takeCues empties the queue, so every later check sees only the newest cues.
  ASSERT_EQ(second.id - first.id, 16);
  takeCues();
  world.tickCount = 30;
  combat.damage(first.id, hero.id, 1);
  combat.damage(second.id, hero.id, 1);
  const std::vector<std::string> cues = takeCues();
  ASSERT_EQ(cues.size(), 4u);
  EXPECT_EQ(cues[0].rfind("swrdhit", 0), 0u);
  EXPECT_EQ(cues[2].rfind("swrdhit", 0), 0u);
  EXPECT_NE(cues[0], cues[2]);                 // ids 16 apart
  EXPECT_EQ(cues[1].rfind("sgrdhit", 0), 0u);  // sgrunt begins with "sg"
  // The victim's cue depends on who was hit. The hero has its own hit sound, a robber without a
  // prefixed sound gets hitflesh and dies with humandie, and a grunt dies with its sg-prefixed
  // sound.
  combat.damage(hero.id, first.id, 1);
  EXPECT_EQ(takeCues()[1].rfind("vemuhit", 0), 0u);
  Character& robber = make(game().enemy.name, {}, 0.0f, game().enemyType);
  combat.damage(robber.id, 0, 1);
  EXPECT_EQ(takeCues()[1], "hitflesh");
  combat.damage(robber.id, 0, 1000);
  EXPECT_EQ(takeCues().back(), "humandie");
  combat.damage(first.id, 0, 1000);
  EXPECT_EQ(takeCues().back().rfind("sgrddie", 0), 0u);

  // Swings: bare-handed, with a blade; dodges.
  record(hero).handWeapon = -1;
  combat.startAttack(record(hero), hero, kCodeStrike, 0, false, {});
  EXPECT_EQ(takeCues(), std::vector<std::string>{"pwoosh1"});
  combat.startAttack(record(second), second, kCodeStrike, 0, false, {});
  EXPECT_EQ(takeCues()[0].rfind("swrdatt", 0), 0u);
}

// Freezing clears aggression and engagement and sets the result to 0, but leaves the character's
// target in place. Script call 2 undoes the freeze and makes the foe aggressive and engaged again.
// Calls with an unknown id or no arguments still report as handled, while call 20 is refused.
TEST_F(CombatTickTest, ScriptsFreezeAndRouseAFigure) {
  CombatSink& sink = world.combatSink();
  Character& foe = grunt({});
  Character& hero = addPartyMember(world, game().hero.name, {});
  record(foe).targetId = hero.id;
  std::int32_t result = 5;
  const std::int32_t args[] = {foe.id};
  EXPECT_TRUE(sink.handleScriptCall(72, args, 1, result));  // freeze_enemy
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(record(foe).frozen);
  EXPECT_FALSE(record(foe).aggressive);
  EXPECT_FALSE(record(foe).engaged);
  EXPECT_EQ(foe.targetId, hero.id);
  EXPECT_TRUE(sink.handleScriptCall(2, args, 1, result));  // fn_2
  EXPECT_FALSE(record(foe).frozen);
  EXPECT_TRUE(record(foe).aggressive);
  EXPECT_TRUE(record(foe).engaged);
  // Calls that name no fighter are taken and do nothing; numbers the combat does not know are not taken.
  const std::int32_t unknown[] = {0x999};
  EXPECT_TRUE(sink.handleScriptCall(72, unknown, 1, result));
  EXPECT_TRUE(sink.handleScriptCall(72, nullptr, 0, result));
  EXPECT_FALSE(sink.handleScriptCall(20, args, 1, result));
}

}  // namespace
}  // namespace halvex::game::test
