// Generators at work: their start and handles, the waves of an enemy
// generator, the frozen enemies of a wandering generator and their waking,
// the places enemies appear at, and cursors and script words at their
// extremes.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/world/enemy_creation.h"
#include "engine/world/generator_script_functions.h"
#include "tests/world/generator_world.h"
#include "tests/world/word_limits.h"

namespace halvex::game::test {
namespace {

using Script = kit::GeneratorScript;

// Used as a second entry in type lists, so a test can tell from the spawned character's name which
// entry was taken.
constexpr std::int32_t kNoTemplate = 99;  // a type without template: "gegner99"

// Adds shortcuts into the world's generator list to GeneratorTest, plus a reset of characters,
// party and generators, so that one test can run several independent cases in turn.
class GeneratorStepTest : public GeneratorTest {
 protected:
  EnemyGenerators& generators() { return world.enemyGenerators; }
  // at(0) throws if no generator was started, so a test that failed to start one ends with an
  // exception instead of reading past the list.
  EnemyGenerator& only() { return generators().generators.at(0); }

  // The ticks at which the first generator's spawned list grew, over n ticks.
  std::vector<std::int64_t> spawnTicks(int n) {
    std::vector<std::int64_t> at;
    for (int i = 0; i < n; ++i) {
      const std::size_t before = only().spawned.size();
      // The tick count is read before world.tick(), so each recorded value is the number of the
      // tick in which the spawn happened; a spawn on the third call from tickCount 0 records 2.
      const std::int64_t tick = world.tickCount;
      world.tick();
      if (only().spawned.size() > before) at.push_back(tick);
    }
    return at;
  }
  // The lookup is dereferenced without a check, so this is only for ids registered with the combat
  // system.
  Combatant& combatant(std::int32_t id) { return *world.combatSystem()->findCombatant(id); }
  // No characters, no party, no generators.
  void empty() {
    // tickCount and the script data are not reset here; rows that depend on the tick set it
    // themselves, and each started script overwrites the data from word 0.
    world.characters.clear();
    world.party.clear();
    generators().reset();
  }
};

// The script functions take the world, an argument array and its count; each start call returns
// the new generator's handle, and the expected values are the handles of the first enemy and first
// wandering generator.
TEST_F(GeneratorStepTest, HandlesAndTheScriptFunctions) {
  // The array holds two arguments, the script's address and a 0, and the count 2 passes both.
  const std::int32_t script[] = {put(Script().throughDoors({5}).waves(1, {enemyType()}).end().words()), 0};
  EXPECT_EQ(runEnemyGenerator(world, script, 2), 0xD00010);
  EXPECT_EQ(runWanderingGenerator(world, script, 2), 0xD00020);  // opcode 1 gives it no types: finished
  const std::int32_t enemy[] = {0xD00010};
  const std::int32_t wandering[] = {0xD00020};
  // An enemy generator with its wave still to come reads as spawning and not finished; the
  // wandering one, given no types, reads as finished and not spawning.
  EXPECT_EQ(isGeneratorFinished(world, enemy, 1), 0);
  EXPECT_EQ(isGeneratorSpawning(world, enemy, 1), 1);
  EXPECT_EQ(isGeneratorFinished(world, wandering, 1), 1);
  EXPECT_EQ(isGeneratorSpawning(world, wandering, 1), 0);
  // Handles that match no started generator, including 0 and a negative value, read as finished
  // and not spawning.
  for (const std::int32_t unknown : {0, 0xD00030, 0xD00011, -1}) {
    const std::int32_t handle[] = {unknown};
    EXPECT_EQ(isGeneratorFinished(world, handle, 1), 1) << unknown;
    EXPECT_EQ(isGeneratorSpawning(world, handle, 1), 0) << unknown;
  }
  // With no arguments at all, both functions answer as they do for an unknown handle.
  EXPECT_EQ(isGeneratorFinished(world, nullptr, 0), 1);
  EXPECT_EQ(isGeneratorSpawning(world, nullptr, 0), 0);

  enterHall();  // a room change drops them and numbers from 1 again
  EXPECT_TRUE(generators().generators.empty());
  const std::int32_t again[] = {put(Script().throughDoors({5}).waves(1, {enemyType()}).end().words()), 0};
  // After the room change, the first new enemy generator gets the same handle as the first one
  // before it.
  EXPECT_EQ(runEnemyGenerator(world, again, 2), 0xD00010);
}

TEST_F(GeneratorStepTest, ADelayPutsOffTheStart) {
  const Script script = Script().throughDoors({5}).waves(1, {enemyType()}).end();
  world.tickCount = 100;
  // A negative delay counts as none: the start tick is the current tick, not an earlier one.
  startEnemy(script, 30);
  startEnemy(script, -5);
  EXPECT_EQ(generators().generators[0].startTick, 130);
  EXPECT_EQ(generators().generators[1].startTick, 100);
  ticks(30);  // ticks 100 to 129
  EXPECT_EQ(generators().generators[0].state, kGeneratorNew);
  // Within those ticks, the generator without a delay has already left the new state.
  EXPECT_NE(generators().generators[1].state, kGeneratorNew);
  // The 31st tick is tick 130, the delayed start tick, and there the generator moves on to waiting
  // before its first wave.
  ticks(1);
  EXPECT_EQ(generators().generators[0].state, kGeneratorBeforeWave);
}

TEST_F(GeneratorStepTest, AWaveComesThroughTheDoorAtItsPace) {
  struct Case {
    Script delay;
    std::vector<std::int64_t> want;
  };
  // Each row adds delay words to a single wave of three. The first spawn comes at tick 2, then
  // each gap is two ticks plus the pause: delay(0, 5) gives 2, 8, 14; delay(1, 3, 3) adds 3 for 2,
  // 6, 10; a negative pause or an unknown mode adds nothing.
  const std::vector<Case> cases = {
      {Script().delay(0, 0), {2, 4, 6}},       // every second tick
      {Script().delay(0, 5), {2, 8, 14}},      // every sixth
      {Script().delay(0, -4), {2, 4, 6}},      // no pause below 0
      {Script().delay(1, 3, 3), {2, 6, 10}},   // an empty range: its start
      {Script().delay(7), {2, 4, 6}},          // no pause
  };
  for (const Case& row : cases) {
    empty();
    // Every row starts over at tick 0, so the expected spawn ticks are absolute.
    world.tickCount = 0;
    const Character& hero = member({-150, 0, 0});
    Script script = Script().throughDoors({5}).waves(1, {enemyType()}).batch(3);
    // raw() places the delay words after batch(3) and before end().
    script.raw(row.delay.words()).end();
    startEnemy(script);
    // Printing the delay words identifies the failing row.
    EXPECT_EQ(spawnTicks(30), row.want) << testing::PrintToString(row.delay.words());
    // Once all three enemies of the only wave are out, the generator waits in the waves-out state,
    // which is neither spawning nor finished.
    EXPECT_EQ(only().state, kGeneratorWavesOut);
    EXPECT_FALSE(generators().isSpawning(only().handle()));
    EXPECT_FALSE(generators().isFinished(only().handle()));
    for (const std::int32_t id : only().spawned) {
      const Character& enemy = *world.findCharacter(id);
      EXPECT_EQ(enemy.name, game().enemy.name);
      EXPECT_EQ(enemy.targetId, hero.id);  // behaviour 0: it attacks
    }
  }
  // Finished once its enemies are gone.
  for (const std::int32_t id : only().spawned) world.findCharacter(id)->dead = 1;
  ticks(1);
  EXPECT_EQ(only().state, kGeneratorFinished);
  EXPECT_TRUE(generators().isFinished(only().handle()));
}

TEST_F(GeneratorStepTest, EnemiesComeInThroughTheirDoor) {
  struct Case {
    std::int32_t door;
    Vec3 start;
    std::vector<Vec3> walk;  // the end of its path
  };
  // Only x and z of the start and the path's last point are compared; door 7 puts the enemy at the
  // origin with an empty path.
  const std::vector<Case> cases = {
      {3, {150, 0, 80}, {{150, 0, 40}}},
      {5, {280, 0, 0}, {{240, 0, 0}}},
      {7, {0, 0, 0}, {}},  // no door set
  };
  for (const Case& row : cases) {
    // The arguments after the type are 0, the door and a facing of 90, which the enemy keeps.
    const Character& enemy = *world.findCharacter(createEnemyThroughDoor(world, enemyType(), 0, row.door, 90));
    EXPECT_EQ(enemy.position.x, row.start.x) << row.door;
    EXPECT_EQ(enemy.position.z, row.start.z) << row.door;
    EXPECT_EQ(enemy.facing, 90.0f);
    EXPECT_EQ(enemy.hostile, 1);
    // An assertion, so that path.back() below is never read on an empty path.
    ASSERT_EQ(enemy.path.empty(), row.walk.empty()) << row.door;
    if (!row.walk.empty()) {
      EXPECT_NEAR(enemy.path.back().x, row.walk[0].x, 0.01);
      EXPECT_NEAR(enemy.path.back().z, row.walk[0].z, 0.01);
    }
  }
  // A type with no template still yields a character through a door, named after the type number,
  // with no animation set and an empty animation.
  const Character& nameless = *world.findCharacter(createEnemyThroughDoor(world, kNoTemplate, 0, 5, 0));
  EXPECT_EQ(nameless.name, "gegner99");
  EXPECT_EQ(nameless.animationSet, nullptr);
  EXPECT_EQ(nameless.animation, "");
}

TEST_F(GeneratorStepTest, WavesWaitForFoesToFallAndForTheirTrigger) {
  member({-150, 0, 0});
  std::vector<Character*> foes;
  // kGeneratorFoeCeiling living foes in a row at z = -90 hold the generator in the spawning state
  // without a single spawn.
  for (int i = 0; i < kGeneratorFoeCeiling; ++i) foes.push_back(&foe({-190.0f + 10.0f * i, 0, -90}));
  startEnemy(Script().throughDoors({5}).waves(1, {enemyType()}).end());
  ticks(10);
  EXPECT_EQ(only().state, kGeneratorSpawning);
  EXPECT_TRUE(only().spawned.empty());
  foes[0]->dead = 1;  // 7 living foes
  ticks(1);
  // With one foe below the ceiling, a spawn goes through on the next tick.
  EXPECT_EQ(only().spawned.size(), 1u);

  // Trigger 1: no wave while as many foes as its limit live.
  empty();
  member({-150, 0, 0});
  Character& first = foe({-190, 0, -90});
  foe({-170, 0, -90});
  // Trigger 1 with a limit of 2, while exactly two foes live, so the wave waits.
  startEnemy(Script().throughDoors({5}).waves(1, {enemyType()}).trigger(1, 2).end());
  ticks(5);
  EXPECT_EQ(only().state, kGeneratorBeforeWave);
  // A removed foe no longer counts as living, so the wave begins on the next tick.
  first.removed = 1;
  ticks(1);
  EXPECT_EQ(only().state, kGeneratorSpawning);

  // Trigger 2: no wave while its data word is 0 or it names no data word.
  empty();
  // Data word 100 as a script address; it is still 0 when the generators start.
  const std::int32_t word = address(100);
  startEnemy(Script().throughDoors({5}).waves(1, {enemyType()}).trigger(2, word).end());
  // 5 is not a data address, so this generator stays before its wave even after the data change.
  startEnemy(Script().throughDoors({5}).waves(1, {enemyType()}).trigger(2, 5).end());
  ticks(5);
  // Setting word 100 to 1 releases only the first generator on the next tick.
  world.scriptVm->setDataWord(100, 1);
  ticks(1);
  EXPECT_EQ(generators().generators[0].state, kGeneratorSpawning);
  EXPECT_EQ(generators().generators[1].state, kGeneratorBeforeWave);
}

TEST_F(GeneratorStepTest, AFailedSpawnUsesUpItsEnemy) {
  // At a point, a type without a template makes no character, yet both enemies of the batch of 2
  // are counted off, so the single wave is done and the generator finishes with the world empty.
  startEnemy(Script().atPoints(1, {"", table({{0, 0, 0}})}).waves(1, {kNoTemplate}).batch(2).end());
  ticks(10);
  EXPECT_EQ(only().wavesDone, 1);
  EXPECT_EQ(only().state, kGeneratorFinished);
  EXPECT_TRUE(world.characters.empty());
}

TEST_F(GeneratorStepTest, WanderingEnemiesComeFrozenByChanceAndCount) {
  const std::int32_t points = table({{0, 0, 0}, {50, 0, 0}, {100, 0, 0}});
  // Builds a wandering script over the three points, with the given extra words placed before
  // end().
  const auto wanderers = [&](Script extra) {
    Script script = Script().atPoints(3, {"", points}).wanderingTypes({enemyType()});
    script.raw(extra.words()).end();
    return script;
  };
  // Chance 0: no enemy comes, and the generator finishes on its first tick.
  startWandering(wanderers(Script().chance(0)));
  ticks(1);
  EXPECT_EQ(only().state, kWanderingFinished);
  EXPECT_TRUE(world.characters.empty());

  empty();
  // A count of 20 is cut down to eight spawns.
  startWandering(wanderers(Script().count(1, 20)));
  ticks(1);
  EXPECT_EQ(only().state, kWanderingAsleep);
  ASSERT_EQ(only().spawned.size(), 8u);  // at most 8
  for (std::size_t i = 0; i < 8; ++i) {
    const std::int32_t id = only().spawned[i];
    // Spawn i stands at point i mod 3, so the x values run 0, 50, 100, 0, and i = 4 gives 50.
    EXPECT_EQ(world.findCharacter(id)->position.x, 50.0f * static_cast<float>(i % 3)) << i;  // the points in turn
    // Each enemy stays frozen in the combat system while the generator sleeps.
    EXPECT_TRUE(combatant(id).frozen);
  }
  // A sleeping wandering generator counts as spawning.
  EXPECT_TRUE(generators().isSpawning(only().handle()));

  empty();
  // A count range of 2 to 4 yields a number of spawns within it, both ends included.
  startWandering(wanderers(Script().count(0, 2, 4)));
  ticks(1);
  EXPECT_GE(only().spawned.size(), 2u);
  EXPECT_LE(only().spawned.size(), 4u);
}

TEST_F(GeneratorStepTest, WakeUpConditions) {
  struct Case {
    const char* what;
    std::vector<std::vector<std::int32_t>> conditions;
    Vec3 member;
    bool dead;
    bool wakes;
  };
  // Each row spawns one enemy at the origin and places one member. wakeNearSpawned(150) wakes for
  // a member at x 140 but not at 160, a point on the box's bound counts as inside, and one met
  // condition of two is enough.
  const std::vector<Case> cases = {
      {"no conditions", {}, {250, 0, 80}, false, true},
      {"near a spawned enemy", {kit::wakeNearSpawned(150)}, {140, 0, 0}, false, true},
      {"not near enough", {kit::wakeNearSpawned(150)}, {160, 0, 0}, false, false},
      {"near a point", {kit::wakeNearPoint(200, 50, 30)}, {200, 0, 75}, false, true},
      {"not near the point", {kit::wakeNearPoint(200, 50, 30)}, {200, 0, 90}, false, false},
      {"on the box's bound", {kit::wakeInBox(250, 90, 150, 20)}, {150, 0, 20}, false, true},
      {"beside the box", {kit::wakeInBox(250, 90, 150, 20)}, {149, 0, 50}, false, false},
      {"at once", {kit::wakeAtOnce()}, {250, 0, 80}, false, true},
      {"one of two", {kit::wakeNearSpawned(10), kit::wakeAtOnce()}, {250, 0, 80}, false, true},
      {"too few operands", {{1, 200, 0, 50}}, {200, 0, 50}, false, false},
      {"an unknown tag", {{9}}, {0, 0, 0}, false, false},
      {"a dead member", {kit::wakeAtOnce()}, {0, 0, 0}, true, false},
  };
  for (const Case& row : cases) {
    empty();
    Character& hero = member(row.member);
    hero.dead = row.dead ? 1 : 0;
    startWandering(Script().atPoints(1, {"", table({{0, 0, 0}})}).wanderingTypes({enemyType()}).wakeWhen(row.conditions).end());
    // The first tick spawns the frozen enemy; the second tests the wake conditions.
    ticks(1);
    ASSERT_EQ(only().spawned.size(), 1u) << row.what;
    const std::int32_t id = only().spawned[0];
    ticks(1);
    EXPECT_EQ(only().state, row.wakes ? kWanderingAwake : kWanderingAsleep) << row.what;
    EXPECT_EQ(combatant(id).frozen, !row.wakes) << row.what;
    // A woken enemy targets the member; a sleeping one has no target.
    EXPECT_EQ(world.findCharacter(id)->targetId, row.wakes ? hero.id : 0) << row.what;
  }

  // Awake, it is finished once its enemies are gone.
  empty();
  member({0, 0, 0});
  startWandering(Script().atPoints(1, {"", table({{0, 0, 0}})}).wanderingTypes({enemyType()}).end());
  // With no conditions it wakes on the second tick, and once awake it is neither spawning nor
  // finished.
  ticks(2);
  EXPECT_FALSE(generators().isSpawning(only().handle()));
  EXPECT_FALSE(generators().isFinished(only().handle()));
  world.findCharacter(only().spawned[0])->dead = 1;
  ticks(1);
  EXPECT_TRUE(generators().isFinished(only().handle()));
}

TEST_F(GeneratorStepTest, PointsAreKeptClearOfCharacters) {
  struct Case {
    float distance;
    bool dead;
    bool removed;
    bool free;
  };
  const std::vector<Case> cases = {
      {99, false, false, false}, {100, false, false, true}, {10, true, false, true}, {10, false, true, true}};
  for (const Case& row : cases) {
    empty();
    Character& other = *world.createCharacter("nWache", {20, 0, row.distance}, 0.0f, -1);
    other.dead = row.dead ? 1 : 0;
    other.removed = row.removed ? 1 : 0;
    // A standalone generator with placement 1 and one point; choosePlace is called directly,
    // without starting it.
    EnemyGenerator generator;
    generator.placement = 1;
    generator.points = {{20, 0, 0}};
    SpawnPlace place;
    // choosePlace answers whether the point is free of characters.
    EXPECT_EQ(generators().choosePlace(generator, place), row.free) << row.distance;
  }
}

TEST_F(GeneratorStepTest, DoorsFirstInTurnOrAtRandom) {
  struct Case {
    std::int32_t choice;
    std::int32_t counter;
    std::string want;
  };
  // Choice 0 takes the first door on every pick; choice 1 goes in turn from the counter. kMax
  // picks 5, then its increment wraps to kMin, which also picks 5, then 7 and 3.
  const std::vector<Case> cases = {
      {0, 0, "3 3 3 3"},
      {1, 0, "3 5 7 3"},
      {1, kMin, "5 7 3 5"},  // a counter a saved game made negative
      {1, kMax, "5 5 7 3"},  // and one that wraps
  };
  // Joins the doors of n picks into a space-separated string; every pick must go through a door.
  const auto picks = [&](EnemyGenerator& generator, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) {
      SpawnPlace place;
      EXPECT_TRUE(generators().choosePlace(generator, place));
      EXPECT_TRUE(place.throughDoor);
      out += (out.empty() ? "" : " ") + std::to_string(place.door);
    }
    return out;
  };
  for (const Case& row : cases) {
    EnemyGenerator generator;
    generator.placement = 0;
    generator.doors = {3, 5, 7};
    generator.choice = row.choice;
    generator.choiceCounter = row.counter;
    EXPECT_EQ(picks(generator, 4), row.want) << row.choice << " " << row.counter;
  }
  // Choice 2 picks at random: 30 single picks must show more than one door, and each of them from
  // the list.
  EnemyGenerator random;
  random.placement = 0;
  random.doors = {3, 5, 7};
  random.choice = 2;
  std::set<std::string> seen;
  for (int i = 0; i < 30; ++i) seen.insert(picks(random, 1));
  EXPECT_GT(seen.size(), 1u);
  for (const std::string& door : seen) EXPECT_TRUE(door == "3" || door == "5" || door == "7") << door;
}

TEST_F(GeneratorStepTest, ACircleAroundAPartyMember) {
  EnemyGenerator generator;
  generator.placement = 2;
  generator.radiusMin = 20;
  generator.radiusMax = 60;
  SpawnPlace place;
  EXPECT_FALSE(generators().choosePlace(generator, place));  // no party

  Character& hero = member({100, 0, 0});
  for (int i = 0; i < 20; ++i) {
    ASSERT_TRUE(generators().choosePlace(generator, place));
    EXPECT_FALSE(place.throughDoor);
    // The distance is taken in the x-z plane from the member at (100, 0, 0); the range is
    // half-open, with a small allowance at 20.
    const float distance = std::hypot(place.point.x - 100.0f, place.point.z);
    EXPECT_GE(distance, 19.99f);
    EXPECT_LT(distance, 60.0f);
    // Each chosen point must have a floor under it, going by floorAt's answer.
    EXPECT_GE(world.room->navMesh.floorAt(place.point.x, place.point.z, 0.0f), 0);
  }
  hero.position.y = 400;  // every floor point lies 300 or more below it
  EXPECT_FALSE(generators().choosePlace(generator, place));
  hero.position.y = 0;
  // With the only member dead there is no circle, so no place is found.
  hero.dead = 1;
  EXPECT_FALSE(generators().choosePlace(generator, place));
}

TEST_F(GeneratorStepTest, EnemiesAtAPointFaceTheNearestMember) {
  member({100, 0, 0});
  member({-50, 0, 0});
  member({10, 0, 0}).dead = 1;
  EnemyGenerator generator;
  // Of the two living members, the one at x -50 is nearest the origin, so the enemy faces -90; the
  // dead member at x 10, though nearer, is passed over.
  const std::int32_t id = generators().spawn(generator, enemyType(), SpawnPlace{false, 0, {0, 0, 0}});
  ASSERT_NE(id, 0);
  EXPECT_FLOAT_EQ(world.findCharacter(id)->facing, -90.0f);
  // spawn records the new id in the generator it was given.
  EXPECT_EQ(generator.spawned, std::vector<std::int32_t>{id});
}

TEST_F(GeneratorStepTest, WithoutACombatSystem) {
  CombatSink plain;
  // A World built with a plain CombatSink and no combat system.
  World other(root(), nullptr, &plain, nullptr, nullptr, nullptr);
  other.changeRoom(hallRoom(), -1, true);
  EnemyGenerators& otherGenerators = other.enemyGenerators;
  EnemyGenerator generator;
  // Without a combat system, a spawn at a point fails and answers 0, while one through door 5
  // still makes a character.
  EXPECT_EQ(otherGenerators.spawn(generator, enemyType(), SpawnPlace{false, 0, {0, 0, 0}}), 0);
  EXPECT_NE(otherGenerators.spawn(generator, enemyType(), SpawnPlace{true, 5, {}}), 0);  // named "gegner2"
  other.createCharacter("nWache", {}, 0.0f, -1)->hostile = 1;
  Character& dead = *other.createCharacter("nWache", {}, 0.0f, -1);
  dead.hostile = 1;
  dead.dead = 1;
  // The door spawn and the first guard are the two that count; the dead hostile guard does not.
  EXPECT_EQ(otherGenerators.livingFoes(), 2);  // by the hostile flag
}

// Cursors and counters that a saved game made negative or that ran to the
// end of their range still pick inside their lists.
TEST_F(GeneratorStepTest, CursorsAtTheirExtremes) {
  struct Case {
    std::int32_t state;
    std::int32_t typeChoice;
    std::int32_t typeCursor;
    std::int32_t batch;
    std::string want;
  };
  const std::string named = game().enemy.name;
  // With typeChoice 0 in the spawning state, the cursor is brought into range and indexes the two
  // types directly: -1 and kMax land on the second type, kMin on the first.
  const std::vector<Case> cases = {
      {kGeneratorSpawning, 0, -1, 1, "gegner99"},
      {kGeneratorSpawning, 0, kMin, 1, named},
      {kGeneratorSpawning, 0, kMax, 1, "gegner99"},
      {kGeneratorBeforeWave, 2, kMax, 1, named},       // at the wave's start: (2^31 − 1 + 1) mod 2
      {kGeneratorBeforeWave, 2, kMax, kMax, named},    // (2^32 − 2) mod 2
      {kGeneratorBeforeWave, 2, kMin, 1, "gegner99"},  // (−2^31 + 1) mod 2
  };
  for (const Case& row : cases) {
    empty();
    EnemyGenerator generator;
    generator.number = 1;
    generator.state = row.state;
    generator.placement = 0;
    generator.doors = {5};
    generator.types = {enemyType(), kNoTemplate};
    generator.typeChoice = row.typeChoice;
    generator.typeCursor = row.typeCursor;
    generator.batch = row.batch;
    generator.remaining = 1;
    // Pushed straight into the list, bypassing any script, so the cursor and batch values stand as
    // set, with one enemy remaining.
    generators().generators.push_back(generator);
    ticks(2);
    ASSERT_FALSE(only().spawned.empty()) << row.typeCursor;
    EXPECT_EQ(world.findCharacter(only().spawned[0])->name, row.want) << row.typeCursor << " " << row.batch;
    // The cursor left behind is not negative in any row.
    EXPECT_GE(only().typeCursor, 0);
  }

  // The path counter.
  empty();
  EnemyGenerator walker;
  walker.state = kGeneratorSpawning;
  walker.placement = 0;
  walker.doors = {5};
  walker.types = {enemyType()};
  walker.behaviour = 2;
  walker.pathChoice = 2;
  walker.path = {{0, 0, -50}, {200, 0, 50}};
  // With behaviour 2, pathChoice 2 and a counter of -1, the counter maps to the second path point,
  // so the path ends at (200, 0, 50), and the counter steps to 0.
  walker.pathCounter = -1;
  walker.remaining = 1;
  generators().generators.push_back(walker);
  ticks(1);
  ASSERT_EQ(only().spawned.size(), 1u);
  const Character& enemy = *world.findCharacter(only().spawned[0]);
  ASSERT_FALSE(enemy.path.empty());
  EXPECT_NEAR(enemy.path.back().x, 200.0f, 0.01);
  EXPECT_NEAR(enemy.path.back().z, 50.0f, 0.01);
  EXPECT_EQ(only().pathCounter, 0);
}

// Sums and differences of script words at the ends of their range.
TEST_F(GeneratorStepTest, ScriptWordsAtTheirExtremes) {
  member({100, 0, 0});
  const std::int32_t points = table({{0, 0, 0}});
  // The radius bounds, the batch and the delay range run from kMin to kMax; the sums and
  // differences made from them must not stop the spawning.
  startEnemy(Script().aroundParty(kMin, kMax).waves(1, {enemyType()}).batch(kMax).typeChoice(2).delay(1, kMin, kMax).end());
  startWandering(Script().atPoints(1, {"", points}).wanderingTypes({enemyType()}).count(0, kMin, kMax).end());
  ticks(40);
  const EnemyGenerator& enemy = generators().generators[0];
  const EnemyGenerator& wandering = generators().generators[1];
  EXPECT_FALSE(enemy.spawned.empty());
  // A count range of kMin to kMax still gives between one and eight wanderers.
  EXPECT_GE(wandering.spawned.size(), 1u);
  EXPECT_LE(wandering.spawned.size(), 8u);
}

}  // namespace
}  // namespace halvex::game::test
