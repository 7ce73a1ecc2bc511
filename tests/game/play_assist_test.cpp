// The play aids, tick by tick, on a World with doubles of the dialogue and
// the combat: when conversations are clicked on, what the session's values
// leave alone, and the aids that click zones, remove enemies, heal and
// attack.

#include "engine/game/play_assist.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/game/turned_world.h"
#include "tests/world/captured_log.h"

namespace halvex::game::test {
namespace {

using Texts = std::vector<std::string>;

// Builds on TurnedWorldTest, whose dialogue and combat doubles and recorded calls the tests read.
// The aid keeps its own counts from tick to tick, so a test resets it by assigning a fresh
// PlayAssist.
class PlayAssistTest : public TurnedWorldTest {
 protected:
  // Runs the aids that many times without World ticks; the commands they
  // queued, each as "<call>: <text>", calls counted from 0.
  Texts run(std::int32_t calls, std::int32_t changeEvery = 0) {
    Texts out;
    for (std::int32_t i = 0; i < calls; ++i) {
      // With changeEvery = 6, the change count rises before calls 0, 6, 12 and so on, which makes
      // the conversation count as changed at those calls.
      if (changeEvery > 0 && i % changeEvery == 0) ++dialogue->changes;
      // The queue is cleared before each tick so that every command is tagged with the call that
      // made it. It is cleared again at the end so that a later hand-made tick starts empty.
      world->commandQueue.clear();
      assist.tick(*world);
      for (const PlayerCommand& command : world->commandQueue) {
        out.push_back(std::to_string(i) + ": " + describePlayerCommand(command));
      }
    }
    world->commandQueue.clear();
    return out;
  }

  static std::int64_t countStarting(const Texts& lines, const std::string& start) {
    return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(start); });
  }

  PlayAssist assist;
};

TEST_F(PlayAssistTest, ConversationsAreClickedOnOnceTheyStayUnchanged) {
  struct Case {
    const char* what;
    std::uint8_t state;
    std::int32_t changeEvery;  // 0: only when it appears
    Texts expected;
  };
  // A line is clicked 41 calls after it last changed and the other kinds 6 after, and each click
  // restarts the wait: 41 and 82, or 6, 12 and 18. Changing every 6 calls restarts the wait just
  // before it would fire, so nothing is clicked. Changing every 7 lets it fire at 6 and at 13,
  // which is 6 after the change at 7.
  const std::vector<Case> cases = {
      {"a line after 41 ticks", kDialogueLine, 0, {"41: Dialog weiter", "82: Dialog weiter"}},
      {"a question after 6", kDialogueQuestion, 0, {"6: Dialog ja", "12: Dialog ja", "18: Dialog ja"}},
      {"a question changing every 6 ticks", kDialogueQuestion, 6, {}},
      {"a question changing every 7 ticks", kDialogueQuestion, 7, {"6: Dialog ja", "13: Dialog ja"}},
      {"the companion choice after 6", kDialogueCompanionChoice, 0,
       {"6: Gefährten 2", "12: Gefährten 2", "18: Gefährten 2"}},
      {"a trader after 6", kDialogueTrader, 0, {"6: Händler verlassen", "12: Händler verlassen", "18: Händler verlassen"}},
      {"a pause", kDialoguePause, 0, {}},
      {"no conversation", kDialogueNone, 0, {}},
  };
  for (const Case& c : cases) {
    // A fresh PlayAssist drops the wait counted during the previous case.
    assist = PlayAssist{};
    dialogue->talkState = c.state;
    dialogue->offered = {17, 23};
    ++dialogue->changes;  // it appears
    // 90 calls for a line, since its clicks fall at 41 and 82; 20 calls reach every click of the
    // other kinds.
    const std::int32_t calls = c.state == kDialogueLine ? 90 : 20;
    EXPECT_EQ(run(calls, c.changeEvery), c.expected) << c.what;
  }

  // The companions offered are taken whole; "nein" when asked to.
  assist = PlayAssist{};
  assist.questionAnswer = false;
  dialogue->talkState = kDialogueQuestion;
  ++dialogue->changes;
  EXPECT_EQ(run(7), Texts{"6: Dialog nein"});
  dialogue->talkState = kDialogueCompanionChoice;
  ++dialogue->changes;
  // Six calls bring the aid to the point where the next tick answers. That tick is made by hand so
  // its command can be read from the queue, which run would clear.
  run(6);
  assist.tick(*world);
  ASSERT_EQ(world->commandQueue.size(), 1u);
  EXPECT_EQ(world->commandQueue[0].companions, (std::vector<std::int32_t>{17, 23}));
}

TEST_F(PlayAssistTest, TheSessionsValuesEndNoFilmAndClickNoZone) {
  CapturedLog log;
  world->storyState.filmName = "intro";
  // With its defaults, the aid queues nothing over 160 ticks, leaves the film running and logs
  // nothing.
  EXPECT_EQ(run(160), Texts{});
  EXPECT_EQ(world->storyState.filmName, "intro");
  EXPECT_TRUE(assist.skippedFilms.empty());
  EXPECT_EQ(countStarting(log.lines(), "Takt "), 0);

  // With skipFilms, a single tick ends the film, clears its name, records it and logs its end.
  assist.skipFilms = true;
  run(1);
  EXPECT_TRUE(world->storyState.filmName.empty());
  EXPECT_EQ(assist.skippedFilms, Texts{"intro"});
  EXPECT_EQ(countStarting(log.lines(), "Takt 0: Film intro zu Ende"), 1);
}

TEST_F(PlayAssistTest, ZonesAreClickedEveryHundredTicksOutsideConversations) {
  CapturedLog log;
  assist.clickZones = true;
  // The first click comes on the 50th call and then every 100 calls after: the 150th falls in a
  // pause and is withheld, and the 250th clicks again. The counting goes on across run calls
  // because the aid is not reset.
  run(49);
  EXPECT_EQ(countStarting(log.lines(), "Takt 0: Klickfläche"), 0);
  run(1);  // the 50th
  EXPECT_EQ(log.lines(), Texts{"Takt 0: Klickfläche 20 (global_zone_type)"});
  dialogue->talkState = kDialoguePause;
  run(100);  // the 150th, in a pause
  EXPECT_EQ(countStarting(log.lines(), "Takt 0: Klickfläche"), 1);
  dialogue->talkState = kDialogueNone;
  run(100);
  EXPECT_EQ(countStarting(log.lines(), "Takt 0: Klickfläche"), 2);
}

TEST_F(PlayAssistTest, HostilesGoAfterAHundredTicks) {
  assist.removeHostiles = true;
  place(20, {0, 0, 300});
  place(21, {0, 0, 500}, false);
  // After 100 calls nothing is removed. The 101st removes only the foe 20 and leaves the non-foe
  // 21 and the hero.
  run(100);
  EXPECT_EQ(world->findCharacter(20)->removed, 0);
  run(1);
  EXPECT_EQ(world->findCharacter(20)->removed, 1);
  EXPECT_EQ(world->findCharacter(21)->removed, 0);
  EXPECT_EQ(hero->removed, 0);
}

TEST_F(PlayAssistTest, HealingRaisesTheWoundedLivingMembersToTheirMaximum) {
  assist.healParty = true;
  Character& companion = *world->findCharacter(world->party[1].characterId);
  hero->hitPoints = 10;
  hero->maxHitPoints = 60;
  companion.hitPoints = 45;
  companion.maxHitPoints = 45;
  // Only the calls from the two runs below are compared.
  calls.clear();
  run(1);
  // The first run heals the hero to 60 and skips the companion at full health. Now the companion
  // is wounded but dead, so the second run skips it again, while the hero, whose hit points the
  // double never raised, is healed once more.
  companion.hitPoints = 5;
  companion.dead = 1;
  run(1);
  Texts heals;
  for (const std::string& line : calls) {
    if (line.starts_with("combat.heal")) heals.push_back(line);
  }
  const std::string heroHeal = "combat.heal " + std::to_string(hero->id) + " 60";
  EXPECT_EQ(heals, (Texts{heroHeal, heroHeal}));  // the double heals nobody
}

TEST_F(PlayAssistTest, AttacksTheNearestEngagedEnemyEveryFourthTick) {
  assist.autoAttack = true;
  place(20, {0, 0, 300});
  place(21, {0, 0, 200});
  calls.clear();
  EXPECT_EQ(run(8), Texts{});  // nobody engaged
  // The aid asks on calls 3 and 7, counted from 0, for the nearest engaged enemy, with a reach of
  // 100000 and a cone of 0. Nothing is engaged, so no attack is queued.
  const std::string asked = "combat.nearestEnemy " + std::to_string(hero->id) + " 100000 0 1";
  EXPECT_EQ(calls, (Texts{asked, asked}));  // at the 4th and the 8th tick

  combat->engaged = {21};
  // Once 21 is engaged, the double answers with it, and action 1 aimed at it is queued on calls 3
  // and 7.
  EXPECT_EQ(run(8), (Texts{"3: Aktion 1 Ziel 21", "7: Aktion 1 Ziel 21"}));
  dialogue->talkState = kDialogueLine;
  EXPECT_EQ(countStarting(run(8), ""), 0);  // a conversation holds it
  dialogue->talkState = kDialoguePause;
  EXPECT_EQ(run(4), Texts{"3: Aktion 1 Ziel 21"});
  // With inputMode 4, no attack is queued even though 21 is engaged and there is only a pause.
  world->inputMode = 4;
  EXPECT_EQ(run(8), Texts{});
}

}  // namespace
}  // namespace halvex::game::test
