// Command lists: their start, waits and halts, jumps, random values, point
// tables, unknown opcodes, every instruction's effect and the pauses of a
// list.

#include "engine/world/command_lists.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "tests/kit/command_list_assembler.h"
#include "tests/world/captured_log.h"
#include "tests/world/command_list_rig.h"
#include "tests/world/plain_dialogue.h"
#include "tests/world/word_limits.h"

namespace halvex::game::test {
namespace {

using Lines = std::vector<std::string>;

// Replaces every occurrence of key. The search resumes after the inserted value, so a value that
// contains the key is not replaced again.
std::string replaced(std::string text, const std::string& key, const std::string& value) {
  for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size())) {
    text.replace(at, key.size(), value);
  }
  return text;
}

// Points are compared as %g text, which ignores float noise beyond six significant digits.
std::string pointText(Vec3 p) {
  char text[64];
  // + 0 turns -0 into 0.
  std::snprintf(text, sizeof text, "%g,%g,%g", p.x + 0.0f, p.y + 0.0f, p.z + 0.0f);
  return text;
}

class ListTest : public CommandListTest {
 protected:
  // Members initialize in declaration order: walker, then walkerId read from it, then other, the
  // second character at (0, 0, -160).
  ListTest() : walker(&create("nWaechter", kWalkerAt)), walkerId(walker->id), other(create("nBote", {0, 0, -160})) {}

  // Loads the list under the label "list" with the data words every test
  // may use, and starts it for the walker.
  void run(const std::string& list) {
    // The list comes first, then shared data: table holds three points of three words each, and
    // the strings name animations and dialogue lines.
    loadData(kit::commandListData("list", list) + R"(
      other_list: word 8
      slot:  word 0
      flag:  word 0
      other: word 0
      item:  word 5
      table: word 100 0 -60  -100 0 -60  30 0 30
      start: string "ankunft"
      end:   string "abschied"
      ahem:  string "ahem"
      none:  string "gibtsnicht"
    )");
    // Lets a list reach the other character through @other.
    setWord("other", other.id);
    startList(*walker, "list");
  }

  // A new walker in the old one's place, without a list.
  void replaceWalker() {
    // Dropping the character and clearing every list gives each case a world without lists; the
    // new walker may get a new id, so walkerId is read again.
    world.characters.erase(walkerId);
    world.commandLists.clear();
    walker = &create("nWaechter", kWalkerAt);
    walkerId = walker->id;
  }

  static constexpr Vec3 kWalkerAt{0, 0, -60};
  Character* walker;  // gone once a list removes it
  std::int32_t walkerId;
  Character& other;
};

TEST_F(ListTest, AWaitOfThreeReachesTheHaltAndStaysThere) {
  run("Wait 3; Halt");
  std::vector<bool> halted;
  for (int tick = 0; tick < 8; ++tick) {
    runTicks(1);
    halted.push_back(world.commandLists.reachedHalt(walker->id));
  }
  // Restart, execute, three completions (3, 2, 1 left), then the halt.
  EXPECT_EQ(halted, (std::vector<bool>{false, false, false, false, true, true, true, true}));
  // The Wait takes two words, so the Halt sits at word 2.
  EXPECT_EQ(list(*walker).programCounter, 2);
  EXPECT_FALSE(world.commandLists.reachedHalt(other.id));  // no list
}

TEST_F(ListTest, StartsFreshOrPointsARunningListAtANewStart) {
  run("Wait 2; Restart");
  // 263 for a character without a list starts a fresh one.
  world.commandLists.start(other.id, address("other_list"), false);
  EXPECT_EQ(list(other).listAddress, address("other_list"));
  EXPECT_EQ(list(other).startAddress, address("other_list"));

  // Restart, execute, then one completion of the wait.
  runTicks(3);  // the wait runs
  ASSERT_EQ(list(*walker).phase, kListComplete);
  // On a running list, a false start changes only the start address; the list address changes when
  // the Restart instruction runs.
  world.commandLists.start(walker->id, address("other_list"), false);
  EXPECT_EQ(list(*walker).listAddress, address("list"));  // the list goes on
  runTicks(2);                                            // the wait ends, the restart executes
  EXPECT_EQ(list(*walker).listAddress, address("list"));
  EXPECT_FALSE(world.commandLists.reachedHalt(walker->id));
  runTicks(1);  // the restart goes to the new start: a halt
  EXPECT_EQ(list(*walker).listAddress, address("other_list"));
  EXPECT_TRUE(world.commandLists.reachedHalt(walker->id));

  // 277 replaces a running list.
  world.commandLists.start(walker->id, address("list"), true);
  EXPECT_EQ(list(*walker).phase, kListRestart);
  EXPECT_EQ(list(*walker).listAddress, address("list"));

  // An address outside the data area is logged and ignored, so the start address stays at "list".
  CapturedLog log;
  world.commandLists.start(walker->id, 12345, true);
  EXPECT_EQ(log.lines(),
            (Lines{"Befehlsliste für " + std::to_string(walker->id) + ": Adresse 12345 liegt nicht im Datenbereich"}));
  EXPECT_EQ(list(*walker).startAddress, address("list"));
}

// Numbers at or below 0 land on the Goto itself, 1 to 3 on the instruction with that index, and 4
// or kMax on word 5, the unknown opcode, as well.
TEST_F(ListTest, GotoCountsInstructionsOfTheCurrentList) {
  // Word indexes: Goto 0, SetWalking 3, SetRunning 4, the unknown 39 at 5.
  const struct {
    std::int32_t number;
    std::int32_t pc;
  } cases[] = {{0, 0}, {-4, 0}, {kMin, 0}, {1, 3}, {2, 4}, {3, 5}, {4, 5}, {kMax, 5}};
  for (const auto& c : cases) {
    // Each case starts with a fresh walker, since the Goto changes the walker's list.
    replaceWalker();
    run("Goto " + std::to_string(c.number) + " 0; SetWalking; SetRunning; 39; Halt");
    // After three ticks the jump has been taken and the target is about to execute.
    runTicks(3);  // restart, execute, complete
    EXPECT_EQ(list(*walker).programCounter, c.pc) << c.number;
    EXPECT_EQ(list(*walker).phase, kListExecute) << c.number;
  }
}

TEST_F(ListTest, AnUnknownOpcodeStopsTheListForGood) {
  CapturedLog log;
  // The Goto 9 lands on the unknown 39 at word 4, past SetRunning.
  run("Goto 9 0; SetRunning; 39; Halt");
  // Twenty ticks still give one log line: once stopped, the list no longer executes.
  runTicks(20);
  EXPECT_EQ(log.lines(), (Lines{"Befehlsliste " + std::to_string(walker->id) +
                                ": unbekannter Opcode 39 bei Wort 4, Figur bleibt stehen"}));
  EXPECT_EQ(list(*walker).stopped, 1);
  EXPECT_EQ(list(*walker).programCounter, 4);
  EXPECT_EQ(pointText(walker->position), pointText(kWalkerAt));
  EXPECT_EQ(walker->running, 0);  // the goto skipped it
}

TEST_F(ListTest, AMissingAnimationIsLoggedAndSkipped) {
  CapturedLog log;
  // Both animation instructions log and are skipped, so the list reaches the Store.
  run("PlayAnimation @none 0; PlayAnimationTimes @none 3 0; Store @slot 1");
  runTicks(5);
  const std::string prefix =
      "Befehlsliste " + std::to_string(walker->id) + ": Animation gibtsnicht für nWaechter fehlt";
  EXPECT_EQ(log.lines(), (Lines{prefix, prefix}));
  EXPECT_EQ(word("slot"), 1);
}

// A minimum above the maximum yields the minimum, e.g. 7 and 3 give 7. Bounds are held as int64,
// so the full range kMin..kMax is compared without overflow.
TEST_F(ListTest, WaitRandomStaysBetweenItsBoundsForEveryWord) {
  const struct {
    std::int32_t min;
    std::int32_t max;
    std::int64_t low;
    std::int64_t high;
  } cases[] = {
      {2, 2, 2, 2}, {7, 3, 7, 7}, {5, 9, 5, 9}, {kMax, kMax, kMax, kMax}, {5, kMax, 5, kMax}, {kMin, kMax, kMin, kMax},
  };
  for (const auto& c : cases) {
    for (const std::int64_t tick : {0, 1, 77, 1000003}) {
      replaceWalker();
      run("WaitRandom " + std::to_string(c.min) + " " + std::to_string(c.max));
      // The tick count is set before the list runs, since the random value depends on it.
      world.tickCount = tick;
      runTicks(2);  // restart, execute
      const std::int32_t counter = list(*walker).counter;
      EXPECT_GE(counter, c.low) << c.min << " " << c.max << " tick " << tick;
      EXPECT_LE(counter, c.high) << c.min << " " << c.max << " tick " << tick;
    }
  }
}

// A random value is fixed by character, program counter and tick: tick 3 read twice gives the same
// value, while four different ticks are not all equal.
TEST_F(ListTest, RandomValuesRepeatForTheSameCharacterProgramCounterAndTick) {
  run("Halt");
  CommandListState state = list(*walker);
  std::vector<std::int32_t> values;
  for (const std::int64_t tick : {3, 4, 5, 6, 3}) {
    world.tickCount = tick;
    values.push_back(world.commandLists.random(state, 0, 1000));
  }
  EXPECT_EQ(values[0], values[4]);
  EXPECT_TRUE(values[0] != values[1] || values[1] != values[2] || values[2] != values[3]);
  state.programCounter = 4;
  world.tickCount = 3;
  const std::int32_t otherPc = world.commandLists.random(state, 0, 1000);
  state.characterId = other.id;
  // Changing the program counter, or else the character, changes the value in at least one of the
  // two reads.
  EXPECT_TRUE(otherPc != values[0] || world.commandLists.random(state, 0, 1000) != values[0]);
}

// A count of 1 or less always gives point 0. Otherwise the expected points fit this rule: the
// index modulo the count, rounded towards minus infinity, plus one, modulo the count. For example,
// -7 with 3 gives 2, plus one is 3, so point 0; kMax with 3 gives 1, so point 2.
TEST_F(ListTest, PointTablesCycleFromAnyIndexWithoutLeavingTheTable) {
  // The table's points: 0 (100, 0, -60), 1 (-100, 0, -60), 2 (30, 0, 30).
  const struct {
    std::int32_t count;
    std::int32_t order;
    std::int32_t cycleIndex;  // before the step
    std::int32_t point;
  } cases[] = {
      {1, 1, -1, 0},   {1, 1, 0, 0},  {1, 0, 5, 0},  {0, 1, 0, 0},    {-5, 1, 3, 0},           // one point
      {3, 1, -1, 0},   {3, 1, 0, 1},  {3, 1, 1, 2},  {3, 1, 2, 0},                             // in turn
      {3, 1, kMax, 2}, {3, 1, -7, 0}, {3, 1, -5, 2}, {3, 1, kMin, 2}, {kMax, 1, kMax - 1, 0},  // restored
  };
  const float points[3][3] = {{100, 0, -60}, {-100, 0, -60}, {30, 0, 30}};
  for (const auto& c : cases) {
    replaceWalker();
    run("MoveToTablePoint " + std::to_string(c.count) + " @table " + std::to_string(c.order));
    // The first tick is the restart; the index is set before the instruction executes.
    runTicks(1);
    list(*walker).cycleIndex = c.cycleIndex;
    // An unchanged dataOutside counter shows no read went past the data area, so the table was
    // never overrun.
    const std::uint64_t outside = world.scriptVm->counters().dataOutside;
    runTicks(1);
    const std::string row = std::to_string(c.count) + " " + std::to_string(c.cycleIndex);
    EXPECT_EQ(list(*walker).cycleIndex, c.point) << row;
    ASSERT_EQ(walker->path.size(), 1u) << row;
    EXPECT_EQ(pointText(walker->path[0]), pointText({points[c.point][0], points[c.point][1], points[c.point][2]}))
        << row;
    EXPECT_EQ(world.scriptVm->counters().dataOutside, outside) << row;
  }
  // The same point every round with a count of 1.
  replaceWalker();
  // Looping with a count of 1 returns to point 0, at x 100, every round.
  run("MoveToTablePoint 1 @table 1; Goto 0 0");
  for (int round = 0; round < 3; ++round) {
    runTicks(60);
    EXPECT_EQ(list(*walker).targetX, 100.0f) << round;
    EXPECT_EQ(list(*walker).cycleIndex, 0) << round;
  }
}

// A list text, the ticks to run it, and the expected observation in text form.
struct ListOpcodeCase {
  const char* list;
  std::int64_t ticks;
  // "facing h", "at x,y,z", "invisible 0|1", "slot v", "running 0|1",
  // "gone 0|1", "animation name" or "calls" and the calls, "; " between
  // them; $id, $other, $table, $start and $end stand for their values.
  const char* want;
};

TEST_F(ListTest, EveryInstructionDoesItsPart) {
  const ListOpcodeCase cases[] = {
      {"FacePoint 100 0 -60", 2, "facing 90"},
      {"FaceCharacter @other", 2, "facing 180"},
      {"MoveTo 20 0 -60; Halt", 10, "at 20,0,-60"},
      {"WalkTo -100 0 20; Halt", 60, "at -100,0,20"},
      {"WalkToTablePoint 3 @table 1; Halt", 60, "at 100,0,-60"},
      {"WalkToCharacter @other; Halt", 60, "at 0,0,-160"},
      {"SetInvisible", 2, "invisible 1"},
      {"SetInvisible; SetVisible", 4, "invisible 0"},
      {"Store @slot 7", 2, "slot 7"},
      {"WaitForFlag @flag; Store @slot 1", 10, "slot 0"},
      {"Wait 5; Store @slot 1", 7, "slot 0"},
      {"Wait 5; Store @slot 1", 8, "slot 1"},
      {"SetRunning", 2, "running 1"},
      {"SetRunning; SetWalking", 4, "running 0"},
      {"Remove", 3, "gone 1"},
      {"PlayAnimation @ahem 0", 2, "animation chars/anims/ahem.anm"},
      {"PlayAnimationTimes @ahem 2 0; Store @slot 4", 20, "slot 0"},
      {"PlayAnimationTimes @ahem 2 0; Store @slot 4", 40, "slot 4"},
      {"Call226 7", 2, "calls 226 $id,7,10000"},
      {"Call226 1; Call226 2", 4, "calls 226 $id,1,10000; 226 $id,2,10000"},
      {"CastAt @other", 2, "calls 30 $id,$other"},
      {"UseItem @item", 2, "calls 229 $id,5"},
      {"Call253 @item", 2, "calls 253 $id,5"},
      {"Call80 3", 2, "calls 80 $id,3"},
      {"Call71 4", 2, "calls 71 $id,4"},
      {"Call260 1 2", 2, "calls 260 $id,1,2"},
      {"Call41", 2, "calls 41 $id"},
      {"SetTemplate 6", 2, "calls 81 $id,6"},
      {"ShootAtTablePoint 3 @table 1; Goto 0 0", 6, "calls 29 $id,$table; 29 $id,$table+12"},
      {"StartDialog @start @end", 2, "calls 75 $start,$end"},
      {"Call236 1 2 3 4", 2, "calls 236 1,2,3,4"},
      {"Call149 8 9", 2, "calls 149 $id,8,9"},
      {"Call202 @item", 2, "calls 202 $id,5,0"},
      {"Call20 5", 2, "calls 20 $id,5"},
  };
  for (const ListOpcodeCase& c : cases) {
    replaceWalker();
    // Recordings are cleared so that each case sees only its own calls and machines.
    api.calls.clear();
    api.machines.clear();
    run(c.list);
    runTicks(c.ticks);
    const std::string want = c.want;
    // The first word of want picks what is observed. seen is built as that word, a space and the
    // observed value, so it compares against want with the placeholders filled in.
    const std::string kind = want.substr(0, want.find(' '));
    std::string seen = kind + " ";
    const Character* now = world.findCharacter(walkerId);
    // Gone requires both that the character is missing and that no list is left.
    if (kind == "gone") seen += std::to_string(now == nullptr && world.commandLists.states.empty() ? 1 : 0);
    if (now != nullptr) {
      if (kind == "facing") seen += std::to_string(static_cast<int>(std::lround(now->facing)));
      if (kind == "at") seen += pointText(now->position);
      if (kind == "running") seen += std::to_string(now->running);
      if (kind == "animation") seen += now->animation;
    }
    // Invisibility is read as bit 22 of the walker's object word at 7, 28.
    if (kind == "invisible") seen += std::to_string((world.variables.getObjectWord(walkerId, 7, 28) >> 22) & 1);
    if (kind == "slot") seen += std::to_string(word("slot"));
    if (kind == "calls") {
      for (std::size_t i = 0; i < api.calls.size(); ++i) seen += (i > 0 ? "; " : "") + api.calls[i];
    }
    // "$table+12" is replaced before "$table", which would otherwise leave "+12" behind. 12 bytes
    // is one point of three words, so this names the table's second point.
    std::string expected = replaced(want, "$table+12", std::to_string(address("table") + 12));
    for (const auto& [key, value] : {std::pair<std::string, std::int32_t>{"$id", walkerId},
                                     {"$other", other.id},
                                     {"$table", address("table")},
                                     {"$start", address("start")},
                                     {"$end", address("end")}}) {
      expected = replaced(expected, key, std::to_string(value));
    }
    EXPECT_EQ(seen, expected) << c.list;
    // Script calls read the room script's data.
    for (const ScriptVm* machine : api.machines) EXPECT_EQ(machine, world.scriptVm.get()) << c.list;
    // Once the tick is over, the api has no current machine.
    EXPECT_EQ(api.currentVm, nullptr) << c.list;
  }
}

// While the walker is held, its list never gets past the restart, so the Store does not run. After
// release, two ticks (restart, execute) run it. A dialogue holds the walker only when it is the
// partner.
TEST_F(ListTest, AListWaitsWhileItsCharacterIsHeldFightsIsDeadOrTalksToTheHero) {
  WorldCombat& combat = *world.combatSystem();
  auto& dialogue = plainDialogue(world);
  const struct {
    const char* name;
    std::function<void(Character&, bool)> hold;
    bool waits;
  } cases[] = {
      {"frozen", [&](Character& c, bool on) { combat.findCombatant(c.id)->frozen = on; }, true},
      {"with a target", [&](Character& c, bool on) { combat.findCombatant(c.id)->targetId = on ? other.id : 0; }, true},
      {"dead", [&](Character& c, bool on) { c.dead = on ? 1 : 0; }, true},
      {"in a dialogue",
       [&](Character& c, bool on) {
         dialogue.dialogueState = on ? kDialogueLine : kDialogueNone;
         dialogue.partnerId = c.id;
       },
       true},
      {"beside a dialogue",
       [&](Character&, bool on) {
         dialogue.dialogueState = on ? kDialogueLine : kDialogueNone;
         dialogue.partnerId = other.id;
       },
       false},
  };
  for (const auto& c : cases) {
    replaceWalker();
    run("Store @slot 1; Halt");
    // The hold is switched on before any tick, so the list has not started yet.
    c.hold(*walker, true);
    runTicks(5);
    EXPECT_EQ(word("slot"), c.waits ? 0 : 1) << c.name;
    // The phase still being kListRestart shows the list never got to run.
    EXPECT_EQ(list(*walker).phase == kListRestart, c.waits) << c.name;
    c.hold(*walker, false);
    runTicks(2);
    EXPECT_EQ(word("slot"), 1) << c.name;
  }
}

}  // namespace
}  // namespace halvex::game::test
