// The autopilot on the kit game's path variant (kit_paths.h): ways read
// from room files, exits shut until their room is cleared or locked with
// a key, the bell and a zone off the view, and a play-through from a new
// game with command lines alone.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/rules/character_name_key.h"
#include "engine/world/engine_global_slot.h"
#include "engine/world/world.h"
#include "tests/kit/kit_game.h"
#include "tests/kit/kit_items.h"
#include "tests/kit/kit_paths.h"
#include "tests/tools/autopilot_world.h"

namespace halvex::game::test {
namespace {

using Failed = std::set<std::pair<std::string, std::int32_t>>;

constexpr std::int32_t kPathsVariantKey = 4;
constexpr std::int32_t kBarred = 6;  // exit flag word: open and closed

class PathTest : public PathAutopilotTest {
 protected:
  // The rooms the autopilot noted, in order.
  Texts roomsNoted() const {
    Texts rooms;
    for (const std::string& line : lines) {
      if (line.starts_with("     > ")) rooms.push_back(line.substr(7, line.find(' ', 7) - 7));
    }
    return rooms;
  }
  Texts searchReports() const {
    Texts found;
    for (const std::string& line : lines) {
      if (line.starts_with("     Wegsuche: ")) found.push_back(line);
    }
    return found;
  }
  // The targets of the hero's actions the combat was asked for.
  std::vector<std::int32_t> heroTargets() {
    std::vector<std::int32_t> targets;
    const std::int32_t hero = world.selectedCharacter()->id;
    for (const std::string& call : calls) {
      std::istringstream words(call);
      std::string operation;
      std::int64_t attacker = 0;
      std::int64_t target = 0;
      if (words >> operation >> attacker >> target && operation == "combat.setTarget" && attacker == hero) {
        targets.push_back(static_cast<std::int32_t>(target));
      }
    }
    return targets;
  }
  // The zone the last click set (global_zone_type).
  std::int32_t clickedZone() const { return world.engineGlobal(worldGlobalSlots().zoneType); }
  bool zoneOnView(std::int32_t id) const {
    for (const ClickZone& zone : world.room->clickZones) {
      float x = 0.0f;
      float y = 0.0f;
      float depth = 0.0f;
      if (zone.id != id || !world.room->camera.project(zone.centre, x, y, depth, kRoomCameraNear)) continue;
      return x >= static_cast<float>(world.scrollX) && x < static_cast<float>(world.scrollX + 640) &&
             y >= static_cast<float>(world.scrollY) && y < static_cast<float>(world.scrollY + 480);
    }
    return false;
  }
};

// The search over exit lists read from the rooms' files: the ring's short
// way, the long one once the short one failed, west's door 1 counted once
// (its second face leads to gewoelbe, which the search must reach through
// sued instead), and no way at all.
TEST_F(PathTest, TheSearchReadsTheRoomFiles) {
  struct Case {
    const char* what;
    const char* from;
    Failed failed;
    std::string target;
    std::int32_t door;
  };
  const std::vector<Case> cases = {
      {"the short way", kit::kKitRingNorth, {}, kit::kKitRingWest, 0},
      {"the long way past a failed exit", kit::kKitRingNorth, {{kit::kKitRingNorth, 0}}, kit::kKitRingWest, 1},
      {"a door twice counts once", kit::kKitRingWest, {}, kit::kKitMissingRoom, 0},
      {"through the gate's locked back exit", kit::kKitGate, {}, kit::kKitRingSouth, 2},
      {"no way", kit::kKitRingNorth, {}, "x/y", -1},
  };
  for (const Case& c : cases) {
    world.startInRoom(c.from, 0, 0);
    EXPECT_EQ(pilot.findRouteToRoom(c.target, c.failed), c.door) << c.what;
  }
}

// gewoelbe's variant has no room file: a dead end, reported once for the
// run however often the search passes it.
TEST_F(PathTest, ARoomWithoutItsFileIsReportedOnce) {
  world.startInRoom(kit::kKitRingNorth, 0, 0);
  EXPECT_EQ(pilot.findRouteToRoom("x/y", {}), -1);
  EXPECT_EQ(pilot.findRouteToRoom("x/z", {}), -1);
  const Texts reports = searchReports();
  ASSERT_EQ(reports.size(), 1u) << ::testing::PrintToString(lines);
  EXPECT_TRUE(reports[0].starts_with("     Wegsuche: pfad/gewoelbe Variante 5 fehlt (")) << reports[0];
}

// dockside's own file has no way to the yard, its variant 3 has: asked
// first for variant 0 and then for 3, the search finds the new exit from
// markt, and the list read for variant 0 stays.
TEST_F(PathTest, AVariantWithAnExitMoreOpensAWay) {
  world.startInRoom(kit::kKitMarket, 0, 0);
  world.variables.setRoomWord(kit::kKitStartRoom, kPathsVariantKey, 0);
  EXPECT_EQ(pilot.findRouteToRoom(kit::kKitYard, {}), -1);
  const ExitList plain = pilot.exitsOfRoom(kit::kKitStartRoom);
  world.variables.setRoomWord(kit::kKitStartRoom, kPathsVariantKey, kit::kKitDocksideVariant);
  EXPECT_EQ(pilot.findRouteToRoom(kit::kKitYard, {}), 1);
  EXPECT_EQ(pilot.exitsOfRoom(kit::kKitStartRoom), (ExitList{{1, kit::kKitMarket}, {2, kit::kKitYard}}));
  EXPECT_EQ(pilot.exitCache.at({kit::kKitStartRoom, 0}), plain);
  EXPECT_EQ(plain, (ExitList{{1, kit::kKitMarket}}));
}

// nord's short way to west is barred: the exit is noted as failed and the
// hero goes round the ring the long way.
TEST_F(PathTest, GoTakesTheLongWayRoundTheRing) {
  world.startInRoom(kit::kKitRingNorth, 0, 0);
  world.variables.setRoomWord(kit::kKitRingNorth, 12, kBarred);
  pilot.lastRoom = kit::kKitRingNorth;
  ASSERT_TRUE(pilot.runCommand(std::string("go ") + kit::kKitRingWest)) << pilot.failureReason;
  EXPECT_EQ(world.room->name, kit::kKitRingWest);
  EXPECT_EQ(roomsNoted(), (Texts{kit::kKitRingEast, kit::kKitRingSouth, kit::kKitRingWest}));
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "     Ausgang 0 in pfad/nord geht nicht: Ausgang 0 gesperrt (Merker 6), Gegner:"),
            lines.end())
      << ::testing::PrintToString(lines);
}

// The yard shuts its exits while a robber on its ground lives; the one on
// the island, out of reach, is never attacked and named "unerreichbar".
TEST_F(PathTest, AClosedExitNamesTheEnemiesWithTheirReach) {
  world.startInRoom(kit::kKitYard, 0, 0);
  ASSERT_TRUE(world.isExitBarred(1));
  EXPECT_FALSE(pilot.useExit(1, 30));
  const Character* islander = nullptr;
  const Character* foe = nullptr;
  for (Character* enemy : world.livingEnemies()) {
    (world.heroCanReach(*enemy) ? foe : islander) = enemy;
  }
  ASSERT_NE(foe, nullptr);
  ASSERT_NE(islander, nullptr);
  const std::string foeText = " fraeuber bei " + std::to_string(static_cast<long long>(foe->position.x)) + "/" +
                              std::to_string(static_cast<long long>(foe->position.z)) + " erreichbar";
  const std::string& reason = pilot.failureReason;
  EXPECT_TRUE(reason.starts_with("Ausgang 1 gesperrt (Merker 0), Gegner:")) << reason;
  EXPECT_NE(reason.find(foeText), std::string::npos) << reason;
  EXPECT_NE(reason.find(" fraeuber bei 440/-150 unerreichbar"), std::string::npos) << reason;
  const std::vector<std::int32_t> targets = heroTargets();
  EXPECT_FALSE(targets.empty());
  for (const std::int32_t target : targets) EXPECT_EQ(target, foe->id);
}

// tor's exits 1 and 2 are locked: the store key opens the first when the
// party carries it, no one carries the key of the second.
TEST_F(PathTest, LockedExitsWithAndWithoutTheKey) {
  struct Case {
    std::int32_t door;
    bool withStoreKey;
    bool passes;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {1, false, false, "Ausgang 1 nach pfad/glocke verschlossen (Schlüssel 60)"},
      {2, true, false, "Ausgang 2 nach pfad/nord verschlossen (Schlüssel 4)"},
      {1, true, true, ""},
  };
  for (const Case& c : cases) {
    items.reset();
    world.startInRoom(kit::kKitGate, 0, 0);
    if (c.withStoreKey) items.giveItem(characterNameKey(*world.selectedCharacter()), kit::kKitStoreKey, 1, false);
    pilot.failureReason.clear();
    ASSERT_TRUE(pilot.waitFree(200)) << pilot.failureReason;
    EXPECT_EQ(pilot.useExit(c.door, 2000), c.passes) << c.door;
    EXPECT_EQ(pilot.failureReason, c.reason) << c.door;
    EXPECT_EQ(world.room->name, c.passes ? kit::kKitBellRoom : kit::kKitGate) << c.door;
  }
}

// Zone 18 lies beyond the first view: the hero walks until it is on the
// view, and it is clicked there.
TEST_F(PathTest, AZoneOffTheViewIsWalkedIntoIt) {
  world.startInRoom(kit::kKitBellRoom, 0, 0);
  ASSERT_FALSE(zoneOnView(kit::kKitBellZone));
  EXPECT_TRUE(pilot.runCommand("zone 18")) << pilot.failureReason;
  EXPECT_TRUE(zoneOnView(kit::kKitBellZone));
  EXPECT_GT(world.scrollX, 0);
  EXPECT_EQ(clickedZone(), kit::kKitBellZone);
}

// A pause of a conversation lets the clicks through.
TEST_F(PathTest, AZoneIsClickedDuringAPause) {
  world.startInRoom(kit::kKitBellRoom, 0, 0);
  ASSERT_TRUE(world.dialogue().start(kit::kKitPauseEvent, ""));
  ASSERT_EQ(world.dialogue().state(), kDialoguePause);
  EXPECT_TRUE(pilot.runCommand("zone 7")) << pilot.failureReason;
  EXPECT_EQ(clickedZone(), kit::kKitClickZone);
}

// The bell swings through its frames: "ring" waits for its swing to start
// again, waits the ticks named and clicks the bell's zone.
TEST_F(PathTest, TheBellIsRungOnItsSwing) {
  world.startInRoom(kit::kKitBellRoom, 0, 0);
  ASSERT_GE(pilot.bellFrame(), 0);
  std::vector<std::int32_t> frames;
  pilot.onTick = [&] { frames.push_back(pilot.bellFrame()); };
  EXPECT_TRUE(pilot.runCommand("ring 2")) << pilot.failureReason;
  EXPECT_EQ(clickedZone(), kit::kKitBellZone);
  std::size_t wrap = 1;
  while (wrap < frames.size() && frames[wrap] >= frames[wrap - 1]) ++wrap;
  ASSERT_LT(wrap, frames.size()) << ::testing::PrintToString(frames);
  EXPECT_EQ(frames[wrap], 0);
  EXPECT_GE(frames.size(), wrap + 3) << ::testing::PrintToString(frames);
}

// From a new game with command lines alone: three exits to the bell room,
// through the yard, whose exit opens once its robber on the ground is
// dead, and the gate's exit that the store key opens.
TEST_F(PathTest, ANewGameIsPlayedToTheBellWithCommandLines) {
  const std::vector<std::string> route = {"new", "go pfad/glocke", "ring 0", "zone 18", "at pfad/glocke"};
  for (const std::string& line : route) {
    ASSERT_TRUE(pilot.runCommand(line)) << line << ": " << pilot.failureReason;
  }
  EXPECT_EQ(roomsNoted(), (Texts{kit::kKitStartRoom, kit::kKitYard, kit::kKitGate, kit::kKitBellRoom}));
  EXPECT_EQ(clickedZone(), kit::kKitBellZone);
  EXPECT_EQ(world.variables.getRoomWord(kit::kKitYard, 12 + 4 * 1) & 2, 2);
}

}  // namespace
}  // namespace halvex::game::test
