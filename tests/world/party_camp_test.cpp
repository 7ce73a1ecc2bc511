// The party and the camp on the kit game: starting a game, joining,
// leaving and choosing companions, and companions sent to the camp room
// ovlen/h_camptp, where the hero rows of the catalogue give them their
// places.

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/world/world.h"
#include "tests/kit/kit_items.h"
#include "tests/kit/kit_room_scripts.h"
#include "tests/world/captured_log.h"
#include "tests/world/headless_run.h"
#include "tests/world/kit_world.h"

namespace halvex::game::test {
namespace {

using Lines = std::vector<std::string>;

// Kind and word number of the object word from which the camp copy takes its hit points.
// leftOutCompanion stores 66 there, and the copy is expected to start with 66.
constexpr std::uint32_t kCampValueKind = 3;
constexpr std::uint32_t kCampHitPointsWord = 28;

// Each test starts with a World on the kit root, entered into the kit start room with the kit
// hero.
class PartyTest : public KitWorldTest {
 protected:
  PartyTest() : world(root(), nullptr, nullptr, nullptr, nullptr, nullptr) {
    enterWithKitHero(world, kit::kKitStartRoom, -1);
  }

  std::vector<std::int32_t> partyIds() const {
    std::vector<std::int32_t> ids;
    for (const PartyMember& member : world.party) ids.push_back(member.characterId);
    return ids;
  }
  // Each member's selected flag in party order, for checking which members are selected after
  // joins, choices and departures.
  std::vector<std::uint8_t> selection() const {
    std::vector<std::uint8_t> flags;
    for (const PartyMember& member : world.party) flags.push_back(member.selected);
    return flags;
  }
  // Creates a character outside the party and returns its id.
  std::int32_t add(const std::string& name) { return world.createCharacter(name, {}, 0.0f, -1)->id; }
  // Characters with the handle, in id order.
  std::vector<const Character*> withHandle(std::int32_t handle) const {
    std::vector<const Character*> found;
    for (const auto& entry : world.characters) {
      // Used to find the camp's copy of a companion whatever id the new room gave it.
      if (entry.second.handle == handle) found.push_back(&entry.second);
    }
    return found;
  }

  World world;
};

TEST_F(PartyTest, AJoinerStandsBesideTheLeaderAndAFullPartyRefuses) {
  Character& hero = *world.selectedCharacter();
  // With the leader at (-100,0,0) facing 35, the joiners are expected at x -30 and 40, the second
  // joiner also at z -140, both taking the leader's facing.
  hero.position = {-100.0f, 0.0f, 0.0f};
  hero.facing = 35.0f;
  CapturedLog log;
  const std::int32_t second = world.joinParty(game().companion.name);
  const std::int32_t third = world.joinParty(game().companion.name);
  ASSERT_NE(third, 0);
  // A third join returns 0: with the hero and two companions the party is full.
  EXPECT_EQ(world.joinParty(game().companion.name), 0);
  EXPECT_EQ(partyIds(), (std::vector<std::int32_t>{world.heroId, second, third}));
  // Joiners arrive unselected, and only the hero stays selected.
  EXPECT_EQ(selection(), (std::vector<std::uint8_t>{1, 0, 0}));
  const Character& last = *world.findCharacter(third);
  EXPECT_EQ(last.inParty, 1);
  EXPECT_FLOAT_EQ(last.position.x, 40.0f);
  EXPECT_FLOAT_EQ(last.position.y, 0.0f);
  EXPECT_FLOAT_EQ(last.position.z, -140.0f);
  EXPECT_EQ(last.facing, 35.0f);
  EXPECT_FLOAT_EQ(world.findCharacter(second)->position.x, -30.0f);
  EXPECT_EQ(log.lines(), (Lines{"Gruppe: HISMERA kommt dazu (2 Helden)", "Gruppe: HISMERA kommt dazu (3 Helden)"}));
}

TEST_F(PartyTest, ChoosingCompanionsKeepsTheHeroAndTheFirstTwo) {
  const std::int32_t former = world.joinParty(game().companion.name);
  // The earlier companion gets a path so the test can see that being dropped from the party clears
  // it.
  world.findCharacter(former)->path = {{1.0f, 0.0f, 1.0f}};
  const std::int32_t a = add("HISMERA");
  const std::int32_t b = add("HISMERA");
  const std::int32_t c = add("HISMERA");
  // a's follow target and waypoints are set so the test can see that the choice clears them.
  world.findCharacter(a)->followId = b;
  world.findCharacter(a)->waypointNumbers = {1, 2};
  // selectedIndex 1 is expected back at 0 after the choice.
  world.selectedIndex = 1;
  CapturedLog log;
  // An unknown id and the hero are passed over; a given twice joins once.
  world.chooseCompanions({12345, world.heroId, a, a, b, c});
  // Only a and b join, since the party holds the hero and two companions. c stays out, and the
  // former companion is dropped.
  EXPECT_EQ(partyIds(), (std::vector<std::int32_t>{world.heroId, a, b}));
  // After a choice every member is selected.
  EXPECT_EQ(selection(), (std::vector<std::uint8_t>{1, 1, 1}));
  EXPECT_EQ(world.selectedIndex, 0);
  EXPECT_EQ(world.findCharacter(a)->inParty, 1);
  EXPECT_EQ(world.findCharacter(a)->followId, 0);
  EXPECT_TRUE(world.findCharacter(a)->waypointNumbers.empty());
  EXPECT_EQ(world.findCharacter(c)->inParty, 0);
  EXPECT_EQ(world.findCharacter(former)->inParty, 0);
  EXPECT_TRUE(world.findCharacter(former)->path.empty());
  EXPECT_EQ(log.lines(), Lines{"Takt 0: Gefährtenwahl, Gruppe hat 3 Helden"});
}

// selectedBefore, leaving and selectedAfter are party indices in a three-member party.
struct LeaveCase {
  const char* name;
  std::int32_t selectedBefore;
  std::int32_t leaving;  // party index
  std::int32_t selectedAfter;
};

TEST_F(PartyTest, LeavingKeepsTheLeaderSelectedOrSelectsEntryZero) {
  const std::vector<LeaveCase> cases = {
      {"the leader leaves", 1, 1, 0},
      {"a member before the leader leaves", 2, 1, 1},
      {"a member after the leader leaves", 0, 2, 0},
  };
  for (const LeaveCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Re-entering the start room puts the party back to the hero alone, as the size of 2 after one
    // departure shows.
    enterWithKitHero(world, kit::kKitStartRoom, -1);
    world.joinParty(game().companion.name);
    world.joinParty(game().companion.name);
    const std::vector<std::int32_t> before = partyIds();
    world.selectedIndex = c.selectedBefore;
    world.leaveParty(before[static_cast<std::size_t>(c.leaving)]);
    EXPECT_EQ(world.party.size(), 2u);
    EXPECT_EQ(world.selectedIndex, c.selectedAfter);
    // When a member before the leader leaves, the selection follows the leader (2 becomes 1). When
    // the leader itself leaves, entry 0 is selected.
    EXPECT_EQ(world.party[static_cast<std::size_t>(c.selectedAfter)].selected, 1);
  }
}

// startNewGame itself creates nobody: every character of the start room is
// one that the room's initial script made (kit::kitStartScene).
TEST_F(PartyTest, ANewGameLeavesItsCharactersToTheStartRoomsScript) {
  CapturedLog log;
  world.startNewGame();
  EXPECT_EQ(world.room->name, kit::kKitStartRoom);
  std::set<std::int32_t> made;
  // These script data words hold the ids of the characters the script made. Every present
  // character except the trader must be among them.
  for (const std::uint32_t word : {kit::kKitSceneHero, kit::kKitSceneCompanion, kit::kKitSceneChest, kit::kKitSceneItem,
                                   kit::kKitSceneVillager}) {
    made.insert(world.scriptVm->dataWord(word));
  }
  std::set<std::int32_t> present;
  std::size_t traders = 0;
  for (const auto& entry : world.characters) {
    if (entry.second.name == kit::kitDocksideTrader().name) {
      ++traders;  // the script keeps no word of it
      continue;
    }
    present.insert(entry.first);
  }
  EXPECT_EQ(present, made);
  EXPECT_EQ(traders, 1u);
  // The party is the scene hero followed by the scene companion, both made by the script.
  EXPECT_EQ(partyIds(), (std::vector<std::int32_t>{world.scriptVm->dataWord(kit::kKitSceneHero),
                                                   world.scriptVm->dataWord(kit::kKitSceneCompanion)}));
  EXPECT_EQ(log.lines().front(), "Raum tessival/dockside betreten (Ankunft Ausgang -1), Variante 0, 1 Ausgänge, Takt 0");
}

TEST_F(PartyTest, AGameStartedInARoomHasTheHeroAndTheRoomsState) {
  world.startInRoom(kit::kKitMarket, 2, 5);
  EXPECT_EQ(world.room->name, kit::kKitMarket);
  ASSERT_EQ(world.party.size(), 1u);
  const Character& hero = *world.findCharacter(world.heroId);
  EXPECT_EQ(hero.name, game().hero.name);
  EXPECT_EQ(hero.inParty, 1);
  EXPECT_EQ(world.party[0].selected, 1);
  // The third argument is stored as the room's state word and the second as the arrival door.
  EXPECT_EQ(world.variables.getRoomWord(kit::kKitMarket, kRoomStateKey), 5);
  EXPECT_EQ(world.storyState.arrivalDoor, 2);

  // Starting again with 0 overwrites the stored 5.
  world.startInRoom(kit::kKitMarket, -1, 0);
  EXPECT_EQ(world.variables.getRoomWord(kit::kKitMarket, kRoomStateKey), 0);
}

class CampTest : public PartyTest {
 protected:
  // The companion joins the party with values of its own, and the
  // companion choice leaves it out: it is the one the camp sends.
  std::int32_t leftOutCompanion() {
    // The companion is given its own maximum hit points, magic and camp hit-point word, so the
    // camp copy can be checked for all three.
    const std::int32_t id = world.joinParty(game().companion.name);
    Character& companion = *world.findCharacter(id);
    companion.maxHitPoints = 70;
    companion.magicPoints = 12;
    world.variables.setObjectWord(id, kCampValueKind, kCampHitPointsWord, 66);
    world.chooseCompanions({});
    // The second list also names an unknown id 4242. Sending later records one history entry only,
    // so that id adds nothing.
    world.camp.setCompanions({}, {id, 4242});
    return id;
  }
  // The catalogue's first camp place, where the sent companion is expected to walk to and then
  // wait.
  const kit::KitCampPosition& campPosition() const { return game().campPositions.at(0); }
};

TEST_F(CampTest, ACompanionSentToTheCampIsFoundThereWithItsValues) {
  const std::int32_t id = leftOutCompanion();
  const std::int32_t handle = game().companion.handleBase;
  CapturedLog log;
  // Door -1 walks the companion to the camp place within this room and empties the camp's list.
  world.camp.sendToCamp(-1);
  EXPECT_EQ(log.lines(), Lines{"Takt 0: HISMERA geht ins Lager"});
  EXPECT_TRUE(world.camp.companionIds.empty());
  EXPECT_EQ(world.storyState.history, (std::vector<HistoryEntry>{{"HISMERA", handle}}));
  const Character& walking = *world.findCharacter(id);
  ASSERT_FALSE(walking.path.empty());
  const Vec3 target = walking.path.back();
  EXPECT_FLOAT_EQ(target.x, campPosition().position.x);
  EXPECT_FLOAT_EQ(target.z, campPosition().position.z);

  // In the camp room the companion appears as a new character, with a new id and the name "n" plus
  // the companion folder. It carries the 70 and 12 set earlier and the 66 hit points from the
  // object word.
  world.changeRoom(kit::kKitCampRoom, 2, true);
  std::vector<const Character*> found = withHandle(handle);
  ASSERT_EQ(found.size(), 1u);
  const Character& waiting = *found[0];
  EXPECT_EQ(waiting.name, "n" + game().companion.folder);
  EXPECT_NE(waiting.id, id);
  EXPECT_EQ(waiting.position.x, campPosition().position.x);
  EXPECT_EQ(waiting.position.z, campPosition().position.z);
  EXPECT_EQ(waiting.facing, campPosition().heading);
  EXPECT_EQ(waiting.maxHitPoints, 70);
  EXPECT_EQ(waiting.magicPoints, 12);
  EXPECT_EQ(waiting.hitPoints, 66);
  EXPECT_EQ(waiting.inParty, 0);

  // Kept in the camp room, she is there on the next visit, once.
  const std::int32_t waitingId = waiting.id;
  // Kept in the camp room's memory, she must come back once, with the same id, after leaving and
  // re-entering the room.
  world.roomMemory.keepInRoom(waiting);
  world.changeRoom(kit::kKitMarket, 2, true);
  world.changeRoom(kit::kKitCampRoom, 2, true);
  found = withHandle(handle);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]->id, waitingId);
  EXPECT_EQ(found[0]->maxHitPoints, 70);

  // Chosen again, she leaves the camp's list.
  world.camp.setCompanions({waitingId}, {});
  // Choosing her again also removes her entry from the story history.
  EXPECT_TRUE(world.storyState.history.empty());
}

TEST_F(CampTest, ACompanionSentThroughADoorWalksOutAndIsGone) {
  const std::int32_t id = leftOutCompanion();
  // Door 1 sets her exit and ends her path at that exit's z.
  world.camp.sendToCamp(1);
  const Character& walking = *world.findCharacter(id);
  EXPECT_EQ(walking.exitToTake, 1);
  const Vec3 target = walking.path.back();
  EXPECT_FLOAT_EQ(target.z, game().dockside.exit(1).points.d.z);
  // Up to 200 ticks for her to walk out. After that she is gone, and the world is still in the
  // start room.
  for (int i = 0; i < 200 && world.findCharacter(id) != nullptr; ++i) world.tick();
  EXPECT_EQ(world.findCharacter(id), nullptr);
  EXPECT_EQ(world.room->name, kit::kKitStartRoom);
}

TEST_F(CampTest, ACompanionSentThroughADoorTheRoomLacksStaysWithoutALogLine) {
  const std::int32_t id = leftOutCompanion();
  CapturedLog log;
  // The start room has no door 5, so nothing happens: no log line, no path, exit -1, and the
  // history still holds her handle.
  world.camp.sendToCamp(5);
  EXPECT_TRUE(log.lines().empty());
  EXPECT_TRUE(world.findCharacter(id)->path.empty());
  EXPECT_EQ(world.findCharacter(id)->exitToTake, -1);
  EXPECT_TRUE(world.storyState.listHasHandle(game().companion.handleBase));
}

}  // namespace
}  // namespace halvex::game::test
