// The autopilot's command words as lines of a route: what each returns,
// its reason, what it prints and where the hero ends; the splitting of a
// line and its numbers; the bell's frame.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/tools/autopilot/route_step.h"
#include "engine/world/world.h"
#include "tests/kit/kit_game.h"
#include "tests/tools/autopilot_world.h"

namespace halvex::game::test {
namespace {

struct Line {
  const char* room;  // where the hero stands first
  std::string line;
  bool result;
  std::string reason;
  Texts printed;        // every line printed
  std::string endRoom;  // empty: the same room
  std::int64_t fewestTicks = 0;
  std::int64_t mostTicks = std::numeric_limits<std::int64_t>::max();
};

TEST_F(AutopilotTest, EachWordAsALineOfARoute) {
  const char* dock = kit::kKitStartRoom;
  const char* market = kit::kKitMarket;
  const std::vector<Line> table = {
      {dock, "exit tessival/markt", true, "", {}, market, 60},
      {dock, "exit 1", true, "", {}, market, 60},
      {dock, "exit a/b", false, "kein Ausgang nach a/b", {}, "", 60, 60},
      // markt's exit 1 is not marked cleared: the door goes on after its wait.
      {market, "door 1", true, "", {}, "", 60 + 100},
      {dock, "walk 100 0 -100", true, "", {}, "", 61},
      {dock, "zone 7", true, "", {}, "", 0, 0},
      {dock, "zone 9", false, "Klickfläche 9 ist in tessival/dockside nicht anklickbar", {}, "", 0, 0},
      {dock, "ring 0", false, "die Glocke schwingt nicht", {}, "", 600, 600},
      {dock, "free 5", false, "nach 5 Takten nicht eingetreten", {}, "", 5, 5},
      {dock, "room tessival/markt 7", false, "nach 7 Takten nicht eingetreten", {}, "", 7, 7},
      {dock, "state tessival/markt 9 3", false, "nach 3 Takten nicht eingetreten", {}, "", 3, 3},
      {dock, "wait 3", true, "", {}, "", 3, 3},
      {dock, "wait -2", true, "", {}, "", 0, 0},
      {dock, "at tessival/dockside", true, "", {}, "", 0, 0},
      {dock, "at x/y", false, "nicht in x/y, sondern in tessival/dockside", {}, "", 0, 0},
      {dock, "words 5 3", true, "", {""}, "", 0, 0},
      {dock, "words -2 1", true, "", {" 0=1 1=0"}, "", 0, 0},
      {dock, "words 1 2", true, "", {" 1=0 2=0"}, "", 0, 0},
      {dock, "words 119 999", true, "", {" 119=0"}, "", 0, 0},  // dockside's script has 120 data words
      {dock, "exits tessival/markt", true, "", {"     tessival/markt: 1=tessival/dockside 2=ovlen/h_camptp"}, "", 0, 0},
      // A room that cannot be read: the header, then the failure, each a line.
      {dock,
       "exits none/such",
       true,
       "",
       {"     none/such:", "     Wegsuche: none/such Variante 0 fehlt (Datei nicht lesbar: " +
                              pilot.dataRoot.path("levels/none/such/such.pak") + ")"},
       "",
       0,
       0},
      {dock, "  # Kommentar", false, "unbekannter Befehl #", {}, "", 0, 0},
      {dock, "\t", false, "unbekannter Befehl ", {}, "", 0, 0},
      {dock, "Exit 1", false, "unbekannter Befehl Exit", {}, "", 0, 0},
      {dock, "load Weg", false, "Spielstand Weg fehlt", {}, "", 0, 0},
  };
  for (const Line& row : table) {
    world.startInRoom(row.room, -1, 0);
    pilot.lastRoom = row.room;
    lines.clear();
    pilot.failureReason.clear();
    const std::int64_t before = world.tickCount;
    EXPECT_EQ(pilot.runCommand(row.line), row.result) << row.line;
    EXPECT_EQ(pilot.failureReason, row.reason) << row.line;
    Texts printed;
    for (const std::string& line : lines) {
      if (!line.starts_with("     >")) printed.push_back(line);
    }
    EXPECT_EQ(printed, row.printed) << row.line;
    EXPECT_EQ(world.room->name, row.endRoom.empty() ? row.room : row.endRoom) << row.line;
    EXPECT_GE(world.tickCount - before, row.fewestTicks) << row.line;
    EXPECT_LE(world.tickCount - before, row.mostTicks) << row.line;
  }
}

// "exit 3" takes the exit whose target is named 3 before door 3: the hero
// sets out for exit 1 (the hook then ends the game, which ends the wait).
TEST_F(AutopilotTest, AnExitIsFoundByItsTargetBeforeItsNumber) {
  world.startInRoom(kit::kKitStartRoom, -1, 0);
  world.room->exits.front().target = "3";
  std::int32_t walkedTo = -1;
  pilot.onTick = [&] {
    const std::int32_t exit = world.selectedCharacter()->exitToTake;
    if (exit < 0) return;
    walkedTo = exit;
    world.storyState.gameEnded = 1;
  };
  pilot.runCommand("exit 3");
  EXPECT_EQ(walkedTo, 1);
}

TEST_F(AutopilotTest, OnlyNewAndLoadRunWithoutARoom) {
  EXPECT_FALSE(pilot.runCommand("free"));
  EXPECT_EQ(pilot.failureReason, "kein Raum geladen");
  EXPECT_FALSE(pilot.runCommand("at tessival/dockside"));
  EXPECT_EQ(pilot.failureReason, "kein Raum geladen");
  EXPECT_FALSE(pilot.runCommand("load weg"));
  EXPECT_EQ(pilot.failureReason, "Spielstand weg fehlt");
  EXPECT_TRUE(pilot.runCommand("new"));
  ASSERT_NE(world.room, nullptr);
  EXPECT_EQ(world.room->name, kit::kKitStartRoom);
}

// A conversation holds the clicks back, but for a pause.
TEST_F(AutopilotTest, AZoneIsNotClickedDuringAConversation) {
  world.startInRoom(kit::kKitTutorialHouse, -1, 0);
  ASSERT_TRUE(world.dialogue().start("SYSTEM", "L_ATTACK"));
  ASSERT_NE(world.dialogue().state(), kDialoguePause);
  EXPECT_FALSE(pilot.runCommand("zone 7"));
  EXPECT_EQ(pilot.failureReason, "Klickfläche 7: Dialog sperrt die Eingabe");
}

TEST_F(AutopilotTest, TheBellFrameFollowsTheTicks) {
  world.startInRoom(kit::kKitTutorialHouse, -1, 0);
  EXPECT_EQ(pilot.bellFrame(), -1);
  RoomAnimation bell;
  bell.name = "BellRing";
  bell.frameCount = 4;
  bell.msPerFrame = 100.0;
  bell.loop = 1;  // it swings on
  bell.startTick = world.tickCount - 15;  // 500 ms: frame 5, the second swing's frame 1
  world.roomAnimations.push_back(bell);
  EXPECT_EQ(pilot.bellFrame(), 1);
  world.roomAnimations.back().msPerFrame = 0.0;  // no frame time: it stands on frame 0
  EXPECT_EQ(pilot.bellFrame(), 0);
  world.roomAnimations.back().stopped = 1;
  EXPECT_EQ(pilot.bellFrame(), -1);
}

TEST(RouteStepTest, WordsAndNumbers) {
  const RouteStep step = splitRouteStep("  state\ttessival/markt   3 600 mehr");
  EXPECT_EQ(step.word, "state");
  EXPECT_EQ(step.arguments, (std::array<std::string, 3>{"tessival/markt", "3", "600"}));
  EXPECT_EQ(splitRouteStep("go").arguments[0], "");

  const std::vector<std::pair<std::string, std::int32_t>> numbers = {
      {"12ab", 12},           {"-7", -7},          {"+5", 5},
      {"x12", 0},             {"", 0},             {"-", 0},
      {"-12abc", -12},        {"abc", 0},
      {"99999999999", 2147483647}, {"-99999999999", -2147483647 - 1}, {"2147483648", 2147483647},
  };
  for (const auto& [word, value] : numbers) EXPECT_EQ(leadingInt(word), value) << word;
  EXPECT_EQ(wordAsInt("", 20000), 20000);
  EXPECT_EQ(wordAsInt("0", 20000), 0);
  EXPECT_EQ(wordAsFloat("-12.5"), -12.5f);
  EXPECT_EQ(wordAsFloat("nan"), 0.0f);
  EXPECT_EQ(wordAsFloat("1e999"), 0.0f);
  EXPECT_EQ(wordAsFloat("x"), 0.0f);
}

}  // namespace
}  // namespace halvex::game::test
