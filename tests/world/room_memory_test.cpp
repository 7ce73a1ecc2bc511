// The room memory on the kit game: chests and characters kept by a script
// come back when the party returns to their room, and companions who left
// the party get their values and orb back.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/rules/magic_system.h"
#include "engine/world/world.h"
#include "tests/world/headless_run.h"
#include "tests/world/kit_world.h"

namespace halvex::game::test {
namespace {

constexpr std::uint32_t kValueKind = 3;  // typed words of a character's values
// Word numbers within that kind: restoreValues takes the hit points from word 28 and copies word
// 32 as a typed word.
constexpr std::uint32_t kHitPointsWord = 28;
constexpr std::uint32_t kMagicWord = 32;

// Only the magic system is replaced, with a real MagicSystem, so that magic() below can cast
// world.magic() to it.
WorldRules magicRules() {
  WorldRules rules;
  rules.magic = [](World& world) { return std::make_unique<MagicSystem>(world); };
  return rules;
}

class RoomMemoryTest : public KitWorldTest {
 protected:
  // The World has null sinks and enters the dockside with the kit hero arriving at exit -1.
  RoomMemoryTest() : world(root(), nullptr, nullptr, nullptr, nullptr, nullptr, magicRules()) {
    enterWithKitHero(world, kit::kKitStartRoom, -1);
  }

  // Away to the market and back to the dockside.
  void leaveAndComeBack() {
    world.changeRoom(kit::kKitMarket, 1, true);
    world.changeRoom(kit::kKitStartRoom, 1, true);
  }
  Character& add(const std::string& name, Vec3 position = {}, float heading = 0.0f) {
    return *world.createCharacter(name, position, heading, -1);
  }
  // Marks the new character as a party member and appends it to world.party, so it travels on a
  // room change.
  Character& join(const std::string& name) {
    Character& character = add(name);
    character.inParty = 1;
    world.party.push_back({character.id, 0});
    return character;
  }
  // The reference dynamic_cast throws std::bad_cast unless magicRules supplied the system.
  MagicSystem& magic() { return dynamic_cast<MagicSystem&>(world.magic()); }

  World world;
};

TEST_F(RoomMemoryTest, ChestsComeBackAsTheyWereButNotDestroyedOnes) {
  const std::string chestName = game().chest.name;
  Character& first = add(chestName, {-100.0f, 0.0f, -50.0f}, 30.0f);
  first.handle = 0x70001;
  // These copies are taken before the room is left, because the chests leave world.characters then
  // and come back later under the same ids.
  const Character second = add(chestName, {150.0f, 25.0f, 180.0f}, -90.0f);
  const Character firstKept = first;
  // A third chest, marked dead, is not kept, so only two entries are remembered for the dockside.
  add("bkiste", {0.0f, 0.0f, -200.0f}).dead = 1;

  world.changeRoom(kit::kKitMarket, 1, true);
  EXPECT_EQ(world.roomMemory.rooms.at(kit::kKitStartRoom).size(), 2u);
  EXPECT_TRUE(world.roomMemory.remembers(second.id));
  EXPECT_EQ(world.findCharacter(second.id), nullptr);

  world.changeRoom(kit::kKitStartRoom, 1, true);
  // Returning to the room takes its entry out of the memory and puts the chests back with their
  // handle, position and facing, outside the party.
  EXPECT_FALSE(world.roomMemory.rooms.contains(kit::kKitStartRoom));
  for (const Character* want : {&firstKept, &second}) {
    const Character* back = world.findCharacter(want->id);
    ASSERT_NE(back, nullptr) << want->id;
    EXPECT_EQ(back->name, chestName);
    EXPECT_EQ(back->handle, want->handle);
    EXPECT_EQ(back->position.x, want->position.x);
    EXPECT_EQ(back->position.y, want->position.y);
    EXPECT_EQ(back->position.z, want->position.z);
    EXPECT_EQ(back->facing, want->facing);
    EXPECT_EQ(back->inParty, 0);
  }
  // The dead chest does not come back: the hero and the two kept chests are all that are left.
  EXPECT_EQ(world.characters.size(), 3u);  // the hero and the two chests
}

TEST_F(RoomMemoryTest, ARoomLeftWithNothingToKeepLosesItsEntry) {
  // The entry is filled in by hand with a record that matches no character in the world; leaving
  // with nothing to keep rewrites it, and the now empty entry is removed, so the map ends empty.
  world.roomMemory.rooms[kit::kKitStartRoom] = {{0xC00990, 0x70000, "BKISTE", {}, 0.0f, 0}};
  world.changeRoom(kit::kKitMarket, 1, true);
  EXPECT_TRUE(world.roomMemory.rooms.empty());
}

TEST_F(RoomMemoryTest, AKeptCharacterStaysUnlessItJoinedThePartyBeforeLeaving) {
  for (const bool joins : {false, true}) {
    SCOPED_TRACE(joins ? "joined" : "stayed out");
    enterWithKitHero(world, kit::kKitStartRoom, -1);
    Character& guest = add(game().companion.name, {40.0f, 0.0f, -60.0f}, 45.0f);
    const std::int32_t id = guest.id;
    world.roomMemory.keepInRoom(guest);
    world.roomMemory.keepInRoom(guest);  // listed once
    if (joins) {
      guest.inParty = 1;
      world.party.push_back({id, 0});
    }
    world.changeRoom(kit::kKitMarket, 1, true);
    // A party member is not remembered, since it travels to the market with the party; only a
    // character that stayed out stays listed under the dockside.
    EXPECT_EQ(world.roomMemory.remembers(id), !joins);
    if (!joins) {
      EXPECT_EQ(world.roomMemory.rooms.at(kit::kKitStartRoom).size(), 1u);
    }
    EXPECT_EQ(world.findCharacter(id) != nullptr, joins);  // a party member travels
    world.changeRoom(kit::kKitStartRoom, 1, true);
    const Character* back = world.findCharacter(id);
    ASSERT_NE(back, nullptr);
    if (!joins) {
      // Position and facing are checked only for the character that stayed out, because a party
      // member arrives with the party instead.
      EXPECT_EQ(back->position.x, 40.0f);
      EXPECT_EQ(back->facing, 45.0f);
    }
  }
}

TEST_F(RoomMemoryTest, AKeptPartyMemberJoinsAgainOnlyWhileThePartyHasRoom) {
  for (const bool full : {false, true}) {
    SCOPED_TRACE(full ? "full party" : "room in the party");
    enterWithKitHero(world, kit::kKitStartRoom, -1);
    Character& companion = join(game().companion.name);
    const std::int32_t id = companion.id;
    companion.maxHitPoints = 80;
    // Keeping it while it is in the party stores its values too, here a maximum of 80 hit points,
    // before it leaves the party.
    world.roomMemory.keepInRoom(companion);  // kept as a party member: its values too
    world.leaveParty(id);
    companion.inParty = 0;
    world.changeRoom(kit::kKitMarket, 1, true);
    join(game().companion.name);
    // The party stays at three either way: the hero, one new companion and the returning one, or
    // the hero and two new companions with the returning one left out, which then has the kit's
    // hit points rather than the 80 it had.
    if (full) join(game().companion.name);

    world.changeRoom(kit::kKitStartRoom, 1, true);
    const Character* back = world.findCharacter(id);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->inParty, full ? 0 : 1);
    EXPECT_EQ(back->maxHitPoints, full ? game().companion.hitPoints : 80);
    EXPECT_EQ(world.party.size(), 3u);
  }
}

TEST_F(RoomMemoryTest, ACompanionGetsItsValuesBackAndItsOrbWhenNoOtherMemberHoldsIt) {
  for (const bool orbTaken : {false, true}) {
    SCOPED_TRACE(orbTaken ? "orb held by another" : "orb free");
    enterWithKitHero(world, kit::kKitStartRoom, -1);
    Character& before = add(game().companion.name);
    const std::int32_t oldId = before.id;
    const std::int32_t handle = before.handle;
    before.maxHitPoints = 90;
    before.magicPoints = 11;
    before.maxMagicPoints = 50;
    magic().grantOrb(3, 0);
    magic().assignOrb(oldId, 3);
    world.variables.setObjectWord(oldId, kValueKind, kHitPointsWord, 64);
    world.variables.setObjectWord(oldId, kValueKind, kMagicWord, 9);
    // A word of kind 7 is not one of the values, so it is not remembered and reads 0 on the new
    // character.
    world.variables.setObjectWord(oldId, 7, kHitPointsWord, 5);  // another kind stays
    // The values are remembered under the character's handle, so a new character with the same
    // handle can take them back after the old id is gone.
    world.roomMemory.rememberValues(before);
    world.characters.erase(oldId);
    // Clearing the caster states drops the old orb assignment, so after the restore the orb
    // reflects only what restoreValues did.
    magic().casterStates.clear();
    const std::int32_t heroId = world.heroId;
    if (orbTaken) magic().assignOrb(heroId, 3);

    Character& after = join(game().companion.name);
    ASSERT_EQ(after.handle, handle);
    // Hit points come from the typed word 64, the maxima and magic points from the remembered
    // fields, and orb 3 comes back only if the hero does not hold it.
    world.roomMemory.restoreValues(after);
    EXPECT_EQ(after.hitPoints, 64);
    EXPECT_EQ(after.maxHitPoints, 90);
    EXPECT_EQ(after.magicPoints, 11);
    EXPECT_EQ(after.maxMagicPoints, 50);
    EXPECT_EQ(world.variables.getObjectWord(after.id, kValueKind, kMagicWord), 9);
    EXPECT_EQ(world.variables.getObjectWord(after.id, 7, kHitPointsWord), 0);
    EXPECT_EQ(magic().orbOf(after.id), orbTaken ? -1 : 3);
    EXPECT_EQ(magic().orbOf(heroId), orbTaken ? 3 : -1);
    // The remembered entry is moved to the new character's id.
    EXPECT_EQ(world.roomMemory.companionValues.at(handle).id, after.id);
  }
}

TEST_F(RoomMemoryTest, OnlyAChestOfTheSameHandleWithinAUnitIsADuplicate) {
  const std::string chestName = game().chest.name;
  const Character& kept = add(chestName, {10.0f, 0.0f, 10.0f});
  const std::int32_t duplicate = add(chestName, {10.5f, 0.0f, 10.5f}).id;
  const std::int32_t farther = add(chestName, {11.0f, 0.0f, 10.0f}).id;
  Character& otherHandle = add(chestName, {10.0f, 0.0f, 10.0f});
  otherHandle.handle = 0x70002;
  const std::int32_t notAChest = add(game().companion.name, {10.0f, 0.0f, 10.0f}).id;
  world.findCharacter(notAChest)->handle = kept.handle;

  // Only a character with the kept chest's name and handle closer than one unit goes: at 0.707
  // units it is removed, at exactly 1.0 it stays, and neither another handle nor a non-chest with
  // the same handle is touched.
  world.roomMemory.removeDuplicateChests(kept);
  EXPECT_EQ(world.findCharacter(duplicate), nullptr);
  EXPECT_NE(world.findCharacter(farther), nullptr);
  EXPECT_NE(world.findCharacter(otherHandle.id), nullptr);
  EXPECT_NE(world.findCharacter(notAChest), nullptr);
  EXPECT_NE(world.findCharacter(kept.id), nullptr);
}

}  // namespace
}  // namespace halvex::game::test
