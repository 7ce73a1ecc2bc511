// The autopilot's way from room to room: the search over exit lists (the
// lists of rooms other than the current one put into the exit cache), the
// exit lists read from room files, goToRoom and the step through an exit.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/rules/character_name_key.h"
#include "engine/world/world.h"
#include "tests/kit/kit_arena.h"
#include "tests/kit/kit_game.h"
#include "tests/kit/kit_items.h"
#include "tests/tools/autopilot_world.h"

namespace halvex::game::test {
namespace {

using Failed = std::set<std::pair<std::string, std::int32_t>>;
using ExitMaps = std::map<std::string, ExitList>;

constexpr std::int32_t kVariantKey = 4;

class NavigationTest : public AutopilotTest {
 protected:
  // The lists of rooms other than the current one, for their variant now.
  void putExits(const ExitMaps& maps) {
    for (const auto& [room, exits] : maps) {
      pilot.exitCache[{room, world.variables.getRoomWord(room, kVariantKey)}] = exits;
    }
  }
  // Sets the exit's flag word of the room (keys 12 + 4n).
  void setExitWord(const std::string& room, std::int32_t door, std::int32_t value) {
    world.variables.setRoomWord(room, 12 + 4 * door, value);
  }
  // Marks the room cleared at that exit, its other bits kept.
  void openExit(const std::string& room, std::int32_t door) {
    world.variables.setRoomWord(room, 12 + 4 * door, world.variables.getRoomWord(room, 12 + 4 * door) | 2);
  }
};

// From vemhouse, whose own exits are 0 -> dockside and 2 -> veminner.
TEST_F(NavigationTest, TheSearchFindsTheFirstDoorOfTheShortestWay) {
  world.startInRoom(kit::kKitTutorialHouse, -1, 0);
  struct Case {
    const char* what;
    ExitMaps maps;
    Failed failed;
    std::string target;
    std::int32_t door;
  };
  const std::string dock = kit::kKitStartRoom;
  const std::string inner = kit::kKitTutorialInner;
  const std::string house = kit::kKitTutorialHouse;
  const std::vector<Case> cases = {
      {"shortest way through the second door", {{dock, {{1, "t/a"}}}, {"t/a", {{0, "t/z"}}}, {inner, {{3, "t/z"}}}},
       {}, "t/z", 2},
      {"equal lengths: the first door in exit order", {{dock, {{1, "t/z"}}}, {inner, {{3, "t/z"}}}}, {}, "t/z", 0},
      {"a failed exit of the start room is left out", {{dock, {{1, "t/z"}}}, {inner, {{3, "t/z"}}}},
       {{house, 0}}, "t/z", 2},
      {"a failed exit further on: back through a room passed",
       {{inner, {{0, house}, {5, "t/z"}}}, {dock, {{2, "t/q"}}}, {"t/q", {{0, "t/r"}}}, {"t/r", {{0, "t/z"}}}},
       {{inner, 5}}, "t/z", 0},
      {"a door number twice counts once", {{dock, {{1, "t/a"}, {1, "t/z"}}}, {inner, {}}}, {}, "t/z", -1},
      {"no way", {{dock, {}}, {inner, {}}}, {}, "t/z", -1},
  };
  for (const Case& c : cases) {
    pilot.exitCache.clear();
    putExits(c.maps);
    EXPECT_EQ(pilot.findRouteToRoom(c.target, c.failed), c.door) << c.what;
  }
}

// The exit cache is keyed by room and variant: a variant that adds an
// exit is searched with its own list, and the list read for the first
// variant stays as it was.
TEST_F(NavigationTest, AVariantThatAddsAnExitOpensAWay) {
  world.startInRoom(kit::kKitTutorialHouse, -1, 0);
  const std::string dock = kit::kKitStartRoom;
  putExits({{kit::kKitTutorialInner, {}}});
  EXPECT_EQ(pilot.findRouteToRoom("t/neu", {}), -1);
  const ExitList first = pilot.exitsOfRoom(dock);
  ASSERT_EQ(first, (ExitList{{1, kit::kKitMarket}}));  // read from dockside's room file

  world.variables.setRoomWord(dock, kVariantKey, 3);
  putExits({{dock, {{1, kit::kKitMarket}, {4, "t/neu"}}}});
  EXPECT_EQ(pilot.findRouteToRoom("t/neu", {}), 0);
  EXPECT_EQ(pilot.exitCache.at({dock, 0}), first);
}

// A room in the area table without its room file is a dead end, reported
// once for the run.
TEST_F(NavigationTest, ARoomThatCannotBeReadIsADeadEndReportedOnce) {
  world.startInRoom(kit::kKitTutorialHouse, -1, 0);
  putExits({{kit::kKitStartRoom, {{1, "keller/gruft"}}}, {kit::kKitTutorialInner, {}}});
  EXPECT_EQ(pilot.findRouteToRoom("t/z", {}), -1);
  EXPECT_EQ(pilot.findRouteToRoom("t/z", {}), -1);
  ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
  EXPECT_TRUE(lines[0].starts_with("     Wegsuche: keller/gruft Variante 0 fehlt (")) << lines[0];
  EXPECT_TRUE(pilot.exitsOfRoom("keller/gruft").empty());
}

TEST_F(NavigationTest, GoToTheCurrentRoomCostsNoTick) {
  world.startInRoom(kit::kKitTutorialHouse, -1, 0);
  const std::int64_t before = world.tickCount;
  EXPECT_TRUE(pilot.goToRoom(kit::kKitTutorialHouse));
  EXPECT_EQ(world.tickCount, before);
}

TEST_F(NavigationTest, GoFailsWithoutAWayAndWithADeadHero) {
  world.startInRoom(kit::kKitTutorialHouse, -1, 0);
  putExits({{kit::kKitStartRoom, {}}, {kit::kKitTutorialInner, {}}});
  EXPECT_FALSE(pilot.goToRoom("t/z"));
  EXPECT_EQ(pilot.failureReason, "kein Weg von tessival/vemhouse nach t/z");

  world.selectedCharacter()->dead = 1;
  EXPECT_FALSE(pilot.goToRoom("t/z"));
  EXPECT_EQ(pilot.failureReason, "Held tot");
}

// Exit 0 leads straight to dockside but stays barred: it is noted as
// failed and the way through veminner taken, which the cache promises;
// there the only way back to dockside is the failed exit, which is not
// tried again.
TEST_F(NavigationTest, AFailedExitIsNotedAndAnotherWayTaken) {
  world.startInRoom(kit::kKitTutorialHouse, -1, 0);
  setExitWord(kit::kKitTutorialHouse, 0, 6);  // open but closed: barred
  putExits({{kit::kKitTutorialInner, {{0, kit::kKitTutorialHouse}, {3, kit::kKitStartRoom}}}});
  EXPECT_FALSE(pilot.goToRoom(kit::kKitStartRoom));
  EXPECT_EQ(pilot.failureReason, "kein Weg von tessival/veminner nach tessival/dockside");
  EXPECT_EQ(world.room->name, kit::kKitTutorialInner);
  Texts notes;
  for (const std::string& line : lines) {
    if (line.starts_with("     Ausgang")) notes.push_back(line);
  }
  EXPECT_EQ(notes, Texts{"     Ausgang 0 in tessival/vemhouse geht nicht: Ausgang 0 gesperrt (Merker 6), Gegner:"});
}

// Two rooms whose lists, read while the hero stands in the other, each
// promise the target: the hero goes to and fro until 80 exits are used.
TEST_F(NavigationTest, GoGivesUpAfter80Exits) {
  world.startInRoom(kit::kKitTutorialHouse, -1, 0);
  putExits({{kit::kKitTutorialInner, {{0, kit::kKitTutorialHouse}, {9, "t/z"}}},
            {kit::kKitTutorialHouse, {{2, kit::kKitTutorialInner}, {8, "t/z"}}},
            {kit::kKitStartRoom, {}}});
  EXPECT_FALSE(pilot.goToRoom("t/z"));
  EXPECT_EQ(pilot.failureReason, "nach 80 Räumen nicht in t/z");
}

class ExitStepTest : public NavigationTest {};

TEST_F(ExitStepTest, ARoomWithoutTheDoorHasNoExit) {
  world.startInRoom(kit::kKitTutorialHouse, -1, 0);
  EXPECT_FALSE(pilot.useExit(9, 100));
  EXPECT_EQ(pilot.failureReason, "kein Ausgang 9");
}

// The store's exit 0 is locked with the store key: without the key the
// step ends at once and names it.
TEST_F(ExitStepTest, ALockedExitWithoutItsKeyNamesTheKey) {
  world.startInRoom(kit::kKitStoreRoom, -1, 0);
  openExit(kit::kKitStoreRoom, 0);
  const std::int64_t before = world.tickCount;
  EXPECT_FALSE(pilot.useExit(0, 1000));
  EXPECT_EQ(pilot.failureReason, "Ausgang 0 nach ovlen/arena verschlossen (Schlüssel 60)");
  EXPECT_EQ(world.tickCount, before);
}

// With the key in the party the exit is clicked again after every idle
// stretch of more than 5 ticks. The hook stops the hero each time it sets
// out for the door, so it stands idle again.
TEST_F(ExitStepTest, ACarriedKeyIsClickedAgainAfterEachIdleStretch) {
  world.startInRoom(kit::kKitStoreRoom, -1, 0);
  openExit(kit::kKitStoreRoom, 0);
  items.giveItem(characterNameKey(*world.selectedCharacter()), kit::kKitStoreKey, 1, false);
  std::vector<std::int64_t> clicks;
  pilot.onTick = [&] {
    Character& hero = *world.selectedCharacter();
    if (hero.doorToUnlock != 0 && hero.exitToTake != 0) return;
    clicks.push_back(world.tickCount);
    hero.clearPath();
    hero.doorToUnlock = -1;
    hero.exitToTake = -1;
  };
  EXPECT_FALSE(pilot.useExit(0, 40));
  // A click after each stretch of 6 ticks in control (the World may let
  // one pass without setting out).
  ASSERT_GE(clicks.size(), 4u) << ::testing::PrintToString(clicks);
  EXPECT_EQ(clicks.front(), 6);
  for (std::size_t i = 1; i < clicks.size(); ++i) EXPECT_EQ((clicks[i] - clicks[i - 1]) % 6, 0) << i;
}

// The arena's foe closes its exits until the room is cleared: meanwhile
// the nearest enemy the hero can reach is attacked every 8th tick, and the
// play aids' automatic attack is off until the step ends. The failure
// names every living enemy with its place.
TEST_F(ExitStepTest, AClosedExitIsFoughtOpenAndItsEnemiesNamed) {
  world.startInRoom(kit::kKitArenaRoom, 1, 0);
  ASSERT_TRUE(world.isExitBarred(1));
  pilot.playAssist.autoAttack = true;
  std::vector<std::int64_t> attackTicks;
  bool botDuringStep = false;
  std::size_t attacks = 0;
  pilot.onTick = [&] {
    botDuringStep = botDuringStep || pilot.playAssist.autoAttack;
    const std::size_t now = actions().size();
    if (now > attacks) attackTicks.push_back(world.tickCount - 1);
    attacks = now;
  };
  EXPECT_FALSE(pilot.useExit(1, 40));
  EXPECT_FALSE(botDuringStep);
  EXPECT_TRUE(pilot.playAssist.autoAttack);
  ASSERT_GE(attackTicks.size(), 4u) << ::testing::PrintToString(attackTicks);
  for (const std::int64_t tick : attackTicks) EXPECT_EQ(tick % 8, 0) << tick;
  const auto named = [](const Character& c, const char* reach) {
    return " " + c.name + " bei " + std::to_string(static_cast<long long>(c.position.x)) + "/" +
           std::to_string(static_cast<long long>(c.position.z)) + reach;
  };
  const std::string& reason = pilot.failureReason;
  EXPECT_TRUE(reason.starts_with("Ausgang 1 gesperrt (Merker " + std::to_string(world.exitFlags(1)) + "), Gegner: "))
      << reason;
  std::string listed;
  for (Character* enemy : world.livingEnemies()) {
    listed += named(*enemy, world.heroCanReach(*enemy) ? " erreichbar" : " unerreichbar");
  }
  EXPECT_TRUE(reason.ends_with("Gegner:" + listed)) << reason;
}

}  // namespace
}  // namespace halvex::game::test
