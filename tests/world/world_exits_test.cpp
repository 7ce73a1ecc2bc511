// Exits on tessival/dockside (exit 1 to the market, its flag word 2 in the
// area table, cleared by every entry): which exits are barred, the
// clearance check that opens them, the exit command with its locked doors,
// and what happens when a character reaches an exit.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/rules/game_world_rules.h"
#include "engine/world/engine_global_slot.h"
#include "engine/world/world.h"
#include "tests/kit/kit_room_scripts.h"
#include "tests/kit/messages.h"
#include "tests/kit/temp_folder.h"
#include "tests/world/captured_log.h"
#include "tests/world/headless_run.h"
#include "tests/world/kit_world.h"
#include "tests/world/recording_sinks.h"

namespace halvex::game::test {
namespace {

using Lines = std::vector<std::string>;

constexpr std::int32_t kDoor = 1;  // the dockside's exit
constexpr std::int32_t kProbeTicks = 32;

// Items that lock one door and can unlock another from a point.
class DoorItems : public RecordingItemSink {
 public:
  using RecordingItemSink::RecordingItemSink;
  bool isExitLocked(World& world, std::int32_t door) override {
    RecordingItemSink::isExitLocked(world, door);
    return door == lockedDoor;
  }
  bool canUnlockExit(World& world, std::int32_t door, Vec3& point) override {
    RecordingItemSink::canUnlockExit(world, door, point);
    if (door != unlockableDoor) return false;
    point = unlockPoint;
    return true;
  }
  std::int32_t lockedDoor = -1;
  std::int32_t unlockableDoor = -1;
  Vec3 unlockPoint;
};

class ExitTest : public KitWorldTest {
 protected:
  ExitTest() : world(root(), nullptr, nullptr, &items, nullptr, nullptr, gameWorldRules()) {
    enterWithKitHero(world, kit::kKitStartRoom, -1);
    lines.clear();
  }

  std::int32_t exitWord(std::int32_t n) const {
    return world.variables.getRoomWord(kit::kKitStartRoom, kFirstExitFlagKey + 4 * n);
  }
  void setExitWord(std::int32_t n, std::int32_t value) {
    world.variables.setRoomWord(kit::kKitStartRoom, kFirstExitFlagKey + 4 * n, value);
  }
  void runTicks(std::int64_t ticks) { test::runTicks(world, {}, ticks); }
  Character& hero() { return *world.selectedCharacter(); }

  CallLines lines;
  DoorItems items{lines};
  World world;
};

struct BarredCase {
  const char* name;
  std::int32_t word;
  std::function<void(World&, DoorItems&)> setup;
  std::int32_t door;
  bool barred;
};

// The room script's data words 0 to 2 as a door list under
// door_restriction_p; its data ends after them.
void restrictDoors(World& world, std::vector<std::int32_t> words) {
  for (std::uint32_t i = 0; i < words.size(); ++i) world.scriptVm->setDataWord(i, words[i]);
  world.setEngineGlobal(worldGlobalSlots().doorRestriction, static_cast<std::int32_t>(kScriptDataBase));
}

TEST_F(ExitTest, WhichExitsAreBarred) {
  const auto nothing = [](World&, DoorItems&) {};
  const std::vector<BarredCase> cases = {
      {"open", 2, nothing, kDoor, false},
      {"closed by the entry", 0, nothing, kDoor, true},
      {"open and closed", 6, nothing, kDoor, true},
      {"open, never opened by the clearance", 0x12, nothing, kDoor, false},
      {"open with a key door", 3, nothing, kDoor, false},
      {"an exit the room lacks", 2, nothing, 5, true},
      {"locked by the items", 2, [](World&, DoorItems& items) { items.lockedDoor = kDoor; }, kDoor, true},
      {"another door locked", 2, [](World&, DoorItems& items) { items.lockedDoor = 3; }, kDoor, false},
      {"without a target", 2, [](World& world, DoorItems&) { world.room->exits[0].target.clear(); }, kDoor, true},
      {"third in the script's list", 2,
       [](World& world, DoorItems&) {
         restrictDoors(world, {5, 6, kDoor});
       },
       kDoor, true},
      {"after the list's end", 2,
       [](World& world, DoorItems&) {
         restrictDoors(world, {5, -1, kDoor});
       },
       kDoor, false},
      {"a list that starts with -1", 2,
       [](World& world, DoorItems&) {
         restrictDoors(world, {-1, kDoor, kDoor});
       },
       kDoor, false},
      {"a list that is no data address", 2,
       [](World& world, DoorItems&) {
         restrictDoors(world, {kDoor, kDoor, kDoor});
         world.setEngineGlobal(worldGlobalSlots().doorRestriction, static_cast<std::int32_t>(kScriptDataBase + 12));
       },
       kDoor, false},
      {"no room", 2, [](World& world, DoorItems&) { world.room.reset(); }, kDoor, true},
  };
  for (const BarredCase& row : cases) {
    SCOPED_TRACE(row.name);
    enterWithKitHero(world, kit::kKitStartRoom, -1);
    items.lockedDoor = -1;
    setExitWord(kDoor, row.word);
    row.setup(world, items);
    EXPECT_EQ(world.isExitBarred(row.door), row.barred);
  }
}

TEST_F(ExitTest, ABarredExitIsLoggedAndNobodyMoves) {
  CapturedLog log;
  world.tickCount = 7;
  world.queueCommand(exitCommand(kDoor));
  world.tick();
  EXPECT_EQ(log.lines(), Lines{"Takt 7: Ausgang 1 gesperrt"});
  EXPECT_TRUE(hero().path.empty());
  EXPECT_EQ(hero().exitToTake, -1);
  // The click on the door counts for the tick (input mode 1 clears it at
  // the next one).
  EXPECT_EQ(world.engineGlobal(worldGlobalSlots().clickedDoor), kDoor);
  world.tick();
  EXPECT_EQ(world.engineGlobal(worldGlobalSlots().clickedDoor), -1);
  world.inputMode = 2;
  world.setEngineGlobal(worldGlobalSlots().clickedDoor, kDoor);
  world.tick();
  EXPECT_EQ(world.engineGlobal(worldGlobalSlots().clickedDoor), kDoor);
}

TEST_F(ExitTest, WithoutEnemiesTheExitsOpenAtThe32ndTick) {
  setExitWord(3, 0x10);  // never opened by the clearance
  runTicks(kProbeTicks - 1);
  EXPECT_EQ(exitWord(kDoor), 0);
  runTicks(1);
  EXPECT_EQ(exitWord(kDoor), kExitOpen);
  EXPECT_EQ(exitWord(3), 0x10);
  EXPECT_EQ(exitWord(5), kExitOpen);  // every word is written, also of exits the room lacks
  EXPECT_EQ(world.clearance.cleared, 1);

  // Cleared, the room is checked no more; a new enemy closes its exits
  // again and the probes start anew.
  setExitWord(5, 0);
  runTicks(3 * kProbeTicks);
  EXPECT_EQ(exitWord(5), 0);
  world.createCharacter(game().enemy.name, {0, 0, -100}, 0.0f, game().enemyType);
  EXPECT_EQ(exitWord(kDoor), 0);
  EXPECT_EQ(world.clearance.cleared, 0);
  EXPECT_EQ(world.clearance.probeCount, 0);
  runTicks(10 * kProbeTicks);  // the enemy can be reached
  EXPECT_EQ(exitWord(kDoor), 0);
}

TEST_F(ExitTest, OpenAllDoorsStopsTheChecks) {
  world.setEngineGlobal(worldGlobalSlots().openAllDoors, 1);
  runTicks(3 * kProbeTicks);
  EXPECT_EQ(exitWord(kDoor), 0);
  EXPECT_EQ(world.clearance.probeCount, 0);
}

struct ClearanceCase {
  const char* name;
  std::vector<Vec3> enemies;  // the ground's are reachable, the island's are not
  std::size_t killedAfterTwoChecks;
  int opensAtCheck;  // 0: not within ten checks
};

TEST_F(ExitTest, TheExitsOpenOnceARoundOfProbesReachesNoEnemy) {
  const Vec3 ground{0, 0, -100};
  const Vec3 island1{480, -20, -150};
  const Vec3 island2{500, -20, -100};
  const Vec3 island3{460, -20, -200};
  const std::vector<ClearanceCase> cases = {
      {"one reachable", {ground}, 0, 0},
      {"one of two reachable", {ground, island1}, 0, 0},
      {"the other of two reachable", {island1, ground}, 0, 0},
      {"two unreachable", {island1, island2}, 0, 4},
      {"three unreachable", {island1, island2, island3}, 0, 6},
      // Killing two of three after the probe of the third leaves the index
      // beyond the list: the next check starts a new round.
      {"three unreachable, two killed mid-round", {island1, island2, island3}, 2, 4},
      // The unreachable count of the round goes on: the last one left was
      // found unreachable in it.
      {"a reachable one killed", {island1, ground, island3}, 2, 3},
  };
  for (const ClearanceCase& row : cases) {
    SCOPED_TRACE(row.name);
    enterWithKitHero(world, kit::kKitStartRoom, -1);
    std::vector<Character*> enemies;
    for (const Vec3& at : row.enemies) {
      enemies.push_back(world.createCharacter(game().enemy.name, at, 0.0f, game().enemyType));
      // Held, they stay where they stand rather than walk up to the hero.
      if (Combatant* record = world.combatSystem()->findCombatant(enemies.back()->id)) record->held = true;
    }
    ASSERT_EQ(world.livingEnemies(), enemies);
    int opened = 0;
    for (int check = 1; check <= 10 && opened == 0; ++check) {
      runTicks(kProbeTicks);
      if ((exitWord(kDoor) & kExitOpen) != 0) opened = check;
      if (check == 2) {
        for (std::size_t i = 0; i < row.killedAfterTwoChecks; ++i) enemies[i]->dead = 1;
      }
    }
    EXPECT_EQ(opened, row.opensAtCheck);
  }
}

TEST_F(ExitTest, TheHeroReachesWhomTheFirstPartyMemberReaches) {
  Character& onIsland = *world.createCharacter("nFischer", {480, -20, -150}, 0.0f, -1);
  Character& onGround = *world.createCharacter("nHaendler", {0, 0, -100}, 0.0f, -1);
  EXPECT_TRUE(world.heroCanReach(onGround));
  EXPECT_FALSE(world.heroCanReach(onIsland));
  // The first entry counts, not the selected one.
  Character& boatman = addPartyMember(world, "hFaehrmann.", {500, -20, -100});
  world.selectedIndex = 1;
  EXPECT_FALSE(world.heroCanReach(onIsland));
  std::swap(world.party[0], world.party[1]);
  EXPECT_TRUE(world.heroCanReach(onIsland));
  EXPECT_FALSE(world.heroCanReach(onGround));
  world.characters.erase(boatman.id);
  EXPECT_TRUE(world.heroCanReach(onGround));  // no first member: anyone counts as reachable
  EXPECT_TRUE(world.heroCanReach(onIsland));
}

TEST_F(ExitTest, ALockedDoorIsUnlockedOnArrival) {
  items.unlockableDoor = kDoor;
  items.unlockPoint = {60, 25, 200};
  world.queueCommand(exitCommand(kDoor, true));
  world.tick();
  // The combat asks for the party's equipment every tick.
  EXPECT_EQ(lines, (Lines{"items.canUnlockExit 1", "items.equipmentOf " + std::to_string(hero().id), "items.tick"}));
  EXPECT_EQ(hero().doorToUnlock, kDoor);
  EXPECT_EQ(hero().exitToTake, -1);
  EXPECT_EQ(hero().running, 1);
  ASSERT_FALSE(hero().path.empty());
  EXPECT_EQ(hero().path.back().x, 60.0f);
  lines.clear();
  runTicks(5);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "items.unlockExit " + std::to_string(hero().id) + " 1"), 1);
  EXPECT_EQ(hero().doorToUnlock, -1);
  EXPECT_EQ(world.room->name, kit::kKitStartRoom);
}

// Walks the character from the arrival point of the dockside's exit out
// through it.
void walkOut(World& world, Character& character) {
  const kit::Point3 inside = kit::kitGame().dockside.exit(kDoor).points.c;
  character.position = {inside.x, inside.y, inside.z};
  world.walkTo(character, world.room->findExit(kDoor)->walkTarget, false);
  character.exitToTake = kDoor;
}

// Stands the character on the walk target of the dockside's exit, so that
// it arrives there in the next tick.
void standAtExit(World& world, Character& character) {
  const Vec3 target = world.room->findExit(kDoor)->walkTarget;
  character.position = target;
  character.path = {target};
  character.pathIndex = 0;
  character.exitToTake = kDoor;
}

// Whether the fisherman is there, removed, when the magic ticks.
class WatchingMagic : public WorldMagic {
 public:
  void tick() override {
    const Character* fisher = world->findCharacter(fisherId);
    seen.push_back(fisher == nullptr ? "fort" : fisher->removed != 0 ? "entfernt" : "da");
  }
  World* world = nullptr;
  std::int32_t fisherId = 0;
  Lines seen;
};

TEST_F(ExitTest, OthersReachingAnExitAreRemovedAndThenErased) {
  WatchingMagic* magic = nullptr;
  WorldRules rules;
  rules.magic = [&](World& w) {
    auto made = std::make_unique<WatchingMagic>();
    made->world = &w;
    magic = made.get();
    return made;
  };
  World watched(root(), nullptr, nullptr, nullptr, nullptr, nullptr, rules);
  enterWithKitHero(watched, kit::kKitStartRoom, -1);
  Character& fisher = *watched.createCharacter("nFischer", {}, 0.0f, -1);
  magic->fisherId = fisher.id;
  walkOut(watched, fisher);
  test::runTicks(watched, {}, 20);
  // Removed when it arrives, it is still there for the magic's tick, and
  // erased before the next.
  const auto arrived =
      std::find_if(magic->seen.begin(), magic->seen.end(), [](const std::string& s) { return s != "da"; });
  ASSERT_GE(magic->seen.end() - arrived, 2);
  EXPECT_EQ(arrived[0], "entfernt");
  EXPECT_EQ(arrived[1], "fort");
  EXPECT_EQ(watched.room->name, kit::kKitStartRoom);
  EXPECT_TRUE(watched.pendingRoomName.empty());
}

TEST_F(ExitTest, AnyPartyMemberReachingAnExitChangesTheRoomAtTheEndOfTheTick) {
  Character& companion = addPartyMember(world, game().companion.name, {});
  walkOut(world, companion);
  std::int64_t changedAt = -1;
  for (int i = 0; i < 20 && changedAt < 0; ++i) {
    world.tick();
    if (world.room->name == kit::kKitMarket) changedAt = world.tickCount;
  }
  EXPECT_GT(changedAt, 0);
  EXPECT_TRUE(world.pendingRoomName.empty());
  EXPECT_EQ(world.party.size(), 2u);
}

TEST_F(ExitTest, AStoryRequestOfTheSameTickWinsOverTheExit) {
  standAtExit(world, hero());
  world.storyState.requestPending = 1;
  world.storyState.pendingRequest.name = kit::kKitCampRoom;
  world.storyState.pendingRequest.door = 2;
  world.storyState.pendingRequest.reason = "Probe";
  CapturedLog log;
  world.tick();
  EXPECT_EQ(world.room->name, kit::kKitCampRoom);
  EXPECT_TRUE(world.pendingRoomName.empty());
  EXPECT_EQ(world.storyState.requestPending, 0);
  EXPECT_EQ(log.lines(),
            Lines{"Raum ovlen/h_camptp betreten (Ankunft Ausgang 2, Probe), Variante 0, 1 Ausgänge, Takt 1"});
}

TEST_F(ExitTest, ARoomErrorIsLoggedAfterTheTickCounterAdvanced) {
  const std::string broken = "tessival/kaputt";
  kit::writeFileAt(root().path("levels/" + broken + "/kaputt.pak"), {'R', 'N', 'C', 1, 0, 0, 0, 9});
  const std::string message = kit::messageOf([&] { loadRoom(root(), world.areaTable, broken, 0); });
  ASSERT_FALSE(message.empty());
  world.room->exits[0].target = broken;
  standAtExit(world, hero());
  world.tickCount = 41;
  CapturedLog log;
  world.tick();
  EXPECT_EQ(log.lines(), Lines{"Raumwechsel nach " + broken + ": " + message});
  EXPECT_EQ(world.tickCount, 42);
  EXPECT_EQ(world.room->name, kit::kKitStartRoom);
  EXPECT_TRUE(world.pendingRoomName.empty());
  EXPECT_NE(world.selectedCharacter(), nullptr);
}

}  // namespace
}  // namespace halvex::game::test
