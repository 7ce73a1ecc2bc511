// The autopilot runs routes: a failing line and its message, the end of a
// route with its play-through save or without one, the steps counted over
// routes, and the program's first route on the kit's tutorial.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/game/game_session.h"
#include "engine/game/session_state.h"
#include "engine/tools/autopilot/routes.h"
#include "tests/tools/autopilot_world.h"

namespace halvex::game::test {
namespace {

TEST_F(AutopilotTest, AFailingLineDumpsTheStatusThenGivesTheRouteMessage) {
  world.startInRoom(kit::kKitStartRoom, -1, 0);
  pilot.lastRoom = kit::kKitStartRoom;
  Texts messagesWhilePrinting;
  pilot.onLine = [&](const std::string& line) {
    lines.push_back(line);
    messagesWhilePrinting.push_back(pilot.routeMessage);
  };
  pilot.routeMessage = "vom letzten Mal";
  pilot.stepCount = 5;
  const std::int64_t before = world.tickCount;

  EXPECT_FALSE(pilot.runRoute("03_probe", "# Kopf\r\n\r\nwait 2\r\n  free 3 \t \r\nwait 50\r\n"));
  EXPECT_EQ(pilot.routeMessage, "03_probe.route Zeile 4 (  free 3 \t): nach 3 Takten nicht eingetreten");
  EXPECT_EQ(pilot.failureReason, "nach 3 Takten nicht eingetreten");
  EXPECT_EQ(pilot.routeName, "03_probe");
  EXPECT_EQ(pilot.currentLine, "  free 3 \t");
  EXPECT_EQ(pilot.stepCount, 7);
  EXPECT_EQ(world.tickCount - before, 5);  // the last wait is never read
  EXPECT_TRUE(pilot.playthroughSaves.empty());
  // The dump came while the route message was still empty.
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.starts_with("     --- tessival/dockside "); }));
  EXPECT_EQ(messagesWhilePrinting, Texts(lines.size(), ""));
}

TEST_F(AutopilotTest, ARouteEndingWithTheGameEndedIsNotSaved) {
  world.startInRoom(kit::kKitTutorialInner, -1, 0);
  world.storyState.gameEnded = 1;
  EXPECT_TRUE(pilot.runRoute("34_finale", "wait 1"));
  EXPECT_TRUE(pilot.playthroughSaves.empty());
  EXPECT_EQ(pilot.routeMessage, "");
}

TEST_F(AutopilotTest, AFailedSaveFailsTheRouteWithoutARouteMessage) {
  pilot.routeMessage = "vom letzten Mal";
  EXPECT_FALSE(pilot.runRoute("01_probe", "# nur ein Kommentar\r\n"));  // without a room nothing can be saved
  EXPECT_EQ(pilot.failureReason, "Speichern nicht möglich");
  EXPECT_EQ(pilot.routeMessage, "");
  EXPECT_EQ(pilot.stepCount, 0);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].starts_with("     --- kein Raum geladen, Takt ")) << lines[0];
}

TEST_F(AutopilotTest, RoutesOneAfterTheOtherEachWithItsSave) {
  world.startInRoom(kit::kKitTutorialInner, -1, 0);
  ASSERT_TRUE(pilot.runRoute("01_erste", "wait 1\r\n")) << pilot.failureReason;
  EXPECT_EQ(pilot.stepCount, 1);
  ASSERT_TRUE(pilot.runRoute("02_zweite", "# weiter\r\nwait 1\r\n\r\nwait 2")) << pilot.failureReason;
  EXPECT_EQ(pilot.stepCount, 3);
  EXPECT_EQ(pilot.currentLine, "wait 2");
  std::vector<std::string> saved;
  for (const auto& [name, state] : pilot.playthroughSaves) saved.push_back(name);
  EXPECT_EQ(saved, (std::vector<std::string>{"01_erste", "02_zweite"}));
  EXPECT_EQ(pilot.playthroughSaves.at("02_zweite"), writeSessionState(world));
}

// The program's first route from a new game of the tutorial to its save.
TEST_F(TutorialFolderTest, TheFirstRouteRunsThroughItsSave) {
  GameSession session(root());
  session.start(GameStartOptions{});
  Autopilot pilot(root(), session.world(), session.itemSystem());
  Texts lines;
  pilot.onLine = [&lines](const std::string& line) { lines.push_back(line); };

  const Route route = builtInRoute("01_tessival");
  const bool ran = pilot.runRoute(route.name, route.text);
  ASSERT_TRUE(ran) << pilot.routeMessage << pilot.failureReason;
  EXPECT_EQ(pilot.stepCount, 16);
  EXPECT_TRUE(pilot.playthroughSaves.contains("01_tessival"));
  EXPECT_EQ(session.world().variables.getRoomWord(kit::kKitTutorialHouse, kRoomStateKey), 3);
  for (const std::int32_t type : kit::kitTutorial().chestItems) {
    const ItemRecord* item = pilot.findCarriedItem(type);
    ASSERT_NE(item, nullptr) << type;
    EXPECT_TRUE(item->equipped) << type;
  }
}

}  // namespace
}  // namespace halvex::game::test
