// Staged fights, tick by tick in the World's order (combat, movement and
// animations, then the entrance): the sinking boss's and the final boss's
// entrances, the final boss's one revival, the guard's and the fleeting
// figure's sequences, the flying fighter's special fight and the
// fire-demon watch.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/script/script_function_table.h"
#include "tests/kit/kit_hall.h"
#include "engine/world/nav_geometry.h"
#include "tests/rules/combat_world.h"
#include "tests/world/captured_log.h"

namespace halvex::game::test {
namespace {

constexpr std::int32_t kBlowHandle = 0x2F0000;

bool same(Vec3 a, Vec3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// The animation's file name without folder and extension.
std::string shortName(const std::string& animation) {
  const std::size_t slash = animation.find_last_of('/');
  std::string name = slash == std::string::npos ? animation : animation.substr(slash + 1);
  return name.substr(0, name.find('.'));
}

// What an entrance shows after a tick.
struct Shown {
  std::int64_t tick = 0;  // since the sequence began
  std::int32_t stage = 0;
  float y = 0.0f;
  std::string animation;
  std::int32_t input = 1;

  bool operator==(const Shown&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Shown& s) {
  return out << "{" << s.tick << ", stage " << s.stage << ", y " << s.y << ", " << s.animation << ", input "
             << s.input << "}";
}

class StagedFightTest : public CombatWorldTest {
 protected:
  // The World's tick as far as fights go: the combat, every character's
  // movement and animation, the entrance.
  void tickWorld(int n = 1) {
    for (int i = 0; i < n; ++i) {
      combat.tick();
      for (auto& entry : world.characters) world.moveCharacter(entry.second);
      combat.runBossEntrance();
      ++world.tickCount;
    }
  }

  std::int32_t call(std::uint32_t function, std::vector<std::int32_t> arguments) {
    std::int32_t result = 0;
    EXPECT_TRUE(combat.handleScriptCall(function, arguments.data(), static_cast<std::uint32_t>(arguments.size()),
                                        result));
    return result;
  }

  std::int32_t heroId() { return world.selectedCharacter()->id; }

  Character& boss(std::int32_t type, Vec3 at) { return make(kit::kKitKolossName, at, 0.0f, type); }

  // Runs the entrance of the character to its end, noting what it shows
  // whenever stage, animation or input system change.
  std::vector<Shown> runEntrance(const Character& subject, const std::function<void(std::int64_t)>& each = {}) {
    std::vector<Shown> shown;
    const std::int64_t start = world.tickCount;
    for (int i = 0; i < 5000 && (shown.empty() || combat.entranceSubjectId != 0); ++i) {
      if (each) each(world.tickCount - start);
      tickWorld();
      Shown now{world.tickCount - 1 - start, combat.entranceStage, subject.position.y, shortName(subject.animation),
                world.inputMode};
      if (shown.empty() || now.stage != shown.back().stage || now.animation != shown.back().animation ||
          now.input != shown.back().input) {
        shown.push_back(now);
      }
    }
    return shown;
  }

  static bool contains(const std::vector<std::string>& lines, const std::string& part) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(part) != std::string::npos; });
  }
};

TEST_F(StagedFightTest, TheSinkingBossSinksInWaitsAndStrikesItsBlow) {
  CapturedLog log;
  makeParty(world, {-400, 0, 0});
  Character& victim = make("nOpfer", {100, 0, 0});
  victim.handle = kBlowHandle;
  Character& sinking = boss(kit::kKitSinkingBossType, {0, 0, 0});
  call(ScriptFn::freeze_enemy, {sinking.id});
  call(ScriptFn::fn_2, {sinking.id});
  ASSERT_EQ(combat.entranceSubjectId, sinking.id);
  const std::int32_t hitPoints = sinking.hitPoints;

  std::int64_t victimDied = -1;
  const std::vector<Shown> shown = runEntrance(sinking, [&](std::int64_t tick) {
    if (tick == 300) {
      EXPECT_EQ(sinking.position.y, 1200.0f - 2.0f * 299.0f);
      EXPECT_FALSE(combat.damage(sinking.id, heroId(), 50).hit);
    }
    if (victimDied < 0 && victim.dead != 0) victimDied = tick - 1;
  });
  // Raised by 1200 and lowered by 2 on every tick of the 600 but the
  // first: down on the floor when the stage is 2.
  const std::vector<Shown> expected = {
      {0, 1, 1200.0f, "stand", 1},  {600, 2, 0.0f, "feuer", 1},  {644, 3, 0.0f, "salve", 2},
      {674, 4, 0.0f, "schrei", 2},   {684, 7, 0.0f, "schlag", 2}, {724, 0, 0.0f, "stand", 1}};
  EXPECT_EQ(shown, expected);
  // The blow from frame 32 of the 40-frame animation on.
  EXPECT_EQ(victimDied, 684 + 32);
  EXPECT_EQ(sinking.hitPoints, hitPoints);
  const Combatant& record = *combat.findCombatant(sinking.id);
  EXPECT_TRUE(record.aggressive);
  EXPECT_TRUE(record.engaged);
  EXPECT_TRUE(contains(log.lines(), "Auftritt des Endgegners vorbei"));
  EXPECT_EQ(call(ScriptFn::fn_101, {sinking.id, 2}), 5);
}

TEST_F(StagedFightTest, TheFinalBossFliesItsRoundsAndGetsUpOnce) {
  CapturedLog log;
  makeParty(world, {-400, 0, 0});
  Character& final = boss(kit::kKitFinalBossType, {0, 0, 0});
  call(ScriptFn::freeze_enemy, {final.id});
  call(ScriptFn::fn_2, {final.id});
  world.inputMode = 2;

  const std::vector<Vec3> points = {{60, 1912, 7017},     {-672, 1141, 2400},   {-2571, 556, -1440},
                                    {-3072, 472, -2697},  {-3438, 376, -3930},  {-2868, 358, -4668},
                                    {-1947, 300, -4392},  {-1587, 444, -3609},  {-786, 423, -2532},
                                    {-303, -414, -762},   {-36, 579, 1392},     {180, 1470, 3177},
                                    {282, 2184, 5379},    {-402, 843, 3144},    {126, 90, 1741}};
  std::vector<Vec3> reached;
  std::vector<std::string> bases;
  runEntrance(final, [&](std::int64_t) {
    const Vec3 p = final.position;
    const bool onPoint = std::any_of(points.begin(), points.end(), [&](Vec3 q) { return same(p, q); });
    if (onPoint && (reached.empty() || !same(reached.back(), p))) reached.push_back(p);
    if (bases.empty() || bases.back() != shortName(final.idleAnimation)) bases.push_back(shortName(final.idleAnimation));
    EXPECT_FALSE(combat.damage(final.id, heroId(), 1000).hit);
  });
  ASSERT_EQ(reached.size(), points.size());
  for (std::size_t i = 0; i < points.size(); ++i) EXPECT_TRUE(same(reached[i], points[i])) << i;
  // Flying from the first step to the last; the input system back to 1.
  // Its landing between the rounds (base 0, the resumed conversation, input
  // 1, base 1) passes within one tick.
  EXPECT_EQ(bases, (std::vector<std::string>{"stand", "apocfly"}));
  EXPECT_EQ(shortName(final.idleAnimation), "stand");
  EXPECT_EQ(world.inputMode, 1);
  EXPECT_TRUE(combat.findCombatant(final.id)->aggressive);

  // The first death: up again with 1 hit point, through the revival.
  EXPECT_TRUE(combat.damage(final.id, heroId(), 100000).hit);
  EXPECT_EQ(final.dead, 0);
  EXPECT_EQ(final.hitPoints, 1);
  EXPECT_EQ(combat.entranceSubjectId, final.id);
  EXPECT_TRUE(contains(log.lines(), "steht noch einmal auf"));
  runEntrance(final);
  EXPECT_TRUE(same(final.position, {126, 90, 1741}));
  // The second death is final.
  EXPECT_TRUE(combat.damage(final.id, heroId(), 100000).died);
  EXPECT_EQ(final.dead, 1);
}

TEST_F(StagedFightTest, TheGuardSequenceKeepsTargetsAndWaitsForTheWalk) {
  makeParty(world, {3000, 0, 0});
  Character& guard = boss(kit::kKitFlyerType, {0, 0, 0});
  Combatant& record = *combat.findCombatant(guard.id);
  record.held = true;  // no decisions of its own
  record.targetId = heroId();
  guard.targetId = heroId();
  guard.path = {{0, 0, 2000}};
  call(ScriptFn::fn_83, {guard.id, 6});
  EXPECT_EQ(combat.entranceStage, 1);
  const std::vector<Shown> shown = runEntrance(guard, [&](std::int64_t tick) {
    if (tick == 10) guard.clearPath();
  });
  const std::vector<Shown> expected = {
      {0, 1, 0.0f, "walk", 1}, {10, 2, 0.0f, "schrei", 1}, {20, 0, 0.0f, "stand", 1}};
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(record.targetId, heroId());
  EXPECT_EQ(guard.targetId, heroId());
  EXPECT_TRUE(record.aggressive);
}

TEST_F(StagedFightTest, TheFleetingFigureVanishesAndGoesAtOnceWhenDead) {
  Character& fleeting = boss(kit::kKitFlyerType, {0, 0, 0});
  Character& other = boss(kit::kKitFlyerType, {500, 0, 0});
  call(ScriptFn::fn_83, {fleeting.id, 11});
  const std::vector<Shown> shown = runEntrance(fleeting);
  const std::vector<Shown> expected = {{0, 1, 0.0f, "stand", 1},   {101, 2, 0.0f, "winken", 1},
                                       {107, 2, 0.0f, "schwinden", 1}, {113, 3, 0.0f, "stand", 1},
                                       {313, 0, 0.0f, "stand", 1}};
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(call(ScriptFn::fn_101, {fleeting.id, 2}), 4);

  call(ScriptFn::fn_179, {fleeting.id});
  call(ScriptFn::fn_179, {other.id});
  const std::int32_t fleetingId = fleeting.id;
  int ticks = 0;
  while (world.findCharacter(fleetingId)->removed == 0 && ticks < 100) {
    tickWorld();
    ++ticks;
  }
  // Removed on the tick its dying ends (the frames of slot 38, seen by the
  // tick after them); the other lies there 40 ticks more.
  EXPECT_EQ(ticks, static_cast<int>(kit::kitKolossLastFrame(38)) + 2);
  EXPECT_EQ(combat.findCombatant(fleetingId)->state, kCombatDead);
  EXPECT_EQ(other.removed, 0);
}

class SpecialFightTest : public StagedFightTest {
 protected:
  SpecialFightTest() {
    world.room = kitRoom(kit::kKitHallRoom);
    makeParty(world, {600, 0, 6600});
    hero = world.selectedCharacter();
    flyer = &boss(kit::kKitFlyerType, {545, 640, 7725});
    holdAllBut(flyer->id);
  }

  // Only the flyer decides: the others stand by.
  void holdAllBut(std::int32_t id) {
    for (auto& [other, record] : combat.combatants) record.held = other != id;
  }

  std::int32_t hiddenBit() { return world.variables.getObjectWord(flyer->id, 7, 28) & 0x400000; }
  std::size_t shots() const { return world.magic().spellsInFlight().size(); }
  // Ticks until the phase is reached; -1 when not within the limit.
  int ticksUntilPhase(std::int32_t phase, int limit = 500) {
    for (int i = 1; i <= limit; ++i) {
      tickWorld();
      if (combat.specialPhase == phase) return i;
    }
    return -1;
  }
  // A fight that has begun, choosing its next move without a pause.
  void begun() {
    call(ScriptFn::fn_83, {flyer->id, 2});
    call(ScriptFn::fn_301, {flyer->id});
    ASSERT_EQ(ticksUntilPhase(3), 126);
    combat.specialCountdown = 0;
  }

  Character* hero = nullptr;
  Character* flyer = nullptr;
};

TEST_F(SpecialFightTest, HiddenAndShieldedUntilItBegins) {
  call(ScriptFn::fn_83, {flyer->id, 2});
  EXPECT_EQ(combat.specialPhase, 1);
  EXPECT_NE(hiddenBit(), 0);
  EXPECT_FALSE(combat.damage(flyer->id, hero->id, 10).hit);
  tickWorld(200);
  EXPECT_EQ(combat.specialPhase, 1);
  call(ScriptFn::fn_301, {flyer->id});
  EXPECT_EQ(hiddenBit(), 0);
  EXPECT_EQ(combat.specialPhase, 2);
  // 125 ticks of the started phase, still shielded.
  tickWorld(125);
  EXPECT_EQ(combat.specialPhase, 2);
  EXPECT_FALSE(combat.damage(flyer->id, hero->id, 10).hit);
  tickWorld();
  EXPECT_EQ(combat.specialPhase, 3);
  EXPECT_EQ(combat.specialCountdown, 10);
  EXPECT_TRUE(combat.damage(flyer->id, hero->id, 10).hit);
  // It hovers at its point throughout.
  EXPECT_LT(distance3(flyer->position, {545, 640, 7725}), 8.0f);
}

TEST_F(SpecialFightTest, FiresSummonsAndAnswersHitsWithVolleys) {
  begun();
  // Move 1: the aimed shot at frame 40 of slot 58.
  ASSERT_EQ(ticksUntilPhase(4), 1);
  EXPECT_EQ(shortName(flyer->animation), "feuer");
  EXPECT_EQ(ticksUntilPhase(3), 40);
  ASSERT_EQ(shots(), 1u);
  EXPECT_EQ(world.magic().spellsInFlight()[0].target, hero->id);
  EXPECT_GE(combat.specialCountdown, 10);
  EXPECT_LE(combat.specialCountdown, 51);
  EXPECT_EQ(combat.specialMoves, 1);

  // A hit while choosing (slot 58 still plays), answered by slot 57, then two volleys of two shots each, at
  // frames 18 and 25 of slot 59.
  const std::size_t before = shots();
  ++combat.findCombatant(flyer->id)->hitsTaken;
  ASSERT_EQ(ticksUntilPhase(11), 1);
  EXPECT_EQ(shortName(flyer->animation), "schrei");
  ASSERT_EQ(ticksUntilPhase(5), 10);
  EXPECT_EQ(combat.volleyLeft, 2);
  tickWorld(17);
  EXPECT_EQ(shots(), before);
  tickWorld();
  EXPECT_EQ(shots(), before + 1);
  EXPECT_EQ(world.magic().spellsInFlight().back().target, 0);
  tickWorld(6);
  EXPECT_EQ(shots(), before + 1);
  tickWorld();
  EXPECT_EQ(shots(), before + 2);
  ASSERT_EQ(ticksUntilPhase(3), 35);
  combat.specialCountdown = 0;
  EXPECT_EQ(shots(), before + 4);

  // Move 2 with three living foes: a shot instead, the move not counted.
  Character& first = grunt({-2000, 0, 0});
  grunt({-2100, 0, 0});
  holdAllBut(flyer->id);
  combat.specialCountdown = 0;
  ASSERT_EQ(ticksUntilPhase(4), 1);
  EXPECT_EQ(combat.specialMoves, 1);
  ASSERT_EQ(ticksUntilPhase(3), 40);
  EXPECT_EQ(shots(), 6u);  // the first, the volleys' four, this one

  // With one of them gone, move 2 summons: the spark at frame 29 of slot
  // 39, at the summoning point nearest the hero.
  first.dead = 1;
  combat.specialCountdown = 0;
  // Not before slot 58 has played its last 4 frames.
  ASSERT_EQ(ticksUntilPhase(8), 44 - 40);
  EXPECT_EQ(combat.specialMoves, 2);
  EXPECT_EQ(shortName(flyer->animation), "rufen");
  sounds.clear();
  ASSERT_EQ(ticksUntilPhase(10), 29);
  const std::int64_t sparked = world.tickCount - 1;
  EXPECT_TRUE(same(combat.summonPoint, {765, 625, 6560}));
  EXPECT_EQ(combat.summonDue, sparked + 80);
  ASSERT_FALSE(world.magic().effectInstances().empty());
  EXPECT_TRUE(std::any_of(sounds.begin(), sounds.end(),
                          [](const std::string& line) { return line.find(" 241 ") != std::string::npos; }));
  // Recovering: slot 39 to its end, then slot 74, then choosing again.
  ASSERT_EQ(ticksUntilPhase(12), 35 - 29);
  EXPECT_EQ(shortName(flyer->animation), "erholen");
  ASSERT_EQ(ticksUntilPhase(3), 8);
  combat.specialCountdown = 1000;
  const std::size_t figures = world.characters.size();
  while (world.tickCount <= combat.summonDue) tickWorld();
  ASSERT_EQ(world.characters.size(), figures + 1);
  const Character& summoned = world.characters.rbegin()->second;
  EXPECT_EQ(summoned.name, kit::kKitGruntName);
  EXPECT_EQ(summoned.position.x, 765.0f);
  EXPECT_EQ(summoned.position.z, 6560.0f);
  EXPECT_TRUE(combat.findCombatant(summoned.id)->aggressive);
  holdAllBut(flyer->id);

}

TEST_F(SpecialFightTest, HitWhileRecoveringPausesThenFiresOneVolley) {
  begun();
  combat.specialMoves = 1;  // the next move summons
  ASSERT_EQ(ticksUntilPhase(10), 30);
  EXPECT_TRUE(combat.specialHitGuard);
  ++combat.findCombatant(flyer->id)->hitsTaken;
  ASSERT_EQ(ticksUntilPhase(14), 1);
  EXPECT_FALSE(combat.specialHitGuard);
  // Slot 39 plays 4 ticks more, then 60 ticks pass after its last.
  const std::size_t before = shots();
  ASSERT_EQ(ticksUntilPhase(5), 4 + 60);
  EXPECT_EQ(combat.volleyLeft, 1);
  ASSERT_EQ(ticksUntilPhase(3), 30);
  EXPECT_EQ(shots(), before + 2);
}

TEST_F(StagedFightTest, FireDemonsDieOneByOneAndTheWatchEnds) {
  std::vector<Character*> demons;
  for (int i = 0; i < 3; ++i) {
    demons.push_back(&make(kit::kKitGruntName, {100.0f * static_cast<float>(i), 0, 0}, 0.0f, kit::kKitFireDemonType));
  }
  Character& master = make(kit::kKitGruntName, {-500, 0, 0}, 0.0f, kit::kKitDemonMasterType);
  for (auto& [id, record] : combat.combatants) record.held = true;
  call(ScriptFn::fn_133, {});
  std::vector<int> deaths;
  for (int tick = 1; tick <= 40; ++tick) {
    const auto dead = std::count_if(demons.begin(), demons.end(), [](const Character* c) { return c->dead != 0; });
    tickWorld();
    if (std::count_if(demons.begin(), demons.end(), [](const Character* c) { return c->dead != 0; }) > dead) {
      deaths.push_back(tick);
    }
  }
  EXPECT_EQ(deaths, (std::vector<int>{10, 20, 30}));
  // The master keeps the watch armed; once it is gone 600 ticks end it.
  EXPECT_EQ(master.dead, 0);
  EXPECT_EQ(combat.fireDemonWindow, 600);
  call(ScriptFn::fn_179, {master.id});
  tickWorld(599);
  EXPECT_EQ(combat.fireDemonWindow, 1);
  tickWorld();
  EXPECT_EQ(combat.fireDemonWindow, 0);
}

}  // namespace
}  // namespace halvex::game::test
