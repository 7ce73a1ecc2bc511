// The autopilot's play-through saves, and a new game of the kit's
// tutorial played by the autopilot's waits alone.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/game/game_session.h"
#include "engine/game/session_state.h"
#include "tests/tools/autopilot_world.h"

namespace halvex::game::test {
namespace {

class PlaythroughTest : public AutopilotTest {
 protected:
  void SetUp() override {
    AutopilotTest::SetUp();
    world.startInRoom(kit::kKitTutorialInner, -1, 0);
  }
};

TEST_F(PlaythroughTest, ASaveIsAppliedAtOnceAndGivesTheStateBack) {
  ASSERT_TRUE(pilot.savePlaythrough("01_tessival"));
  const std::vector<std::uint8_t> saved = pilot.playthroughSaves.at("01_tessival");
  EXPECT_EQ(writeSessionState(world), saved);
  const std::int64_t savedTick = world.tickCount;

  for (int i = 0; i < 40; ++i) pilot.tick();
  std::int64_t tickBeforeLoad = -1;
  pilot.beforeLoad = [&] { tickBeforeLoad = world.tickCount; };
  ASSERT_TRUE(pilot.loadPlaythrough("01_tessival"));
  EXPECT_EQ(tickBeforeLoad, savedTick + 40);  // called before the state was applied
  EXPECT_EQ(world.tickCount, savedTick);
  EXPECT_EQ(writeSessionState(world), saved);

  // A second save of the route replaces the first.
  for (int i = 0; i < 10; ++i) pilot.tick();
  ASSERT_TRUE(pilot.savePlaythrough("01_tessival"));
  EXPECT_EQ(pilot.playthroughSaves.size(), 1u);
  EXPECT_NE(pilot.playthroughSaves.at("01_tessival"), saved);
}

TEST_F(PlaythroughTest, NoRoomNoteForTheRoomALoadBringsBack) {
  pilot.tick();
  ASSERT_TRUE(pilot.savePlaythrough("inner"));
  world.changeRoom(kit::kKitTutorialHouse, 2, true);
  pilot.tick();
  lines.clear();
  ASSERT_TRUE(pilot.loadPlaythrough("inner"));
  pilot.tick();
  EXPECT_EQ(lines, Texts{});
  EXPECT_EQ(pilot.lastRoom, kit::kKitTutorialInner);
}

TEST_F(AutopilotTest, SavesThatCannotBeMadeOrAreMissingFail) {
  EXPECT_FALSE(pilot.loadPlaythrough("x"));
  EXPECT_EQ(pilot.failureReason, "Spielstand x fehlt");

  // Without a room the game can never be saved.
  EXPECT_FALSE(pilot.savePlaythrough("x"));
  EXPECT_EQ(pilot.failureReason, "Speichern nicht möglich");
  EXPECT_TRUE(pilot.playthroughSaves.empty());
  EXPECT_EQ(pilot.playAssist.tickCount, kPlaythroughSaveLimit);
}

// A new game: the autopilot's aids click the hero's line on, the story
// takes the hero into the house; the dump, a play-through save applied at
// once, and the game goes on from it into the inner room and back to the
// lessons, whose attack and shield the autopilot carries out.
TEST_F(TutorialFolderTest, TheAutopilotWaitsItsWayIntoTheTutorial) {
  GameSession session(root());
  session.start(GameStartOptions{});
  World& world = session.world();
  Autopilot pilot(root(), world, session.itemSystem());
  Texts lines;
  pilot.onLine = [&lines](const std::string& line) { lines.push_back(line); };

  ASSERT_TRUE(pilot.waitUntil(pilot.roomReachedCondition(kit::kKitTutorialHouse), 3000)) << pilot.failureReason;
  ASSERT_TRUE(pilot.waitFree(600)) << pilot.failureReason;
  ASSERT_FALSE(lines.empty());
  EXPECT_TRUE(lines.back().starts_with("     > tessival/vemhouse (Variante 0, Zustand 1, Takt ")) << lines.back();

  lines.clear();
  pilot.dumpStatus();
  ASSERT_FALSE(lines.empty());
  EXPECT_TRUE(lines.front().starts_with("     --- tessival/vemhouse Variante 0 Zustand 1, ")) << lines.front();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.starts_with("       Held HVEMUR bei "); }));

  ASSERT_TRUE(pilot.savePlaythrough("01_tessival")) << pilot.failureReason;
  EXPECT_EQ(pilot.lastRoom, kit::kKitTutorialHouse);

  PlayerCommand inside;
  inside.kind = kCommandExit;
  inside.exit = 2;
  inside.running = true;
  world.queueCommand(inside);
  ASSERT_TRUE(pilot.waitUntil(pilot.roomReachedCondition(kit::kKitTutorialInner), 600)) << pilot.failureReason;
  ASSERT_TRUE(pilot.waitFree(600)) << pilot.failureReason;
  PlayerCommand back = inside;
  back.exit = 0;
  world.queueCommand(back);
  ASSERT_TRUE(pilot.waitUntil(pilot.roomStateCondition(kit::kKitTutorialHouse, 2), 600)) << pilot.failureReason;
  ASSERT_TRUE(pilot.waitUntil([&] { return pilot.instructionWord == "shield"; }, 2000)) << pilot.failureReason;
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.starts_with("     > tessival/veminner ("); }));
}

}  // namespace
}  // namespace halvex::game::test
