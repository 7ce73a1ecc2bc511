// The autopilot's tick (the tutorial's exercises and shield, the room
// note, the hook), its healing and its waiting.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/rules/character_name_key.h"
#include "tests/kit/kit_items.h"
#include "tests/tools/autopilot_world.h"

namespace halvex::game::test {
namespace {

class ExerciseTest : public AutopilotTest {
 protected:
  void SetUp() override {
    AutopilotTest::SetUp();
    world.startInRoom(kit::kKitTutorialHouse, -1, 0);
    calls.clear();
  }
  // Ticks n times; the aid ticks at which an action was asked for, with
  // the action: "<aid tick>:<action>".
  Texts run(std::int32_t n) {
    Texts asked;
    for (std::int32_t i = 0; i < n; ++i) {
      // Each tick's new actions are tagged with the aid tick count as it stands after that tick,
      // so the label is the count at which the action was asked for.
      const std::size_t before = actions().size();
      pilot.tick();
      const Texts now = actions();
      for (std::size_t k = before; k < now.size(); ++k) {
        asked.push_back(std::to_string(pilot.playAssist.tickCount) + ":" + now[k]);
      }
    }
    return asked;
  }
  // Ticks until the conversation is over.
  void finishConversation() {
    // The 200-tick bound turns a conversation that never closes into a failed assertion instead of
    // an endless loop.
    for (std::int32_t i = 0; i < 200 && world.dialogue().state() != kDialogueNone; ++i) pilot.tick();
    ASSERT_EQ(world.dialogue().state(), kDialogueNone);
  }
};

// "l_attack" makes the word "attack": an attack every 45 aid ticks once
// the line is over, kept after it, held back while the input state is not
// 1, and dropped when a conversation of another event begins.
TEST_F(ExerciseTest, AnAttackLessonQueuesAnAttackEvery45AidTicksUntilAnotherEvent) {
  ASSERT_TRUE(world.dialogue().start("SYSTEM", "L_ATTACK"));
  pilot.tick();
  EXPECT_EQ(pilot.instructionWord, "attack");
  EXPECT_EQ(run(30), Texts{});  // the line is still up
  finishConversation();
  // From 88 the ninety-five ticks reach aid ticks 89 to 183, so the multiples of 45 in reach are
  // 90, 135 and 180, each asking for action 1.
  pilot.playAssist.tickCount = 88;
  EXPECT_EQ(run(95), (Texts{"90:1", "135:1", "180:1"}));

  // Forty-five ticks in a cut scene cover one full period, so an attack would fall among them if
  // the input state did not hold it back.
  world.inputMode = kInputModeCutScene;
  EXPECT_EQ(run(45), Texts{});
  world.inputMode = kInputModeNormal;

  // A conversation of an event other than SYSTEM clears the word at once; the 100 quiet ticks
  // afterwards span more than two periods.
  ASSERT_TRUE(world.dialogue().start("HAFENRUF", ""));
  pilot.tick();
  EXPECT_EQ(pilot.instructionWord, "");
  finishConversation();
  EXPECT_EQ(run(100), Texts{});
}

// The word table with its two spellings of the swipes; unknown words do
// nothing.
TEST_F(ExerciseTest, EachLessonWordQueuesItsAction) {
  // Both spellings of a swipe give the same action, and an unknown word such as winken asks for
  // nothing.
  const std::vector<std::pair<std::string, std::string>> table = {
      {"attack", "1"}, {"swipe_l", "2"}, {"swipel", "2"}, {"swipe_r", "3"}, {"swiper", "3"},
      {"lunge", "4"},  {"turn", "5"},    {"dodge", "7"},  {"winken", ""},
  };
  for (const auto& [word, action] : table) {
    pilot.instructionWord = word;
    // At 44 the single tick lands on aid tick 45, the first multiple of 45, so each known word
    // asks for its action exactly once.
    pilot.playAssist.tickCount = 44;
    calls.clear();
    EXPECT_EQ(run(1), action.empty() ? Texts{} : Texts{"45:" + action}) << word;
  }
}

TEST_F(ExerciseTest, TheShieldIsHeldFor30OfEvery90AidTicks) {
  ASSERT_TRUE(world.dialogue().start("SYSTEM", "L_SHIELD"));
  finishConversation();
  EXPECT_EQ(pilot.instructionWord, "shield");
  // From 59 the 120 ticks reach aid ticks 60 to 179; the shield, action 8, is asked for on 90 to
  // 119 only, the ticks whose remainder by 90 is below 30, once on each of them.
  pilot.playAssist.tickCount = 59;
  const Texts asked = run(120);  // aid ticks 60 to 179
  Texts expected;
  for (std::int32_t t = 90; t < 120; ++t) expected.push_back(std::to_string(t) + ":8");
  EXPECT_EQ(asked, expected);
}

TEST_F(AutopilotTest, TheRoomIsNotedOncePerEntryAndTheHookComesLast) {
  pilot.tick();
  EXPECT_EQ(lines, Texts{});  // no room

  Texts seenByHook;
  std::int64_t hookTick = -1;
  // The hook copies the lines it sees, which shows that the room note of the same tick is already
  // printed when it runs.
  pilot.onTick = [&] {
    seenByHook = lines;
    hookTick = world.tickCount;
  };
  world.startInRoom(kit::kKitTutorialInner, -1, 0);
  const std::int64_t t = world.tickCount;
  pilot.tick();
  pilot.tick();
  // The note names the tick count after the first tick, t + 1; the second tick adds no note
  // because the room has not changed, and the hook's last call saw t + 2.
  const std::string inner = "     > tessival/veminner (Variante 0, Zustand " +
                            std::to_string(world.variables.getRoomWord(kit::kKitTutorialInner, kRoomStateKey)) +
                            ", Takt " + std::to_string(t + 1) + ")";
  EXPECT_EQ(lines, Texts{inner});
  EXPECT_EQ(seenByHook, Texts{inner});
  EXPECT_EQ(hookTick, t + 2);

  // Leaving for the house and coming back notes each entry, even a return to the room noted
  // before, for three notes in all.
  world.changeRoom(kit::kKitTutorialHouse, 2, true);
  pilot.tick();
  world.changeRoom(kit::kKitTutorialInner, 0, true);
  pilot.tick();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_TRUE(lines[1].starts_with("     > tessival/vemhouse (Variante 0, Zustand 1, Takt ")) << lines[1];
  EXPECT_TRUE(lines[2].starts_with("     > tessival/veminner (")) << lines[2];
}

class HealTest : public AutopilotTest {
 protected:
  void SetUp() override {
    // A maximum of 30 and 9 hit points put the hero below a third; aid tick 60 is a multiple of
    // 30, so healing is allowed at the start of each test.
    AutopilotTest::SetUp();
    world.startInRoom(kit::kKitTutorialInner, -1, 0);
    hero = world.selectedCharacter();
    hero->maxHitPoints = 30;
    hero->hitPoints = 9;
    pilot.playAssist.tickCount = 60;
  }
  std::string heroKey() const { return characterNameKey(*hero); }

  Character* hero = nullptr;
};

TEST_F(HealTest, FoodComesFirstThenTheHelpCountedByRoom) {
  pilot.healHelp = true;
  items.giveItem(heroKey(), kit::kKitFood, 1, false);
  // Food is used first and heals by its own amount without counting a help.
  pilot.healParty();
  EXPECT_EQ(hero->hitPoints, 9 + kit::kKitFoodHealing);
  EXPECT_EQ(pilot.helpCount(), 0);

  hero->hitPoints = 9;  // no food left
  // With no food the help fills the hero up to the maximum and is counted under the loaded room's
  // name.
  pilot.healParty();
  EXPECT_EQ(hero->hitPoints, 30);
  EXPECT_EQ(pilot.helps, (std::map<std::string, std::int32_t>{{kit::kKitTutorialInner, 1}}));
  EXPECT_EQ(pilot.helpSummary(), "fertig, Hilfen: 1");

  hero->hitPoints = 9;
  // Without healHelp the same wounded hero is left as he is.
  pilot.healHelp = false;
  pilot.healParty();
  EXPECT_EQ(hero->hitPoints, 9);
}

TEST_F(HealTest, HealsOnlyBelowAThirdAndOnlyEvery30thAidTick) {
  pilot.healHelp = true;
  hero->hitPoints = 10;  // exactly a third
  pilot.healParty();
  EXPECT_EQ(hero->hitPoints, 10);

  hero->hitPoints = 9;
  // Aid tick 61 is no multiple of 30, so a hero below a third still gets nothing.
  pilot.playAssist.tickCount = 61;
  pilot.healParty();
  EXPECT_EQ(hero->hitPoints, 9);
}

TEST_F(TutorialFolderTest, NothingIsHealedWithoutACombatSystem) {
  GameData catalogue = buildGameData(root());
  ItemSystem items{catalogue, loadDoorKeysAndAmmo(root())};
  CallLines calls;
  RecordingCombatSink sink{calls};
  // This World is built with null in several of its slots; with it even a hero at 1 hit point with
  // the help on is neither healed nor counted.
  World world{root(), nullptr, &sink, &items, nullptr, nullptr, gameWorldRules()};
  world.startInRoom(kit::kKitTutorialInner, -1, 0);
  Autopilot pilot{root(), world, items};
  pilot.healHelp = true;
  world.selectedCharacter()->hitPoints = 1;
  pilot.healParty();
  EXPECT_EQ(world.selectedCharacter()->hitPoints, 1);
  EXPECT_EQ(pilot.helpCount(), 0);
}

TEST_F(AutopilotTest, WaitUntilTicksUntilItsConditionHoldsOrFails) {
  struct Case {
    std::string name;
    std::int32_t limit;
    bool holds;      // the condition holds at once
    bool ended;      // the game has ended
    bool heroDead;
    bool result;
    std::string reason;
    std::int64_t ticks;
  };
  // The condition is tested before the end of the game, so a holding condition wins even after the
  // end; a limit of 0 or below fails without a tick, an ended game fails leaving the reason as it
  // was, and a dead hero fails with Held tot.
  const std::vector<Case> cases = {
      {"holds at once", 10, true, false, false, true, "vorher", 0},
      {"limit 0", 0, false, false, false, false, "nach 0 Takten nicht eingetreten", 0},
      {"limit -5", -5, false, false, false, false, "nach -5 Takten nicht eingetreten", 0},
      {"game ended", 10, false, true, false, false, "vorher", 0},
      {"game ended, holding", 10, true, true, false, true, "vorher", 0},
      {"hero dead", 10, false, false, true, false, "Held tot", 0},
      {"never", 20, false, false, false, false, "nach 20 Takten nicht eingetreten", 20},
  };
  for (const Case& c : cases) {
    world.startInRoom(kit::kKitTutorialInner, -1, 0);
    world.storyState.gameEnded = c.ended ? 1 : 0;
    world.selectedCharacter()->dead = c.heroDead ? 1 : 0;
    // Preset so that the cases that keep the reason, success and the ended game, can be told from
    // those that write it.
    pilot.failureReason = "vorher";
    const std::int64_t start = world.tickCount;
    const bool holds = c.holds;
    EXPECT_EQ(pilot.waitUntil([holds] { return holds; }, c.limit), c.result) << c.name;
    EXPECT_EQ(pilot.failureReason, c.reason) << c.name;
    EXPECT_EQ(world.tickCount - start, c.ticks) << c.name;
  }
}

TEST_F(AutopilotTest, ConditionsOfRoomsAndTheGame) {
  world.startInRoom(kit::kKitTutorialInner, -1, 0);
  EXPECT_TRUE(pilot.roomReachedCondition(kit::kKitTutorialInner)());
  EXPECT_FALSE(pilot.roomReachedCondition(kit::kKitTutorialHouse)());
  // The state word is read from the variables, so it counts for a room that is not loaded.
  world.variables.setRoomWord(kit::kKitTutorialHouse, kRoomStateKey, 3);  // a room not loaded
  EXPECT_TRUE(pilot.roomStateCondition(kit::kKitTutorialHouse, 3)());
  EXPECT_FALSE(pilot.roomStateCondition(kit::kKitTutorialHouse, 2)());
  EXPECT_FALSE(pilot.gameEndedCondition()());
  world.storyState.gameEnded = 1;
  EXPECT_TRUE(pilot.gameEndedCondition()());
}

// Free: more than 60 consecutive tests with the hero in control; a test
// without control starts the count again.
TEST_F(AutopilotTest, FreeNeedsMoreThan60ConsecutiveTestsInControl) {
  world.startInRoom(kit::kKitTutorialInner, -1, 0);
  const WaitCondition free = pilot.freeCondition();
  // Sixty tests in control are not enough; the cut-scene test resets the count, and only the 61st
  // test of the next run holds.
  for (std::int32_t i = 0; i < 60; ++i) ASSERT_FALSE(free()) << i;
  world.inputMode = kInputModeCutScene;
  EXPECT_FALSE(free());
  world.inputMode = kInputModeNormal;
  for (std::int32_t i = 0; i < 60; ++i) ASSERT_FALSE(free()) << i;
  EXPECT_TRUE(free());
  EXPECT_FALSE(pilot.freeCondition()());  // a new condition counts anew

  const std::int64_t start = world.tickCount;
  // waitFree tests once before its first tick, so the 61 tests it needs take exactly 60 ticks.
  EXPECT_TRUE(pilot.waitFree(100));
  EXPECT_EQ(world.tickCount - start, 60);
}

}  // namespace
}  // namespace halvex::game::test
