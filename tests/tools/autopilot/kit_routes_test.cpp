// The kit routes as the test build's engine carries them: played in order
// by one autopilot on a session of the kit routes' game, from a new game to
// its end; and a failing route stopping at its line.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "common/files.h"
#include "engine/game/game_session.h"
#include "engine/tools/autopilot/route_step.h"
#include "engine/tools/autopilot/routes.h"
#include "tests/tools/autopilot_world.h"

namespace halvex::game::test {
namespace {

std::string fileText(const std::string& path) {
  const ByteBuffer bytes = readFile(path);
  return std::string(bytes.begin(), bytes.end());
}

std::string lastLines(const Texts& lines, std::size_t count) {
  std::string text;
  for (std::size_t i = lines.size() > count ? lines.size() - count : 0; i < lines.size(); ++i) {
    text += lines[i] + "\n";
  }
  return text;
}

class KitRoutesTest : public RouteGameFolderTest {
 protected:
  void SetUp() override {
    session.start(GameStartOptions{});
    pilot.onLine = [this](const std::string& line) { lines.push_back(line); };
  }

  GameSession session{root()};
  Autopilot pilot{root(), session.world(), session.itemSystem()};
  Texts lines;
};

TEST_F(KitRoutesTest, TheRoutesPlayANewGameToItsEnd) {
  std::int32_t commands = 0;
  std::set<std::string> words;
  for (const std::string& name : routeNames()) {
    const Route route = builtInRoute(name);
    commands += countRouteCommands(route.text);
    RouteLines reader(route.text);
    std::string line;
    while (reader.next(line)) {
      if (isRouteCommandLine(line)) words.insert(splitRouteStep(line).word);
    }
    EXPECT_EQ(session.world().storyState.gameEnded, 0) << "vor " << name;
    ASSERT_TRUE(pilot.runRoute(route.name, route.text))
        << pilot.routeMessage << " / " << pilot.failureReason << "\n" << lastLines(lines, 40);
    EXPECT_EQ(pilot.playthroughSaves.contains(name), name != routeNames().back()) << name;
  }
  EXPECT_NE(session.world().storyState.gameEnded, 0);
  EXPECT_EQ(pilot.playthroughSaves.size(), routeNames().size() - 1);
  EXPECT_EQ(pilot.stepCount, commands);
  EXPECT_EQ(pilot.currentLine, "ended");
  EXPECT_EQ(builtInRoute("01_tessival").text, fileText(KORVEL_ROUTES_DIR "/01_tessival.route"));
  // Between them the routes use every command word.
  const std::set<std::string> every = {"new",  "load",   "free",   "wait",  "room", "state", "go",     "exit",
                                       "door", "walk",   "zone",   "talk",  "answer", "heal", "take",  "loot",
                                       "equip", "use",   "buy",    "fight", "ring", "attack", "cast",  "shoot",
                                       "bot",  "travel", "have",   "at",    "ended", "look",  "words", "exits"};
  EXPECT_EQ(words, every);
}

// A route that fails at its third line, after the first route: the status
// dump, then the route's message; the line after it is never run and the
// route has no save.
TEST_F(KitRoutesTest, AFailingRouteStopsAtItsLine) {
  const Route first = builtInRoute("01_tessival");
  ASSERT_TRUE(pilot.runRoute(first.name, first.text)) << pilot.routeMessage;
  lines.clear();
  EXPECT_FALSE(pilot.runRoute("02_dorf", fileText(KORVEL_KIT_ROUTES_DIR "/failing.route")));
  EXPECT_EQ(pilot.routeMessage, "02_dorf.route Zeile 3 (take 16): Gegenstand 16 liegt hier nicht");
  EXPECT_EQ(pilot.stepCount, countRouteCommands(first.text) + 2);
  EXPECT_FALSE(pilot.playthroughSaves.contains("02_dorf"));
  const auto dumps = std::count_if(lines.begin(), lines.end(),
                                   [](const std::string& l) { return l.starts_with("     --- tessival/dockside "); });
  EXPECT_EQ(dumps, 1) << lastLines(lines, 40);
}

}  // namespace
}  // namespace halvex::game::test
