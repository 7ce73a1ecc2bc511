// Generator scripts: each opcode with its operands as the generator reads
// it, the ends of lists and scripts at word 4096 and the failures that
// leave a generator finished from its start.

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "tests/kit/generator_script.h"
#include "tests/world/captured_log.h"
#include "tests/world/generator_world.h"

namespace halvex::game::test {
namespace {

// Long lists print only as # and their length, so a type list of 4094 shows as #4094.
std::string join(const std::vector<std::int32_t>& values) {
  if (values.size() > 8) return "#" + std::to_string(values.size());
  std::string text;
  for (const std::int32_t value : values) text += (text.empty() ? "" : ",") + std::to_string(value);
  return "[" + text + "]";
}

// Points print in the stream's default float format, so 1.0f shows as 1 and two points as [1,2,3
// 4,5,6]; more than four show as # and a count, such as #32.
std::string join(const std::vector<Vec3>& points) {
  if (points.size() > 4) return "#" + std::to_string(points.size());
  std::ostringstream text;
  // tellp is still 0 before the first point, so only the later points get a space.
  for (const Vec3& p : points) text << (text.tellp() > 0 ? " " : "") << p.x << "," << p.y << "," << p.z;
  return "[" + text.str() + "]";
}

// The fields a script set, those still at their defaults left out.
std::string summary(const EnemyGenerator& g) {
  // A default generator gives each field's starting value, and a field equal to it is left out;
  // the example's placement=0 therefore shows that placement does not start at 0.
  const EnemyGenerator d;
  std::string out;
  const auto add = [&](const std::string& name, const std::string& value) { out += " " + name + "=" + value; };
  const auto number = [&](const char* name, std::int32_t value, std::int32_t initial) {
    if (value != initial) add(name, std::to_string(value));
  };
  number("placement", g.placement, d.placement);
  if (!g.doors.empty()) add("doors", join(g.doors));
  if (!g.points.empty()) add("points", join(g.points));
  // Radius, delay and count are printed as a group once any of their parts leaves its starting
  // value; count's mode starts at -1.
  if (g.radiusMin != 0 || g.radiusMax != 0) add("radius", std::to_string(g.radiusMin) + ".." + std::to_string(g.radiusMax));
  number("choice", g.choice, d.choice);
  number("waves", g.waves, d.waves);
  if (!g.types.empty()) add("types", join(g.types));
  number("batch", g.batch, d.batch);
  number("typeChoice", g.typeChoice, d.typeChoice);
  number("behaviour", g.behaviour, d.behaviour);
  if (!g.path.empty()) add("path", join(g.path));
  number("pathChoice", g.pathChoice, d.pathChoice);
  if (g.delayMode != 0 || g.delayMin != 0 || g.delayMax != 0) {
    add("delay", std::to_string(g.delayMode) + ":" + std::to_string(g.delayMin) + ".." + std::to_string(g.delayMax));
  }
  number("trigger", g.trigger, d.trigger);
  number("foeLimit", g.foeLimit, d.foeLimit);
  number("triggerWord", g.triggerWord, d.triggerWord);
  number("chance", g.chance, d.chance);
  if (g.countMode != -1 || g.countMin != 0 || g.countMax != 0) {
    add("count", std::to_string(g.countMode) + ":" + std::to_string(g.countMin) + ".." + std::to_string(g.countMax));
  }
  if (!g.conditions.empty()) {
    std::string conditions;
    for (const std::vector<std::int32_t>& condition : g.conditions) conditions += join(condition);
    add("conditions", conditions);
  }
  // Drops the space that add puts before the first field.
  return out.empty() ? out : out.substr(1);
}

class GeneratorScriptTest : public GeneratorTest {
 protected:
  // "fail" and the fields when readScript refuses the script.
  std::string read(const std::vector<std::int32_t>& words, bool wandering) {
    put(words);
    EnemyGenerator generator;
    // readScript fills the generator even when it refuses the script, so the fields read before
    // the failure are shown after fail.
    const bool read = world.enemyGenerators.readScript(generator, address(0), wandering);
    const std::string fields = summary(generator);
    // On success only the fields are returned; on failure fail comes first, followed by a space
    // and the fields only when there are any.
    return read ? fields : "fail" + (fields.empty() ? "" : " " + fields);
  }
};

struct OpcodeCase {
  const char* what;
  bool wandering;
  std::vector<std::int32_t> words;
  std::string want;
};

TEST_F(GeneratorScriptTest, OpcodesAndTheirOperands) {
  // A table of two points; its address serves both as the source of points and as a trigger word.
  const std::int32_t points = table({{1, 2, 3}, {4, 5, 6}});
  using Script = kit::GeneratorScript;
  // A wave of one type 7, then the script's end; each then7 row tests one opcode and uses this
  // tail to give the script the type it needs in order to be read.
  const std::vector<std::int32_t> seven = Script().waves(1, {7}).end().words();  // ends a row: types [7]
  const auto then7 = [&](std::vector<std::int32_t> words) {
    words.insert(words.end(), seven.begin(), seven.end());
    return words;
  };
  // The batch defaults to the number of types, as types=[7,8] batch=2 shows. Waves below 1 leave
  // waves at its start, batch 0 also takes the type count, and at most 32 points are kept per
  // opcode. A points address that holds no table gives placement 1 without points. Read as
  // wandering, the example fails after reading 7 as the batch.
  const std::vector<OpcodeCase> cases = {
      {"the example", false, {0, 0, 4, -1, 1, 2, 7, -1, -1}, "placement=0 doors=[4] waves=2 types=[7] batch=1"},
      {"the example, wandering", true, {0, 0, 4, -1, 1, 2, 7, -1, -1}, "fail placement=0 doors=[4] batch=7"},
      {"points", false, then7(Script().atPoints(2, {"", points}).words()), "placement=1 points=[1,2,3 4,5,6] types=[7] batch=1"},
      {"points, no table", false, then7(Script().atPoints(2, {"", 5}).words()), "placement=1 types=[7] batch=1"},
      {"at most 32 points", false, then7(Script().atPoints(40, {"", points}).words()), "placement=1 points=#32 types=[7] batch=1"},
      {"32 more", false, then7(Script().atPoints(40, {"", points}).atPoints(33, {"", points}).words()),
       "placement=1 points=#64 types=[7] batch=1"},
      {"circle", false, then7(Script().aroundParty(50, 80).words()), "placement=2 radius=50..80 types=[7] batch=1"},
      {"other placement", false, then7(Script().placement(9).words()), "placement=9 types=[7] batch=1"},
      {"waves below 1", false, Script().waves(-3, {7, 8}).end().words(), "types=[7,8] batch=2"},
      {"batch", false, then7(Script().batch(3).words()), "types=[7] batch=3"},
      {"batch 0 takes the types", false, Script().batch(0).waves(1, {7, 8, 9}).end().words(), "types=[7,8,9] batch=3"},
      {"type choice", false, then7(Script().typeChoice(2).words()), "types=[7] batch=1 typeChoice=2"},
      {"path", false, then7(Script().walkPath(1, {"", points}).words()), "types=[7] batch=1 behaviour=2 path=[1,2,3]"},
      {"other behaviour", false, then7(Script().behaviour(1).words()), "types=[7] batch=1 behaviour=1"},
      {"fixed delay", false, then7(Script().delay(0, 7).words()), "types=[7] batch=1 delay=0:7..0"},
      {"random delay", false, then7(Script().delay(1, 3, 9).words()), "types=[7] batch=1 delay=1:3..9"},
      {"no delay", false, then7(Script().delay(4).words()), "types=[7] batch=1 delay=4:0..0"},
      {"6 skips a word", false, then7({6, 2}), "types=[7] batch=1"},
      {"13 skips a word", false, then7({13, 2}), "types=[7] batch=1"},
      {"16 skips a word", false, then7({16, 2}), "types=[7] batch=1"},
      {"foe trigger", false, then7(Script().trigger(1, 3).words()), "types=[7] batch=1 trigger=1 foeLimit=3"},
      {"word trigger", false, then7(Script().trigger(2, points).words()),
       "types=[7] batch=1 trigger=2 triggerWord=" + std::to_string(points)},
      {"other trigger", false, then7(Script().trigger(5).words()), "types=[7] batch=1 trigger=5"},
      {"choice", false, then7(Script().choice(1).words()), "choice=1 types=[7] batch=1"},
      {"path choice", false, then7(Script().pathChoice(2).words()), "types=[7] batch=1 pathChoice=2"},
      {"10 skips a list; 83 and 85 take a word along", false, then7({10, 83, -1, 85, -1, 5, -1}), "types=[7] batch=1"},
      {"11 skips entries", false, then7({11, 0, -2, 0, 9, 1, 1, 2, 3, 4, 2, 1, 2, 3, 4, 5, 6, 9, -1}), "types=[7] batch=1"},
      {"11 without entries", false, then7({11, 0, 6}), "types=[7] batch=1"},
      {"11, wandering: the opcode alone", true, {11, 18, 40, 12, 7, -1, -1}, "types=[7] batch=1 chance=40"},
      {"12 for wandering generators", true, Script().wanderingTypes({7, 8}).end().words(), "types=[7,8] batch=2"},
      {"12, enemy: the opcode alone", false, then7({12, 18, 40}), "types=[7] batch=1 chance=40"},
      {"count range", false, then7(Script().count(0, 2, 5).words()), "types=[7] batch=1 count=0:2..5"},
      {"fixed count", false, then7(Script().count(1, 3).words()), "types=[7] batch=1 count=1:3..0"},
      {"15 skips a list", false, then7({15, 1, 2, -1}), "types=[7] batch=1"},
      {"conditions", true,
       Script().wakeWhen({kit::wakeNearSpawned(150), kit::wakeAtOnce(), kit::wakeNearPoint(10, 20, 30), {9}}).wanderingTypes({7}).end().words(),
       "types=[7] batch=1 conditions=[0,150][3][1,10,0,20,30][9]"},
      {"chance", true, Script().chance(25).wanderingTypes({7}).end().words(), "types=[7] batch=1 chance=25"},
      {"19 skips three words", false, then7({19, 2, 2, 2}), "types=[7] batch=1"},
      {"unknown opcodes", false, then7({99, -7}), "types=[7] batch=1"},
  };
  // clearData wipes the table too, so it is written again for every row; the points and
  // word-trigger rows expect its address to hold the two points.
  for (const OpcodeCase& row : cases) {
    clearData();
    table({{1, 2, 3}, {4, 5, 6}});
    EXPECT_EQ(read(row.words, row.wandering), row.want) << row.what;
  }
}

TEST_F(GeneratorScriptTest, ScriptsAndListsEndAtWord4096) {
  // A type list without its end runs to word 4095.
  std::vector<std::int32_t> words(kTableAt, 7);
  // Words 0 and 1 start a one-wave type list that never meets its end marker; its types run from
  // word 2 to word 4095, 4094 of them, and the batch takes that count.
  words[0] = 1;
  words[1] = 1;
  EXPECT_EQ(read(words, false), "types=#4094 batch=4094");

  // Opcode 6 pairs fill words 0 to 4095; the types behind them are not read.
  clearData();
  std::vector<std::int32_t> skipped;
  // 2048 pairs of opcode 6 and the word it skips fill words 0 to 4095 exactly, so reading stops
  // there before any type, and the script is refused.
  for (int i = 0; i < 2048; ++i) skipped.insert(skipped.end(), {6, 0});
  const std::vector<std::int32_t> types = kit::GeneratorScript().waves(1, {7}).end().words();
  skipped.insert(skipped.end(), types.begin(), types.end());
  EXPECT_EQ(read(skipped, false), "fail");
}

TEST_F(GeneratorScriptTest, AScriptThatCannotBeReadLeavesTheGeneratorFinished) {
  CapturedLog log;
  EnemyGenerators& generators = world.enemyGenerators;
  const std::int32_t noTypes = put(kit::GeneratorScript().throughDoors({5}).end().words());

  // 12345 lies outside the data area; the generator is still kept, finished from its start, and a
  // log line names the address.
  const std::int32_t badAddress = generators.startEnemy(12345, 0);
  // A script with doors but no types is refused both as an enemy script and as a wandering script.
  const std::int32_t withoutTypes = generators.startEnemy(noTypes, 0);
  const std::int32_t wandering = generators.startWandering(noTypes, 0);
  // Each failed start still adds a generator, so the returned handles work in the queries below.
  ASSERT_EQ(generators.generators.size(), 3u);
  EXPECT_EQ(generators.generators[0].state, kGeneratorFinished);
  EXPECT_EQ(generators.generators[1].state, kGeneratorFinished);
  EXPECT_EQ(generators.generators[2].state, kWanderingFinished);
  for (const std::int32_t handle : {badAddress, withoutTypes}) {
    EXPECT_TRUE(generators.isFinished(handle));
    EXPECT_TRUE(generators.isSpawning(handle));  // its one wave was never done
  }
  EXPECT_TRUE(generators.isFinished(wandering));
  // The finished wandering generator reports that it is not spawning, unlike the two enemy
  // generators.
  EXPECT_FALSE(generators.isSpawning(wandering));
  // One log line per failure, in the order of the starts.
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"Generator: Skriptadresse 12345 liegt nicht im Datenbereich",
                                                   "Generator: Skript ohne Gegnertypen",
                                                   "Generator: Skript ohne Gegnertypen"}));
}

}  // namespace
}  // namespace halvex::game::test
