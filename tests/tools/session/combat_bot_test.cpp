// The combat bot's step on a World with doubles of the dialogue and the
// combat: what it sends for each state of dialogue, instruction word,
// hero and enemy, and when the tutorial's rooms are left, also when an
// update runs several ticks.

#include "engine/tools/session/combat_bot.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/game/turned_world.h"

namespace halvex::game::test {
namespace {

using Texts = std::vector<std::string>;

constexpr std::int32_t kFoe = 700;

class CombatBotTest : public TurnedWorldTest {
 protected:
  void SetUp() override {
    TurnedWorldTest::SetUp();
    combat->combatants[hero->id].characterId = hero->id;
  }

  // The commands of one step at the tick, as the log describes them.
  Texts step(std::int64_t tick) {
    world->tickCount = tick;
    std::vector<PlayerCommand> commands;
    bot.step(*world, commands);
    Texts out;
    for (const PlayerCommand& command : commands) out.push_back(describePlayerCommand(command));
    return out;
  }
  // Steps from the first tick to the last, every `every` ticks; each
  // command as "<tick>: <text>".
  Texts steps(std::int64_t first, std::int64_t last, std::int64_t every) {
    Texts out;
    for (std::int64_t t = first; t <= last; t += every) {
      for (const std::string& text : step(t)) out.push_back(std::to_string(t) + ": " + text);
    }
    return out;
  }
  void inRoom(const std::string& name) { world->room->name = name; }
  void setHouseWord(std::int32_t value) { world->variables.setRoomWord(kTutorialHouse, kRoomStateKey, value); }

  CombatBot bot;
};

TEST_F(CombatBotTest, StepAnswersDialoguesFollowsWordsAndAttacksOnItsBeat) {
  struct Case {
    const char* what;
    std::uint8_t dialogue;
    std::int64_t lineAge;  // ticks the line has been shown
    std::int64_t tick;
    std::string heard;  // the qualifier of a "system" event, "" for none
    bool heroIdle;
    bool enemy;
    std::int32_t inputState;
    Texts expected;
  };
  const std::string attack = "Aktion 1 Ziel " + std::to_string(kFoe);
  const std::vector<Case> cases = {
      {"a line shown 29 ticks", kDialogueLine, 29, 100, "", true, false, 1, {}},
      {"a line shown 30 ticks", kDialogueLine, 30, 100, "", true, false, 1, {"Dialog weiter"}},
      {"a line, and an enemy on the beat", kDialogueLine, 31, 100, "", true, true, 1, {"Dialog weiter"}},
      {"a question", kDialogueQuestion, 0, 100, "", true, true, 1, {"Dialog ja"}},
      {"the companion choice", kDialogueCompanionChoice, 0, 100, "l_attack", true, true, 1, {}},
      {"a trader", kDialogueTrader, 0, 100, "", true, true, 1, {}},
      {"a pause lets the hero fight", kDialoguePause, 0, 100, "", true, true, 1, {attack}},
      {"an enemy on a tick divisible by 4", kDialogueNone, 0, 100, "", true, true, 1, {attack}},
      {"off the beat", kDialogueNone, 0, 101, "", true, true, 1, {}},
      {"input state 2", kDialogueNone, 0, 100, "", true, true, 2, {}},
      {"the hero busy", kDialogueNone, 0, 100, "", false, true, 1, {}},
      {"no enemy", kDialogueNone, 0, 100, "", true, false, 1, {}},
      {"attack", kDialogueNone, 0, 101, "l_attack", true, false, 1, {"Aktion 1 Ziel 0"}},
      {"swipe_l, as written", kDialogueNone, 0, 101, "SWIPE_L", true, false, 1, {"Aktion 2 Ziel 0"}},
      {"swipe_r", kDialogueNone, 0, 101, "l_swipe_r", true, false, 1, {"Aktion 3 Ziel 0"}},
      {"lunge", kDialogueNone, 0, 101, "l_lunge", true, false, 1, {"Aktion 4 Ziel 0"}},
      {"turn", kDialogueNone, 0, 101, "l_turn", true, false, 1, {"Aktion 5 Ziel 0"}},
      {"dodge", kDialogueNone, 0, 101, "l_dodge", true, false, 1, {"Aktion 7 Ziel 0"}},
      {"an unknown word", kDialogueNone, 0, 101, "l_winken", true, false, 1, {}},
      {"a word, then the attack on the beat", kDialogueNone, 0, 100, "l_lunge", true, true, 1,
       {"Aktion 4 Ziel 0", attack}},
      {"a word waits for the busy hero", kDialogueNone, 0, 100, "l_attack", false, true, 1, {}},
  };
  place(kFoe, {100, 0, 100});
  for (const Case& c : cases) {
    bot = CombatBot{};
    if (!c.heard.empty()) bot.topicStarted("System", c.heard, "T");
    dialogue->talkState = c.dialogue;
    dialogue->lineStart = c.tick - c.lineAge;
    combat->foes = c.enemy ? std::set<std::int32_t>{kFoe} : std::set<std::int32_t>{};
    combat->combatants[hero->id].state = c.heroIdle ? kCombatReady : kCombatAttack;
    world->inputMode = c.inputState;
    EXPECT_EQ(step(c.tick), c.expected) << c.what;
  }
}

TEST_F(CombatBotTest, AWordWaitsForTheHeroAndAnotherEventLeavesIt) {
  bot.topicStarted("SYSTEM", "L_ATTACK", "T");
  bot.topicStarted("VMRKAR", "NULL", "KAR_1");  // not an instruction
  combat->combatants[hero->id].state = kCombatAttack;
  EXPECT_EQ(step(101), Texts{});
  combat->combatants[hero->id].state = kCombatReady;
  EXPECT_EQ(step(102), Texts{"Aktion 1 Ziel 0"});
  EXPECT_EQ(step(103), Texts{});  // used up
}

TEST_F(CombatBotTest, ShieldIsRaisedOnTheNextTwentySteps) {
  bot.topicStarted("system", "l_shield", "T");
  Texts expected;
  for (std::int64_t t = 201; t <= 220; ++t) expected.push_back(std::to_string(t) + ": Aktion 8 Ziel 0");
  EXPECT_EQ(steps(201, 240, 1), expected);
}

TEST_F(CombatBotTest, NothingWithoutHeroOrRoom) {
  place(kFoe, {100, 0, 100});
  dialogue->talkState = kDialogueQuestion;
  world->party.clear();
  EXPECT_EQ(step(100), Texts{});
}

// The house is left 40 ticks after the hero's event brought the bot there
// with word 8 at 1, and 60 ticks after word 8 became 3; the inner room 20
// ticks after each entry. An update of one tick lands on those ticks; one
// of three ticks sends each move once, at its first step past the tick.
TEST_F(CombatBotTest, TheTutorialRoomsAreLeftOnceAtOrAfterTheirTicks) {
  struct Case {
    std::int64_t every;
    Texts house;
    Texts houseAfterFight;
    Texts inner;
  };
  const std::vector<Case> cases = {
      {1, {"140: Ausgang 2 laufend"}, {"560: Ausgang 0"}, {"1020: Ausgang 0 laufend", "1520: Ausgang 0 laufend"}},
      {3, {"142: Ausgang 2 laufend"}, {"560: Ausgang 0"}, {"1021: Ausgang 0 laufend", "1521: Ausgang 0 laufend"}},
  };
  for (const Case& c : cases) {
    bot = CombatBot{};
    bot.topicStarted("S_VMRHUR", "", "T");
    inRoom(kTutorialHouse);
    setHouseWord(1);
    EXPECT_EQ(steps(100, 400, c.every), c.house) << c.every;
    setHouseWord(3);
    EXPECT_EQ(steps(500, 900, c.every), c.houseAfterFight) << c.every;

    setHouseWord(1);
    inRoom(kTutorialInnerRoom);
    Texts inner = steps(1000, 1300, c.every);
    inRoom("probe/wende");
    step(1400);
    inRoom(kTutorialInnerRoom);  // a second entry
    for (const std::string& line : steps(1500, 1800, c.every)) inner.push_back(line);
    EXPECT_EQ(inner, c.inner) << c.every;
  }
}

TEST_F(CombatBotTest, TheHouseWaitsForTheHerosEvent) {
  inRoom(kTutorialHouse);
  setHouseWord(1);
  place(kFoe, {100, 0, 100});
  combat->foes = {kFoe};
  // Without the event the house is a room to fight in.
  const Texts sent = steps(100, 200, 1);
  ASSERT_EQ(sent.size(), 26u);
  EXPECT_EQ(sent.front(), "100: Aktion 1 Ziel " + std::to_string(kFoe));
}

}  // namespace
}  // namespace halvex::game::test
