// The generators' part of a saved game: the kit's part read field by field
// and written back unchanged, long lists, every error, loading only to
// check, and loaded generators that cannot spawn.

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/kit/generator_part_writer.h"
#include "tests/world/generator_world.h"

namespace halvex::game::test {
namespace {

using Script = kit::GeneratorScript;

// Word indexes in a part of one generator whose lists hold one door, no
// points, one type, no path, one condition of one word and no spawned id.
constexpr std::size_t kGeneratorCount = 1;
// A count sits right before its entries: the one door is word 9, so the point count follows at
// word 10.
constexpr std::size_t kDoorCount = 8;
constexpr std::size_t kPointCount = 10;
constexpr std::size_t kTypeCount = 15;
constexpr std::size_t kPathCount = 20;
constexpr std::size_t kConditionCount = 32;
// The one condition's length word; its single word follows at 34.
constexpr std::size_t kConditionWords = 33;
// The last word: good holds 43 words, and after the door count at word 8 there are 34 words left,
// which a case below relies on.
constexpr std::size_t kSpawnedCount = 42;

// The smallest lists that match the layout described by the index constants above.
kit::KitGenerator oneOfEach() {
  kit::KitGenerator g;
  g.doors = {4};
  g.types = {7};
  g.conditions = {{3}};
  return g;
}

// Every field away from its default.
kit::KitGenerator busy() {
  kit::KitGenerator g;
  g.kind = 1;
  g.number = 3;
  g.state = 5;
  // startTick needs more than 32 bits, so reading it back shows that all 64 bits of the tick are
  // kept.
  g.startTick = 0x123456789LL;
  g.placement = 1;
  g.doors = {2, -4};
  g.points = {{1.5f, -2.25f, 3}, {100, 0, -100}};
  g.radiusMin = -5;
  g.radiusMax = 77;
  g.choice = 2;
  g.waves = 6;
  g.types = {2, 11, 0};
  g.batch = 9;
  g.typeChoice = 1;
  g.behaviour = 2;
  g.path = {{7, 8, 9}};
  g.pathChoice = 2;
  g.delayMode = 1;
  g.delayMin = 4;
  g.delayMax = 12;
  g.trigger = 2;
  g.foeLimit = 3;
  g.triggerWord = 0x0DA00010;
  g.chance = 45;
  g.countMode = 0;
  g.countMin = 2;
  g.countMax = 5;
  // An empty condition between two others checks that a length of zero is kept in place.
  g.conditions = {{0, 150}, {}, {2, 1, 2, 3, 4, 5, 6}};
  g.wavesDone = 1;
  g.remaining = -2;
  g.typeCursor = 2;
  g.delayLeft = 8;
  g.choiceCounter = -7;
  g.pathCounter = 12;
  g.rng = 0xDEADBEEF;
  g.spawned = {0xC00010, 0xC00020};
  return g;
}

class GeneratorPartTest : public GeneratorTest {
 protected:
  EnemyGenerators& generators() { return world.enemyGenerators; }
  // With apply false the part is only checked: the generators and nextNumber stay as they were,
  // and a bad part throws std::runtime_error just as in a real load.
  void load(const kit::Bytes& bytes, bool apply) { generators().load(bytes.data(), bytes.size(), apply); }
  kit::Bytes saved() {
    std::vector<std::uint8_t> out;
    generators().save(out);
    return out;
  }
};

TEST_F(GeneratorPartTest, TheKitsPartReadsFieldByFieldAndIsWrittenBackUnchanged) {
  // nextNumber comes from the part as stored, 9 here, and is not derived from the generators'
  // numbers.
  const kit::Bytes part = kit::generatorPart(9, {busy(), oneOfEach()});
  load(part, true);
  EXPECT_EQ(generators().nextNumber, 9);
  ASSERT_EQ(generators().generators.size(), 2u);
  const EnemyGenerator& g = generators().generators[0];
  // busy's kind 1 reads as kWanderingGenerator, and oneOfEach's kind 0 reads as kEnemyGenerator.
  EXPECT_EQ(g.kind, kWanderingGenerator);
  EXPECT_EQ(g.number, 3);
  EXPECT_EQ(g.handle(), 0xD00030);
  EXPECT_EQ(g.startTick, 0x123456789LL);
  EXPECT_EQ(g.doors, (std::vector<std::int32_t>{2, -4}));
  ASSERT_EQ(g.points.size(), 2u);
  EXPECT_EQ(g.points[0].x, 1.5f);
  EXPECT_EQ(g.points[0].y, -2.25f);
  EXPECT_EQ(g.points[1].z, -100.0f);
  EXPECT_EQ(g.radiusMin, -5);
  EXPECT_EQ(g.waves, 6);
  EXPECT_EQ(g.types, (std::vector<std::int32_t>{2, 11, 0}));
  EXPECT_EQ(g.behaviour, 2);
  ASSERT_EQ(g.path.size(), 1u);
  EXPECT_EQ(g.path[0].y, 8.0f);
  EXPECT_EQ(g.triggerWord, 0x0DA00010);
  EXPECT_EQ(g.countMax, 5);
  EXPECT_EQ(g.conditions, (std::vector<std::vector<std::int32_t>>{{0, 150}, {}, {2, 1, 2, 3, 4, 5, 6}}));
  EXPECT_EQ(g.remaining, -2);
  EXPECT_EQ(g.choiceCounter, -7);
  EXPECT_EQ(g.pathCounter, 12);
  EXPECT_EQ(g.rng, 0xDEADBEEFu);
  EXPECT_EQ(g.spawned, (std::vector<std::int32_t>{0xC00010, 0xC00020}));
  EXPECT_EQ(generators().generators[1].kind, kEnemyGenerator);
  // Saving right after the load must give the same bytes, including every field of both generators
  // that the checks above skip.
  EXPECT_EQ(saved(), part);

  // Any kind but 0 is a wandering generator.
  kit::KitGenerator seven = oneOfEach();
  seven.kind = 7;
  load(kit::generatorPart(1, {seven}), true);
  EXPECT_EQ(generators().generators[0].kind, kWanderingGenerator);
}

TEST_F(GeneratorPartTest, GeneratorsAtWorkSaveLoadAndSaveAlike) {
  member({-150, 0, 0});
  table({{0, 0, 0}, {60, 0, 0}});
  // Doors 5 and 3, three waves in batches of 2 and a delay: nine ticks are enough for each
  // generator to spawn, which the asserts below require.
  generators().startEnemy(put(Script().throughDoors({5, 3}).choice(1).waves(3, {enemyType()}).batch(2).delay(1, 2, 9).end().words()), 0);
  generators().startWandering(put(Script().atPoints(2, {"", address(kTableAt)}).wanderingTypes({enemyType()}).count(0, 1, 2).wakeWhen({kit::wakeNearSpawned(20)}).end().words(), 100), 3);
  ticks(9);
  ASSERT_FALSE(generators().generators[0].spawned.empty());
  ASSERT_FALSE(generators().generators[1].spawned.empty());
  const kit::Bytes first = saved();
  // reset empties the generators first, so the round trip starts from nothing.
  generators().reset();
  load(first, true);
  EXPECT_EQ(saved(), first);
}

// Lists as long as scripts make them: 32 points per opcode, conditions and
// spawned ids without limit.
TEST_F(GeneratorPartTest, LongListsLoad) {
  kit::KitGenerator g = oneOfEach();
  // 96 points and 96 path points are three times the 32 that one points opcode gives.
  g.points.assign(96, {1, 2, 3});
  g.path.assign(96, {4, 5, 6});
  g.conditions.assign(70, {0, 150});
  for (std::int32_t i = 0; i < 100; ++i) g.spawned.push_back(0xC00010 + 16 * i);
  const kit::Bytes part = kit::generatorPart(2, {g});
  load(part, true);
  ASSERT_EQ(generators().generators.size(), 1u);
  EXPECT_EQ(generators().generators[0].points.size(), 96u);
  EXPECT_EQ(generators().generators[0].path.size(), 96u);
  EXPECT_EQ(generators().generators[0].conditions.size(), 70u);
  EXPECT_EQ(generators().generators[0].spawned.size(), 100u);
  EXPECT_EQ(saved(), part);
}

TEST_F(GeneratorPartTest, PartsThatCannotBeRead) {
  const std::string cut = "Spielstand: Generatoren abgeschnitten";
  const std::string unreadable = "Spielstand: Generatoren unlesbar";
  const std::string behind = "Spielstand: Daten hinter den Generatoren";
  // Next number 2 and one minimal generator: 43 words, laid out as the index constants say.
  const std::vector<std::uint32_t> good = kit::generatorPartWords(2, {oneOfEach()});
  ASSERT_EQ(good.size(), kSpawnedCount + 1);
  // with replaces one word, less drops bytes from the end and more appends bytes, each starting
  // from a copy of good.
  const auto with = [&](std::size_t index, std::uint32_t value) {
    std::vector<std::uint32_t> words = good;
    words[index] = value;
    return kit::wordBytes(words);
  };
  const auto less = [&](std::size_t bytes) {
    kit::Bytes part = kit::wordBytes(good);
    part.resize(part.size() - bytes);
    return part;
  };
  const auto more = [&](kit::Bytes tail) {
    kit::Bytes part = kit::wordBytes(good);
    part.insert(part.end(), tail.begin(), tail.end());
    return part;
  };
  struct Case {
    const char* what;
    kit::Bytes part;
    std::string message;
  };
  // Data that simply stops is cut, data past the end is behind, and a count asking for more than
  // is left is unreadable: 11 points need 33 words where 32 follow word 10, 11 conditions need at
  // least 11 words where 10 follow word 32, and 11 condition words need 11 where 9 follow word 33.
  const std::vector<Case> cases = {
      {"7 bytes", kit::Bytes(7, 0), cut},
      {"a count of 1 and nothing after it", kit::wordBytes({1, 1}), cut},
      {"the last word cut", less(1), cut},
      {"cut after the conditions", kit::wordBytes(std::vector<std::uint32_t>(good.begin(), good.begin() + kConditionWords + 2)), cut},
      {"one word more", more({0, 0, 0, 0}), behind},
      {"two bytes more", more({0, 0}), behind},
      {"1025 generators", with(kGeneratorCount, 1025), unreadable},
      {"2^32 − 1 generators", with(kGeneratorCount, 0xFFFFFFFFu), unreadable},
      {"doors −1", with(kDoorCount, 0xFFFFFFFFu), unreadable},
      {"more doors than bytes", with(kDoorCount, 35), unreadable},  // 34 words are left
      {"points −1", with(kPointCount, 0xFFFFFFFFu), unreadable},
      {"more points than bytes", with(kPointCount, 11), unreadable},
      {"types −2", with(kTypeCount, 0xFFFFFFFEu), unreadable},
      {"a path beyond the end", with(kPathCount, 0x10000000u), unreadable},
      {"conditions −1", with(kConditionCount, 0xFFFFFFFFu), unreadable},
      {"more conditions than bytes", with(kConditionCount, 11), unreadable},
      {"a condition of −1 words", with(kConditionWords, 0xFFFFFFFFu), unreadable},
      {"a condition beyond the end", with(kConditionWords, 11), unreadable},
      {"spawned ids beyond the end", with(kSpawnedCount, 1), unreadable},
  };
  // Loading a busy part first makes any change by a failed load visible in the saved bytes.
  load(kit::generatorPart(5, {busy()}), true);
  const kit::Bytes before = saved();
  for (const Case& row : cases) {
    // A check and a real load must both refuse each part, with the same message.
    for (const bool apply : {false, true}) {
      try {
        load(row.part, apply);
        ADD_FAILURE() << row.what << ": no error";
      } catch (const std::runtime_error& error) {
        EXPECT_EQ(error.what(), row.message) << row.what;
      }
    }
    EXPECT_EQ(saved(), before) << row.what;  // untouched
  }
}

TEST_F(GeneratorPartTest, LoadingOnlyToCheckChangesNothing) {
  // One running generator makes nextNumber 2, the value that a check must leave alone.
  generators().startEnemy(put(Script().throughDoors({5}).waves(1, {enemyType()}).end().words()), 0);
  const kit::Bytes before = saved();
  const kit::Bytes part = kit::generatorPart(9, {oneOfEach(), busy(), oneOfEach()});
  load(part, false);
  EXPECT_EQ(saved(), before);
  EXPECT_EQ(generators().nextNumber, 2);
  // A real load replaces the list: three generators, not four, and the part's next number.
  load(part, true);
  EXPECT_EQ(generators().generators.size(), 3u);
  EXPECT_EQ(generators().nextNumber, 9);
}

// No script gives a spawning generator an empty type list; a part may. Its
// waves end, and the ids of characters that are gone are dropped.
TEST_F(GeneratorPartTest, LoadedGeneratorsWithoutTypesEnd) {
  struct Case {
    std::int32_t kind;
    std::int32_t state;
    std::vector<std::int32_t> wantStates;  // after each tick
  };
  // Each tick moves the state one step; a pausing generator first goes back to spawning, which
  // costs it one more tick.
  const std::vector<Case> cases = {
      {kEnemyGenerator, kGeneratorBeforeWave, {kGeneratorWavesOut, kGeneratorFinished}},
      {kEnemyGenerator, kGeneratorSpawning, {kGeneratorWavesOut, kGeneratorFinished}},
      {kEnemyGenerator, kGeneratorPausing, {kGeneratorSpawning, kGeneratorWavesOut, kGeneratorFinished}},
      {kWanderingGenerator, kGeneratorNew, {kWanderingFinished}},
  };
  for (const Case& row : cases) {
    kit::KitGenerator g;
    g.kind = row.kind;
    g.state = row.state;
    // A door placement with door 5 and no types, so nothing is spawned at any step.
    g.placement = 0;
    g.doors = {5};
    g.spawned = {0xC0FFF0};  // no such character
    load(kit::generatorPart(2, {g}), true);
    for (const std::int32_t want : row.wantStates) {
      // The missing character's id is dropped by the very first tick.
      ticks(1);
      EXPECT_EQ(generators().generators[0].state, want) << row.kind << " " << row.state;
      EXPECT_TRUE(generators().generators[0].spawned.empty());
    }
    EXPECT_TRUE(generators().isFinished(generators().generators[0].handle()));
  }
  // No tick of any row created a character.
  EXPECT_TRUE(world.characters.empty());
}

}  // namespace
}  // namespace halvex::game::test
