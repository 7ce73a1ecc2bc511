// World::reset: what it empties, the order in which it calls its sinks and
// systems, and the per-room words it sets up from the area table.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/rules/game_world_rules.h"
#include "engine/world/world.h"
#include "tests/world/kit_world.h"
#include "tests/world/recording_sinks.h"

namespace halvex::game::test {
namespace {

// Records, and notes what the World looks like when the key doors are
// marked.
class KeyDoorItems : public RecordingItemSink {
 public:
  using RecordingItemSink::RecordingItemSink;
  // Calls the recording base first so the call still lands in the shared log, then notes the World
  // as reset leaves it at this point: key 16 of the start room (12 + 4 × 1, the word of exit 1),
  // global slot 5, and whether the visited-room set still has entries, which shows whether the
  // story state is already cleared.
  void markKeyDoors(GameVariables& variables) override {
    RecordingItemSink::markKeyDoors(variables);
    dockExitWord = variables.getRoomWord(kit::kKitStartRoom, 16);
    globalLeft = variables.globals[5];
    storyNotYetReset = !world->storyState.visitedRooms.empty();
    // Written after reset has set the area table's words, so the final check that key 12 still
    // reads 1 shows that reset writes no room words after this call.
    variables.setRoomWord(kit::kKitStartRoom, 12, 1);  // exit 0 has a key door
  }

  // Set by the test after the World is built, because the World takes this sink in its
  // constructor; markKeyDoors dereferences it, so it must be set before reset runs.
  World* world = nullptr;
  // Starts at -1, and storyNotYetReset at false, so a snapshot that was never taken fails the
  // later checks.
  std::int32_t dockExitWord = -1;
  std::int32_t globalLeft = -1;
  bool storyNotYetReset = false;
};

// Supplies root() and game(), the kit game's data, to each test below.
class WorldResetTest : public KitWorldTest {};

TEST_F(WorldResetTest, CallsItsPartsInOrder) {
  RecordingSinks sinks;
  KeyDoorItems items(sinks.lines);
  WorldRules rules;
  // These are creators rather than instances: the World builds its own magic and dialogue through
  // them, and each writes to the same log as the sinks.
  rules.magic = [&](World&) { return std::make_unique<RecordingMagic>(sinks.lines); };
  rules.dialogue = [&](World&) { return std::make_unique<RecordingDialogue>(sinks.lines); };
  World world(root(), &sinks.audio, &sinks.combat, &items, &sinks.dialog, &sinks.movies, rules);
  // Only possible once the World exists; without it markKeyDoors would dereference a null pointer.
  items.world = &world;
  // Seeds a global and a visited room that reset must clear, so the snapshot can tell what was
  // cleared before the key doors were marked.
  world.variables.globals[5] = 9;
  world.storyState.visitedRooms.insert(kit::kKitStartRoom);
  // Construction already logs calls, such as combat.attachWorld, so they are dropped to compare
  // only what reset does.
  sinks.lines.clear();

  world.reset();
  // Dialogue is reset before the key doors are marked, magic after them, and the combat sink is
  // attached to the World again last.
  const CallLines order = {"dialogue.reset", "items.markKeyDoors", "magic.reset", "combat.attachWorld"};
  EXPECT_EQ(sinks.lines, order);
  // The variables were cleared and the area table's words set before the
  // key doors were marked, and the story state is reset last.
  EXPECT_EQ(items.globalLeft, 0);
  // Exit 1's word of the dock room comes from the area table, so the table was applied before
  // markKeyDoors ran.
  EXPECT_EQ(items.dockExitWord, game().dockside.exitWord(1));
  EXPECT_TRUE(items.storyNotYetReset);
  EXPECT_TRUE(world.storyState.visitedRooms.empty());
  // Reset drops the current room, so exitFlags gives 0 even though key 12 of the start room holds
  // 1.
  EXPECT_EQ(world.exitFlags(0), 0);  // no room any more
  EXPECT_EQ(world.variables.getRoomWord(kit::kKitStartRoom, 12), 1);
}

TEST_F(WorldResetTest, RoomWordsAreKeyedByTheLowerCaseRoomName) {
  // Without sinks or rules the World uses its built-in sinks and no creators.
  World world(root(), nullptr, nullptr, nullptr, nullptr, nullptr);
  EXPECT_TRUE(world.variables.roomWords.empty());  // only a reset sets them
  world.reset();
  std::size_t written = 0;
  for (const kit::KitRoom* room : game().rooms()) {
    SCOPED_TRACE(room->name);
    for (std::size_t i = 0; i < room->initialWords.size(); ++i) {
      // Word i of a room's entry is stored under key 4 + 4i: for i = 0, 1, 2 the keys are 4, 8,
      // 12.
      const std::int32_t key = 4 + 4 * static_cast<std::int32_t>(i);
      EXPECT_EQ(world.variables.getRoomWord(room->name, key), room->initialWords[i]) << key;
      // Counts non-zero words so the loop cannot pass with a table of zeros alone.
      if (room->initialWords[i] != 0) ++written;
    }
    // The area table stores the names in mixed case; that key holds nothing.
    const std::string stored = room->areaName + "/" + room->roomName;
    // The mixed-case key must differ from the stored name, or the check below would contradict the
    // loop above.
    ASSERT_NE(stored, room->name);
    EXPECT_EQ(world.variables.getRoomWord(stored, 16), 0);
  }
  EXPECT_GT(written, 0u);
  // Pins one key written out in lower case, independent of the kit's room list.
  EXPECT_EQ(world.variables.getRoomWord("tessival/markt", 4), game().markt.initialWords[0]);
}

TEST_F(WorldResetTest, EmptiesTheWorld) {
  World world(root(), nullptr, nullptr, nullptr, nullptr, nullptr, gameWorldRules());
  world.room = kitRoom(kit::kKitStartRoom);
  const std::int32_t hero = world.createCharacter(game().hero.name, {}, 0.0f, -1)->id;
  world.party = {{hero, 1}};
  world.selectedIndex = 2;
  world.heroId = hero;
  world.queueCommand(PlayerCommand{});
  world.roomAnimations.emplace_back();
  world.waypoints.emplace_back();
  world.teleportZones.emplace_back();
  world.rememberedPositions[{kit::kKitStartRoom, hero}] = {1, 2, 3};
  world.musicName = "ambient";
  world.loopingSounds[0xE00001] = {};
  world.tickCount = 99;
  world.timerStart = 12;
  world.forcedScroll.active = 1;
  world.inputMode = 4;
  world.pendingRoomName = kit::kKitMarket;
  world.roomChangeCount = 3;
  world.handledCalls[8] = 1;
  world.forwardedCalls[9] = 1;
  world.api.callGeneric(5, nullptr, 0);
  world.api.loadedAnimationNames.push_back("wave");
  world.api.nextSoundHandle = 7;
  world.api.nextRoomAnimationHandle = 7;
  world.commandLists.states[hero] = {};
  world.enemyGenerators.generators.emplace_back();
  world.enemyGenerators.nextNumber = 4;
  world.camp.companionIds.push_back(hero);
  world.roomMemory.rooms[kit::kKitMarket].emplace_back();
  world.roomMemory.companionValues[0x50000] = {};
  world.roomMemory.pending.emplace_back();
  world.storyState.filmName = "intro";
  world.storyState.requestPending = 1;
  world.storyState.pendingRequest.name = kit::kKitMarket;
  world.storyState.history.push_back({"HMIRA", 0x50000});
  world.magic().assignOrb(hero, 3);
  world.combatSystem()->spawnEnemy(game().enemyType, 0, {}, 0.0f);
  ASSERT_EQ(world.scriptCallCounts().size(), 1u);
  const ScriptVm* oldVm = world.scriptVm.get();

  world.reset();
  EXPECT_NE(world.scriptVm.get(), oldVm);
  EXPECT_EQ(world.room, nullptr);
  EXPECT_TRUE(world.characters.empty());
  EXPECT_TRUE(world.party.empty());
  EXPECT_EQ(world.selectedIndex, 0);
  EXPECT_EQ(world.heroId, 0);
  EXPECT_EQ(world.idCounter, 1);
  EXPECT_EQ(world.handleCounter, 1000);
  EXPECT_TRUE(world.commandQueue.empty());
  EXPECT_TRUE(world.roomAnimations.empty());
  EXPECT_TRUE(world.waypoints.empty());
  EXPECT_TRUE(world.teleportZones.empty());
  EXPECT_TRUE(world.rememberedPositions.empty());
  EXPECT_EQ(world.musicName, "");
  EXPECT_TRUE(world.loopingSounds.empty());
  EXPECT_EQ(world.tickCount, 0);
  EXPECT_EQ(world.timerStart, 0);
  EXPECT_EQ(world.forcedScroll.active, 0);
  EXPECT_EQ(world.inputMode, 1);
  EXPECT_EQ(world.pendingRoomName, "");
  EXPECT_EQ(world.roomChangeCount, 0);
  EXPECT_TRUE(world.handledCalls.empty());
  EXPECT_TRUE(world.forwardedCalls.empty());
  EXPECT_TRUE(world.scriptCallCounts().empty());
  EXPECT_TRUE(world.api.loadedAnimationNames.empty());
  EXPECT_EQ(world.api.nextSoundHandle, 1);
  EXPECT_EQ(world.api.nextRoomAnimationHandle, 1);
  EXPECT_TRUE(world.commandLists.states.empty());
  EXPECT_TRUE(world.enemyGenerators.generators.empty());
  EXPECT_EQ(world.enemyGenerators.nextNumber, 1);
  EXPECT_TRUE(world.camp.companionIds.empty());
  EXPECT_TRUE(world.roomMemory.rooms.empty());
  EXPECT_TRUE(world.roomMemory.companionValues.empty());
  EXPECT_TRUE(world.roomMemory.pending.empty());
  EXPECT_EQ(world.storyState.filmName, "");
  EXPECT_EQ(world.storyState.requestPending, 0);
  EXPECT_EQ(world.storyState.pendingRequest.name, "");
  EXPECT_EQ(world.storyState.pendingRequest.door, -1);
  EXPECT_TRUE(world.storyState.history.empty());
  EXPECT_EQ(world.magic().orbOf(hero), -1);
  EXPECT_EQ(world.combatSystem()->findCombatant(hero), nullptr);
  EXPECT_EQ(world.combatSystem()->countLivingFoes(), 0);
}

}  // namespace
}  // namespace halvex::game::test
