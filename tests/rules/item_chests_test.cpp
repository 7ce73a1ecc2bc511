// Chests and locked exits in the kit game's store (kit_items.h): who may
// open a chest, the opening once the member stands near, the items thrown
// out one by one, the emptied chest's pose, the shelf too high to land on,
// the seals; exits marked at a reset, tested, unlocked with the key and
// still open after a save is loaded.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/game/session_state.h"
#include "engine/world/heading.h"
#include "engine/world/nav_mesh.h"
#include "tests/rules/store_world.h"
#include "tests/world/captured_log.h"

namespace halvex::game::test {
namespace {

// Adds to the store fixture a restart of the game and a tick-until helper; chest cases re-enter
// before each arrangement so nothing from one case reaches the next.
class ChestTest : public StoreWorldTest {
 public:
  // A new game in the store, the hero alone.
  void enterAgain() {
    // Item state is cleared before entering, so items given in an earlier case are gone.
    items.reset();
    enterWithKitHero(world, kit::kKitStoreRoom, -1);
    hero = world.selectedCharacter();
    // The entry's recorded lines are dropped, so calls() shows only what the case itself causes.
    lines.clear();
  }

  // Returns the new item's id, which the tests use to follow where the key ends up.
  std::int32_t giveKey() { return items.giveItem(key, kit::kKitStoreKey, 1, false); }

  // Ticks the World until the condition holds, at most that many ticks;
  // whether it came to hold.
  bool tickUntil(const std::function<bool()>& done, int most = 200) {
    for (int i = 0; i < most && !done(); ++i) world.tick();
    // done() is asked again, so a condition that came true on the last allowed tick still counts.
    return done();
  }
};

TEST_F(ChestTest, WhoMayOpenAChest) {
  struct Case {
    const char* what;
    std::size_t chest;
    std::function<void(ChestTest&)> arrange;
    bool opens;
    const char* logged;  // the refusal's line, null for none
  };
  const auto key = [](ChestTest& t) { t.giveKey(); };
  // A living foe in the room blocks opening even with the key carried; a dead one does not.
  const auto foe = [](bool dead) {
    return [dead](ChestTest& t) {
      t.giveKey();
      t.world.createCharacter("fRaeuber", {200, 0, 100}, 0.0f, -1)->dead = dead ? 1 : 0;
    };
  };
  const std::vector<Case> cases = {
      {"locked, no key", kit::kKitLockedChest, [](ChestTest&) {}, false,
       "Gegenstände: Truhe verschlossen (Schlüssel 60)"},
      {"locked, the key carried", kit::kKitLockedChest, key, true, nullptr},
      {"locked, a foe alive", kit::kKitLockedChest, foe(false), false,
       "Gegenstände: Truhe verschlossen (Schlüssel 60, Gegner im Raum)"},
      {"locked, the foe dead", kit::kKitLockedChest, foe(true), true, nullptr},
      {"locked, key word -1", kit::kKitKeylessChest, [](ChestTest&) {}, true, nullptr},
      {"sealed", kit::kKitSealedChest, [](ChestTest&) {}, false, nullptr},
      {"open already", kit::kKitLockedChest,
       [](ChestTest& t) {
         t.giveKey();
         // Marking the chest open directly makes checkChest refuse without a line or a sound.
         t.world.variables.setObjectWord(t.chest(kit::kKitLockedChest), kCharacterWordKind, kChestStateWord,
                                         kChestOpen);
       },
       false, nullptr},
      {"empty", kit::kKitShelfChest,
       [](ChestTest& t) {
         for (const ItemRecord* held : t.items.itemsHeldBy(t.chest(kit::kKitShelfChest))) {
           // With every held item gone the chest counts as empty and refuses silently.
           t.item(held->id).place = ItemPlace::Gone;
         }
       },
       false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    enterAgain();
    c.arrange(*this);
    CapturedLog log;
    EXPECT_EQ(items.checkChest(world, hero->id, chest(c.chest)), c.opens);
    const std::vector<std::string> logged = log.lines();
    // Only a refusal with a reason logs a line, and then plays sound 102; silent refusals and
    // openings make no call at all.
    ASSERT_EQ(logged.size(), c.logged != nullptr ? 1u : 0u);
    if (c.logged == nullptr) {
      EXPECT_TRUE(calls().empty());
      continue;
    }
    EXPECT_EQ(logged[0], c.logged);
    EXPECT_EQ(calls(), CallLines{"audio.playSound 0 0 102 0 0 -"});
  }
  // An unknown hero id is refused even at the chest that needs no key.
  EXPECT_FALSE(items.checkChest(world, 12345, chest(kit::kKitKeylessChest)));  // no such hero
  EXPECT_EQ(items.chestKeyOf(world, chest(kit::kKitLockedChest)), kit::kKitStoreKey);
  EXPECT_EQ(items.chestKeyOf(world, chest(kit::kKitShelfChest)), -1);  // not locked
}

TEST_F(ChestTest, AnOpenedChestThrowsItsItemsOutEveryEighthTickThenShowsItselfEmptied) {
  const std::int32_t storeKey = giveKey();
  const std::int32_t id = chest(kit::kKitLockedChest);
  Character& box = chestCharacter(kit::kKitLockedChest);
  const CharacterAnimationSet& set = *box.animationSet;
  const std::vector<const ItemRecord*> contents = items.itemsHeldBy(id);
  ASSERT_EQ(contents.size(), 3u);
  const std::vector<std::int32_t> order = {contents[0]->id, contents[1]->id, contents[2]->id};

  // The hero starts out of reach, so the opening stays pending until a walk brings it near.
  EXPECT_GT(horizontalDistance(hero->position, box.position), kChestReach);
  ASSERT_TRUE(items.beginOpenChest(world, hero->id, id));
  // The hero is stopped as soon as it comes within reach, before this walk's end.
  world.queueCommand(makeWalkCommand({0, 0, -20}, false));
  // The state word leaves 0 only once the hero stands within kChestReach.
  ASSERT_TRUE(tickUntil([&] { return chestState(kit::kKitLockedChest) != 0; }));
  EXPECT_EQ(chestState(kit::kKitLockedChest), kChestOpening);
  EXPECT_LE(horizontalDistance(hero->position, box.position), kChestReach);
  EXPECT_TRUE(hero->path.empty());  // stopped where it came near enough
  EXPECT_EQ(items.pendingChest, 0);
  EXPECT_EQ(box.animation, set.idleAnimation);  // the stand animation, once, held at its end
  EXPECT_EQ(box.playOnce, 1);
  EXPECT_EQ(box.holdLastFrame, 1);
  EXPECT_EQ(box.motionState, kMotionOneShot);
  EXPECT_EQ(box.animationLength, set.idleLength);
  EXPECT_EQ(item(storeKey).place, ItemPlace::Carried);  // a chest's key is not used up

  // Opening turns to open once the stand animation has run to its last frame.
  ASSERT_TRUE(tickUntil([&] { return chestState(kit::kKitLockedChest) == kChestOpen; }));
  EXPECT_GE(box.animationTime, static_cast<float>(set.idleLength - 1));

  // Thrown out first to first: k = 1, -1, 0 of 27 degrees around the chest's
  // direction 0, 220 ahead, onto the ground.
  struct Landing {
    float x;
    float z;
  };
  const std::vector<Landing> landings = {{99.878f, 76.021f}, {-99.878f, 76.021f}, {0.0f, 100.0f}};
  std::vector<std::int64_t> thrownAt;
  for (std::size_t i = 0; i < order.size(); ++i) {
    // Twenty ticks per item is more than the 8-tick spacing between throws.
    ASSERT_TRUE(tickUntil([&] { return item(order[i]).place == ItemPlace::InRoom; }, 20)) << i;
    thrownAt.push_back(world.tickCount);
    const ItemRecord& thrown = item(order[i]);
    EXPECT_NEAR(thrown.position.x, landings[i].x, 0.01f) << i;
    EXPECT_NEAR(thrown.position.z, landings[i].z, 0.01f) << i;
    EXPECT_EQ(thrown.position.y, 0.0f) << i;
    EXPECT_EQ(thrown.room, kit::kKitStoreRoom);
    EXPECT_EQ(thrown.ownerId, 0);
  }
  // The first throw falls on a tick count divisible by 8, the others exactly 8 apart.
  EXPECT_EQ(thrownAt[0] % 8, 0);
  EXPECT_EQ(thrownAt[1], thrownAt[0] + 8);
  EXPECT_EQ(thrownAt[2], thrownAt[1] + 8);

  world.tick();
  // One tick after the last throw the chest counts as emptied and has no contents.
  EXPECT_EQ(chestState(kit::kKitLockedChest), kChestEmptied);
  EXPECT_FALSE(items.chestHasContents(world, id));
  for (int i = 0; i < 5; ++i) world.tick();
  EXPECT_EQ(box.animation, set.idleAnimation);  // the opening's last frame stays
  EXPECT_EQ(box.animationTime, static_cast<float>(set.idleLength - 1));

  // An emptied chest that holds no frame (as one made anew) shows the walk
  // animation's last frame and keeps it.
  box.playOnce = 0;
  box.holdLastFrame = 0;
  for (int i = 0; i < 5; ++i) world.tick();
  EXPECT_EQ(box.animation, set.walkAnimation);
  EXPECT_EQ(box.animationTime, static_cast<float>(set.walkLength - 1));
  // Showing the walk frame sets holdLastFrame again, so the pose stays on later ticks.
  EXPECT_EQ(box.holdLastFrame, 1);
  EXPECT_EQ(box.motionState, kMotionOneShot);
}

TEST_F(ChestTest, AnOpeningIsDroppedWhenTheWalkEndsElsewhereOrACharacterIsGone) {
  // Both times the opening is accepted, yet one tick later the pending hero and chest are cleared
  // and the state word stays 0.
  for (const bool chestGone : {false, true}) {
    SCOPED_TRACE(chestGone ? "the chest gone" : "the hero stands far off");
    enterAgain();
    const std::int32_t id = chest(kit::kKitShelfChest);
    // No walk is queued, so the hero stays out of reach and one tick is enough to drop the
    // opening.
    EXPECT_GT(horizontalDistance(hero->position, world.findCharacter(id)->position), kChestReach);
    ASSERT_TRUE(items.beginOpenChest(world, hero->id, id));
    // Removing the chest character from the map is enough for the opening to be dropped.
    if (chestGone) world.characters.erase(id);
    world.tick();
    EXPECT_EQ(items.pendingChest, 0);
    EXPECT_EQ(items.pendingHero, 0);
    EXPECT_EQ(world.variables.getObjectWord(id, kCharacterWordKind, kChestStateWord), 0);
  }
}

TEST_F(ChestTest, AnItemThatWouldLandOnTheHighShelfLandsAtTheChest) {
  Character& box = chestCharacter(kit::kKitShelfChest);
  // Its one item goes straight ahead, over the shelf 330 above the ground.
  const Vec3 ahead{box.position.x + 220.0f, 0.0f, box.position.z};
  // floorAt finds the floor piece under the point 220 ahead of the chest; its height there is the
  // shelf's 330.
  const std::int32_t shelf = world.room->navMesh.floorAt(ahead.x, ahead.z, ahead.y);
  ASSERT_GE(shelf, 0);
  EXPECT_EQ(world.room->navMesh.floorHeightAt(shelf, ahead.x, ahead.z), 330.0f);

  const std::int32_t thrown = items.itemsHeldBy(box.id).front()->id;
  // The hero stands just beside the chest, on the side away from the shelf.
  hero->position = {box.position.x - 60.0f, 0.0f, box.position.z};
  ASSERT_TRUE(items.beginOpenChest(world, hero->id, box.id));
  ASSERT_TRUE(tickUntil([&] { return item(thrown).place == ItemPlace::InRoom; }));
  // Compared as printed points, the item lies on the chest's own position.
  EXPECT_EQ(pointText(item(thrown).position), pointText(box.position));
}

TEST_F(ChestTest, AnEquippedSealBreakerUnsealsTheChests) {
  const std::int32_t sealed = chest(kit::kKitSealedChest);
  const auto sealBit = [&] {
    return world.variables.getObjectWord(sealed, kCharacterWordKind, kCharacterFlagsWord) & kChestSealed;
  };
  EXPECT_FALSE(items.chestHasContents(world, sealed));
  const std::int32_t breaker = items.giveItem(key, kit::kKitSealBreaker, 1, false);
  // The seal is checked on items.tick, so each change needs a tick before it shows.
  items.tick(world);
  EXPECT_NE(sealBit(), 0);  // carried is not enough
  ASSERT_TRUE(items.equip(key, breaker));
  items.tick(world);
  // Once the breaker is equipped, the next tick clears the seal bit and the contents count again.
  EXPECT_EQ(sealBit(), 0);
  EXPECT_TRUE(items.chestHasContents(world, sealed));
}

// The store without foes: its exits open once the clearance check has
// run a round.
class ExitTest : public StoreWorldTest {
 public:
  ExitTest() {
    // 32 ticks let the clearance check complete a round; the calls they recorded are then dropped.
    for (int i = 0; i < 32; ++i) world.tick();
    lines.clear();
  }
};

TEST_F(ExitTest, KeyDoorsAreMarkedAtEveryResetAndLockedUntilUnlocked) {
  const kit::KitDoorKey& door = kit::kitStoreDoor();
  // The exit's flags are the room's own exit word with the key-door bit added on top.
  EXPECT_EQ(world.exitFlags(door.door), game().lager.exitWord(door.door) | kExitKeyDoor);
  // Key doors in other rooms are marked too, in their stored room words; the first-exit key plus 4
  // is exit 4 there.
  EXPECT_EQ(world.variables.getRoomWord("demo/halle", kFirstExitFlagKey + 4) & kExitKeyDoor, kExitKeyDoor);
  EXPECT_EQ(world.variables.getRoomWord("keller/kammer", kFirstExitFlagKey) & kExitKeyDoor, kExitKeyDoor);
  // Only exit 0 is locked; 1, 8 and -1 are not.
  for (const auto& [exit, locked] : std::vector<std::pair<std::int32_t, bool>>{{0, true}, {1, false}, {8, false},
                                                                                {-1, false}}) {
    EXPECT_EQ(items.isExitLocked(world, exit), locked) << exit;
  }
  EXPECT_TRUE(world.isExitBarred(door.door));
  // The room name is lowercased and joined to the exit index with '#', a negative index kept as it
  // is.
  EXPECT_EQ(exitKey("Ovlen/Lager", 0), "ovlen/lager#0");
  EXPECT_EQ(exitKey("x", -3), "x#-3");
  ASSERT_NE(items.doorOfExit(world, 0), nullptr);
  EXPECT_EQ(items.doorOfExit(world, 0)->keyItem, kit::kKitStoreKey);
  EXPECT_EQ(items.doorOfExit(world, 1), nullptr);
}

TEST_F(ExitTest, AnExitUnlocksOnlyWhenOpenLockedAndItsKeyIsCarried) {
  const std::int32_t word = world.exitFlags(0);
  struct Case {
    const char* what;
    bool key;
    std::int32_t word;
    bool unlocked;
    bool can;
  };
  // Unlocking needs all of: the key carried, the open bit set, the closed bit clear, the key-door
  // bit set and the exit not yet in unlockedExits.
  const std::vector<Case> cases = {
      {"the key carried", true, word, false, true},
      {"no key", false, word, false, false},
      {"closed", true, word | kExitClosed, false, false},
      {"not open", true, word & ~kExitOpen, false, false},
      {"unlocked before", true, word, true, false},
      {"not a key door", true, word & ~kExitKeyDoor, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    items.reset();
    if (c.key) items.giveItem(key, kit::kKitStoreKey, 1, false);
    if (c.unlocked) items.state.unlockedExits.insert("ovlen/lager#0");
    // The room word is written directly, so each case starts from its own flags.
    world.variables.setRoomWord(kit::kKitStoreRoom, kFirstExitFlagKey, c.word);
    Vec3 point{1, 2, 3};
    EXPECT_EQ(items.canUnlockExit(world, 0, point), c.can);
    if (c.can) {
      // On success the point is overwritten with -240,0,20, the spot the next test moves the hero
      // to.
      EXPECT_EQ(pointText(point), "-240,0,20");
    }
  }
}

TEST_F(ExitTest, UnlockingUsesThePieceClearsTheBitAndStaysAfterALoad) {
  items.unlockExit(world, hero->id, 0);  // no key: nothing
  EXPECT_TRUE(items.isExitLocked(world, 0));
  const std::int32_t storeKey = items.giveItem(key, kit::kKitStoreKey, 1, false);
  hero->position = {-240, 0, 20};
  lines.clear();
  CapturedLog log;
  items.unlockExit(world, hero->id, 0);
  // Unlike a chest key, the door key is used up: gone, with count 0.
  EXPECT_EQ(item(storeKey).place, ItemPlace::Gone);
  EXPECT_EQ(item(storeKey).count, 0);
  // The exit word goes back to the room's own, without the key-door bit.
  EXPECT_EQ(world.exitFlags(0), game().lager.exitWord(0));
  EXPECT_EQ(items.state.unlockedExits.count("ovlen/lager#0"), 1u);
  // Unlocking starts a particle effect on the door and a sound at the unlock point.
  EXPECT_EQ(calls(), (CallLines{"magic.setDoorParticleEffect 0 4 0 20", "audio.playSound 0 0 227 0 1 -240,0,20"}));
  EXPECT_EQ(log.lines(), std::vector<std::string>{"Gegenstände: Ausgang 0 in ovlen/lager mit ITEM_STOREKEY aufgeschlossen"});
  EXPECT_FALSE(world.isExitBarred(0));
  lines.clear();
  items.unlockExit(world, hero->id, 0);  // once only
  EXPECT_TRUE(calls().empty());

  // A reset marks the door again; the saved exit key keeps it open.
  const std::vector<std::uint8_t> saved = writeSessionState(world);
  ItemSystem freshItems{*gameDataFor(root()), loadDoorKeysAndAmmo(root())};
  CallLines freshLines;
  World fresh{root(), nullptr, nullptr, &freshItems, nullptr, nullptr, rulesRecordingMagic(freshLines)};
  loadSessionState(fresh, saved.data(), static_cast<std::uint32_t>(saved.size()));
  ASSERT_NE(fresh.room, nullptr);
  // The unlocked exit key comes back with the save, so the exit stays open.
  EXPECT_FALSE(freshItems.isExitLocked(fresh, 0));
  EXPECT_FALSE(fresh.isExitBarred(0));
  freshItems.markKeyDoors(fresh.variables);
  // markKeyDoors sets the key-door bit again, yet the saved key still keeps the exit unlocked.
  EXPECT_EQ(fresh.exitFlags(0) & kExitKeyDoor, kExitKeyDoor);
  EXPECT_FALSE(freshItems.isExitLocked(fresh, 0));
}

}  // namespace
}  // namespace halvex::game::test
