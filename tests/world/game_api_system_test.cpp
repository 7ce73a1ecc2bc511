// The system functions: the general heap and its character lists, group
// moves of a list, the local timer, the input system and log_string.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/script/script_function_table.h"
#include "engine/world/game_api_impl.h"
#include "tests/world/captured_log.h"
#include "tests/world/headless_run.h"
#include "tests/world/kit_world.h"
#include "tests/world/nav_room.h"
#include "tests/world/recording_sinks.h"
#include "tests/world/script_probe.h"
#include "tests/world/plain_dialogue.h"

namespace halvex::game::test {
namespace {

// kInt64Max minus kInt64Min needs 65 bits, so the last two timer rows make the tick difference
// overflow: start Min and tick Max wrap to -1, start Max and tick Min wrap to 1.
constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();

class GameApiSystemTest : public KitWorldTest {
 protected:
  // Members are built in declaration order, so world is complete before probe is built from it;
  // probe's data holds spot, three words, and text, a Latin-1 string that log_string later writes
  // as UTF-8.
  GameApiSystemTest() : world(root(), nullptr, nullptr, nullptr, nullptr, nullptr, plainDialogueRules()), probe(world, R"(
    spot: word 100 50 -100
    text: string "Gr\xFC\xDF dich"
  )") {}

  // Each call adds a new character; only its id is kept, and the tests pass it to script calls as
  // a decimal number.
  std::int32_t character(Vec3 position = {}) {
    return world.createCharacter("nbauer", position, 0.0f, -1)->id;
  }
  std::int32_t call(const std::string& text) { return probe.call(text); }
  // Script calls take a list as its decimal address: the first list, 0xE000001, is written as
  // 234881025.
  std::string list(std::int32_t address) { return std::to_string(address); }

  World world;
  ScriptProbe probe;
};

TEST_F(GameApiSystemTest, TheHeapHandsOutAddressesAndKeepsListsOfCharacters) {
  world.reset();
  const std::int32_t first = call("alloc_space_in_general_heap()");
  EXPECT_EQ(first, 0xE000001);
  EXPECT_EQ(call("alloc_space_in_general_heap()"), 0xE000002);

  const std::int32_t a = character();
  const std::int32_t b = character();
  const std::string l = list(first);
  call("fn_4(" + l + ", " + std::to_string(a) + ")");
  call("fn_4(" + l + ", 5)");  // no such character
  call("fn_4(" + l + ", " + std::to_string(b) + ")");
  call("fn_4(" + list(kGeneralHeap) + ", " + std::to_string(a) + ")");  // the counter's own address is no list
  // Word 0 of a list counts its entries, and the words after it hold the ids in the order they
  // were added; the unknown id 5 added nothing, so b sits at word 2.
  EXPECT_EQ(world.variables.getObjectWord(first, 0, 0), 2);
  EXPECT_EQ(world.variables.getObjectWord(first, 0, 1), a);
  EXPECT_EQ(world.variables.getObjectWord(first, 0, 2), b);
  // Word 0 of kGeneralHeap counts the two allocations, and the add aimed at it wrote no id into
  // word 1.
  EXPECT_EQ(world.variables.getObjectWord(kGeneralHeap, 0, 0), 2) << "only the counter";
  EXPECT_EQ(world.variables.getObjectWord(kGeneralHeap, 0, 1), 0);

  // fn_45 answers 1 unless a listed character still has a path; giving a a one-point path turns
  // the answer to 0.
  EXPECT_EQ(call("fn_45(" + l + ")"), 1) << "nobody walks";
  world.findCharacter(a)->path = {{1, 0, 1}};
  EXPECT_EQ(call("fn_45(" + l + ")"), 0);
  world.characters.erase(a);
  EXPECT_EQ(call("fn_45(" + l + ")"), 1) << "a character that is gone is skipped";

  // fn_69 empties the list by zeroing its count only; the next fn_4 then counts from zero again.
  call("fn_69(" + l + ")");
  EXPECT_EQ(world.variables.getObjectWord(first, 0, 0), 0);
  EXPECT_EQ(world.variables.getObjectWord(first, 0, 2), b) << "the words stay";
  EXPECT_EQ(call("fn_45(" + l + ")"), 1) << "an empty list";
  call("fn_4(" + l + ", " + std::to_string(b) + ")");
  EXPECT_EQ(world.variables.getObjectWord(first, 0, 0), 1);
}

struct TimerCase {
  std::int64_t start;
  std::int64_t tick;
  std::string call;
  std::int32_t want;
};

TEST_F(GameApiSystemTest, TheLocalTimerCountsTicksFromItsReset) {
  world.tickCount = 100;
  call("reset_local_timer()");
  EXPECT_EQ(world.timerStart, 100);
  // is_local_timer_greater_than(n) answers 1 once tick minus start reaches n, so at a difference
  // of 5, n = 5 gives 1; is_local_timer_between(a, b) includes both ends, so a difference of -10
  // falls in -10..0.
  const std::vector<TimerCase> cases = {
      {100, 100, "is_local_timer_greater_than(0)", 1},
      {100, 100, "is_local_timer_greater_than(1)", 0},
      {100, 105, "is_local_timer_greater_than(5)", 1},
      {100, 104, "is_local_timer_between(5, 5)", 0},
      {100, 105, "is_local_timer_between(5, 5)", 1},
      {100, 106, "is_local_timer_between(5, 5)", 0},
      {100, 90, "is_local_timer_between(-10, 0)", 1},
      // A saved start far from the tick: the difference wraps, as ticks do.
      {kInt64Min, kInt64Max, "is_local_timer_greater_than(0)", 0},
      {kInt64Max, kInt64Min, "is_local_timer_between(1, 1)", 1},
  };
  for (const TimerCase& row : cases) {
    world.timerStart = row.start;
    world.tickCount = row.tick;
    EXPECT_EQ(call(row.call), row.want) << row.start << " " << row.tick << " " << row.call;
  }
}

TEST_F(GameApiSystemTest, TheInputSystemWaitsForALineOfTheDialogue) {
  auto& dialogue = plainDialogue(world);
  // During a line or a question, set_input_system(7) only stores 7 as the saved input system and
  // inputMode keeps 1. With no dialogue or a pause, inputMode becomes 7 and the saved value reads
  // 1. get_input_sys reports inputMode.
  const struct {
    std::uint8_t state;
    std::int32_t inputMode;
    std::int32_t saved;
  } cases[] = {{kDialogueNone, 7, 1}, {kDialoguePause, 7, 1}, {kDialogueLine, 1, 7}, {kDialogueQuestion, 1, 7}};
  for (const auto& row : cases) {
    world.inputMode = 1;
    dialogue.reset();
    dialogue.dialogueState = row.state;
    call("set_input_system(7)");
    EXPECT_EQ(world.inputMode, row.inputMode) << int{row.state};
    EXPECT_EQ(dialogue.savedInputSystem(), row.saved) << int{row.state};
    EXPECT_EQ(call("get_input_sys()"), row.inputMode);
  }
}

TEST_F(GameApiSystemTest, LogStringWritesTwoHundredLinesAProcess) {
  // The line count is reset through a free function rather than through world, and it is reset
  // again at the end, so each test starts from zero.
  resetScriptLogCount();
  CapturedLog log;
  call("log_string(addr(text))");
  enterWithKitHero(world, kit::kKitMarket, -1);
  for (int i = 0; i < 250; ++i) call("log_string(addr(text))");
  std::vector<std::string> lines;
  for (const std::string& line : log.lines()) {
    if (line.starts_with("Skript")) lines.push_back(line);
  }
  // Of 251 calls, exactly 200 lines are written, and the limit counts across the room change: the
  // second line is already the first one from the market.
  ASSERT_EQ(lines.size(), 200u);
  EXPECT_EQ(lines[0], "Skript ?: log_string(\"Grüß dich\")");
  EXPECT_EQ(lines[1], "Skript tessival/markt: log_string(\"Grüß dich\")");
  EXPECT_EQ(world.handledCalls.at(ScriptFn::log_string), 250u) << "still counted";
  resetScriptLogCount();
}

// A room whose one floor reaches 1000 around the origin: every spot of a
// group is free.
class GroupMoveTest : public GameApiSystemTest {
 protected:
  // The room is replaced by one whose nav mesh is a single floor square from -1000 to 1000 at
  // height 0.
  GroupMoveTest() {
    kit::RoomSpec spec;
    spec.faces = {kit::floorRect(-1000, -1000, 1000, 1000, 0)};
    world.room = std::make_unique<Room>();
    world.room->navMesh = readNavRoom(spec).mesh;
  }

  // The list of that many characters standing apart on the floor.
  std::vector<std::int32_t> group(std::size_t size) {
    // Each group gets a fresh list; character i stands at x = -500 + 50·i, z = -800, so the ninth
    // stands at x = -100.
    const std::int32_t address = call("alloc_space_in_general_heap()");
    std::vector<std::int32_t> ids;
    for (std::size_t i = 0; i < size; ++i) {
      ids.push_back(character({-500.0f + 50.0f * static_cast<float>(i), 0, -800}));
      call("fn_4(" + list(address) + ", " + std::to_string(ids.back()) + ")");
    }
    listAddress = address;
    return ids;
  }
  std::string destination(std::int32_t id) {
    const Character& c = *world.findCharacter(id);
    return c.path.empty() ? "-" : callArgument(c.path.back());
  }

  std::int32_t listAddress = 0;
};

TEST_F(GroupMoveTest, OneCharacterGoesToThePointOnTheFloor) {
  const std::vector<std::int32_t> ids = group(1);
  // A set exit shows that fn_99 clears it to -1.
  world.findCharacter(ids[0])->exitToTake = 3;
  call("fn_99(" + list(listAddress) + ", addr(spot))");
  // spot holds y 50, yet the destination's y is 0: the point is placed on the floor.
  EXPECT_EQ(destination(ids[0]), "100,0,-100");
  EXPECT_EQ(world.findCharacter(ids[0])->exitToTake, -1);
  call("fn_99(" + list(listAddress) + ", 5)");  // no position: nothing changes
  EXPECT_EQ(destination(ids[0]), "100,0,-100");
}

// The last added goes to the point; the others, in turn, to the seven
// spots 200 away at 0, 1, … 6 radians from +z; the ninth finds none left.
TEST_F(GroupMoveTest, NineCharactersShareSevenSpotsAroundThePoint) {
  const std::vector<std::int32_t> ids = group(9);
  call("fn_99(" + list(listAddress) + ", addr(spot))");
  EXPECT_EQ(destination(ids[8]), "100,0,-100");
  for (int k = 0; k < 7; ++k) {
    // Spot k lies 200 from the point at angle k from +z; for k = 0 it is (100, 0, 100).
    const Vec3 spot{100.0f + std::sin(static_cast<float>(k)) * 200.0f, 0.0f,
                    -100.0f + std::cos(static_cast<float>(k)) * 200.0f};
    // Spots are handed out from the second-last added backwards, so ids[7] takes spot 0 and ids[1]
    // takes spot 6.
    const Character& c = *world.findCharacter(ids[static_cast<std::size_t>(7 - k)]);
    ASSERT_FALSE(c.path.empty()) << k;
    EXPECT_NEAR(c.path.back().x, spot.x, 1.0f) << k;
    EXPECT_NEAR(c.path.back().z, spot.z, 1.0f) << k;
  }
  EXPECT_EQ(destination(ids[0]), "100,0,-100");
}

TEST_F(GameApiSystemTest, AListIsSentToAnExitsPointB) {
  enterWithKitHero(world, kit::kKitMarket, -1);
  const std::int32_t address = call("alloc_space_in_general_heap()");
  const std::int32_t id = character();
  call("fn_4(" + list(address) + ", " + std::to_string(id) + ")");
  call("fn_46(" + list(address) + ", 9)");
  EXPECT_TRUE(world.findCharacter(id)->path.empty()) << "no such exit";
  call("fn_46(" + list(address) + ", 2)");
  ASSERT_FALSE(world.findCharacter(id)->path.empty());
  EXPECT_EQ(callArgument(world.findCharacter(id)->path.back()), "200,30,230");
}

}  // namespace
}  // namespace halvex::game::test
