// The items' tick in the kit game's store: items of characters left behind
// by a room change, flights, the drops of a holder that died or vanished,
// the pending pick-up's reach, timed potions, recharging and the notice.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/kit/kit_arena.h"
#include "tests/rules/store_world.h"
#include "tests/world/script_probe.h"

namespace halvex::game::test {
namespace {

class ItemTickTest : public StoreWorldTest {
 public:
  // Ticks the items alone at the World tick given.
  void tickAt(std::int64_t tick) {
    // The counter is set directly and only the item system is ticked, so a test can jump from tick
    // 6 to tick 30 while every other part of the World stays where it is.
    world.tickCount = tick;
    items.tick(world);
  }
};

// A room change clears the items of a character created in the room, but the item in the store's
// chest stays Held. It also forgets the character's recorded position and records the room change
// count it has handled.
TEST_F(ItemTickTest, ARoomChangeTakesTheItemsOfCharactersLeftBehindButNotOfChests) {
  const std::int32_t guard = world.createCharacter("nWache", {100, 0, 100}, 0.0f, -1)->id;
  const std::int32_t guards = items.giveToHolder(world, guard, kit::kKitSword, 1, false, false);
  const std::int32_t chest = world.scriptVm->dataWord(kit::kKitStoreChestWord);
  const std::int32_t inChest = items.itemsHeldBy(chest).front()->id;
  // This first tick in the old room records the guard's position in holderPositions, which the
  // count check below relies on.
  items.tick(world);
  EXPECT_EQ(items.holderPositions.count(guard), 1u);

  world.changeRoom(kit::kKitArenaRoom, 1, true);
  items.tick(world);
  EXPECT_EQ(item(guards).place, ItemPlace::Gone);
  EXPECT_EQ(item(inChest).place, ItemPlace::Held);  // the store keeps its chest
  EXPECT_EQ(items.holderPositions.count(guard), 0u);
  // After the sweep the item system's lastRoomChange equals the World's roomChangeCount.
  EXPECT_EQ(items.lastRoomChange, world.roomChangeCount);
}

TEST_F(ItemTickTest, AFlightReachesItsTargetOnItsLastTick) {
  ScriptProbe probe(world, "far: word 10 0 0\n");
  const std::int32_t id = items.dropItem(world, items.giveItem(key, kit::kKitSword, 1, false), {0, 0, 0});
  // withIds puts the dropped item's id in place of <a> before the probe runs the script call,
  // which flies the item toward the word list "far".
  probe.call(withIds("fn_155(<a>, addr(far), 0x40400000)", {{"<a>", id}}));  // speed 3
  // At speed 3 over 10 units each tick moves 10/3: 3.333, 6.667, then the third tick lands on the
  // target itself.
  const std::vector<float> xs = {10.0f / 3.0f, 20.0f / 3.0f, 10.0f};
  for (std::size_t i = 0; i < xs.size(); ++i) {
    items.tick(world);
    EXPECT_FLOAT_EQ(item(id).position.x, xs[i]) << i;
  }
  // The last tick sets the target exactly, with no float drift, and flightTicks falls to 0; the
  // extra tick after it leaves the item still.
  EXPECT_EQ(pointText(item(id).position), "10,0,0");
  EXPECT_EQ(item(id).flightTicks, 0);
  items.tick(world);
  EXPECT_EQ(pointText(item(id).position), "10,0,0");
}

TEST_F(ItemTickTest, AFallenHolderDropsItsItemsSideBySideAndNoDropOnesGoWithIt) {
  Character& robber = *world.createCharacter("nRaeuber", {50, 0, 10}, 0.0f, -1);
  const std::int32_t id = robber.id;
  std::vector<std::int32_t> drops;
  for (const std::int32_t type : {kit::kKitSword, kit::kKitShield, kit::kKitHealingPotion}) {
    // Items given with the first flag set are the ones laid out in the room when the holder dies.
    // The one given below with the last flag set stays with the body instead.
    drops.push_back(items.giveToHolder(world, id, type, 1, true, false));
  }
  const std::int32_t kept = items.giveToHolder(world, id, kit::kKitFood, 1, false, true);
  // Holder 777 is never a character, so its item goes Gone on the very first tick, while the
  // living robber's items stay Held.
  const std::int32_t never = items.giveToHolder(world, 777, kit::kKitFood, 1, false, false);  // no such holder
  items.tick(world);
  EXPECT_EQ(item(drops[0]).place, ItemPlace::Held);  // alive: nothing happens
  EXPECT_EQ(item(never).place, ItemPlace::Gone);     // never seen: gone

  // Marking the holder dead is enough: on the next tick its dropped items leave it.
  robber.dead = 1;
  items.tick(world);
  for (std::size_t i = 0; i < drops.size(); ++i) {
    const ItemRecord& dropped = item(drops[i]);
    EXPECT_EQ(dropped.place, ItemPlace::InRoom) << i;
    // Drops lie 40 apart along x from the holder's position, in the order they were given: x = 50,
    // 90 and 130.
    EXPECT_EQ(pointText(dropped.position), pointText({50.0f + 40.0f * static_cast<float>(i), 0, 10})) << i;
    EXPECT_FALSE(dropped.equipped) << i;
    EXPECT_EQ(dropped.ownerId, 0) << i;
    EXPECT_EQ(dropped.room, kit::kKitStoreRoom) << i;
  }
  EXPECT_EQ(item(kept).place, ItemPlace::Held);  // lies with the body
  // Removing the character entirely is what finally clears the item that stayed with the body.
  world.characters.erase(id);
  items.tick(world);
  EXPECT_EQ(item(kept).place, ItemPlace::Gone);
}

// The reach is inclusive: 110 is taken and 110.5 is not. A hero with no path left drops the
// pick-up, while one still walking keeps it pending.
TEST_F(ItemTickTest, APendingPickUpTakesTheItemWithin110) {
  struct Case {
    float distance;
    bool walking;
    bool taken;
    bool pending;
  };
  const std::vector<Case> cases = {
      {110.0f, false, true, false},
      {110.5f, false, false, false},  // stopped short: dropped
      {110.5f, true, false, true},    // still on its way: waits
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.distance) + (c.walking ? " walking" : ""));
    // reset clears the items and any pending pick-up from the previous case, so each case starts
    // empty.
    items.reset();
    hero->position = {-250, 0, 0};
    hero->clearPath();
    // A non-empty path is what counts as still walking here.
    if (c.walking) hero->path = {{0, 0, 0}};
    const std::int32_t id =
        items.dropItem(world, items.giveItem(key, kit::kKitSword, 1, false), {-250.0f + c.distance, 0, 0});
    items.beginPickUp(world, hero->id, id);
    items.tick(world);
    EXPECT_EQ(item(id).place == ItemPlace::Carried, c.taken);
    EXPECT_EQ(items.pendingItem != 0, c.pending);
    if (c.taken) {
      // A pick-up that succeeds also clears the hero's path.
      EXPECT_TRUE(hero->path.empty());
    }
  }
}

TEST_F(ItemTickTest, TimedEffectsEndRechargingCountsAndTheNoticeEnds) {
  // Entries ending at tick 5 and 6 end at tick 6, while those ending at 7 and 9 stay; by tick 18
  // all of them are gone.
  items.state.timedEffects = {{key, 23, 5}, {key, 23, 9}, {key, 22, 6}, {key, 21, 7}};
  const std::int32_t staff = items.giveItem(key, kit::kKitChargedItem, 1, true);
  const std::int32_t ring = items.giveItem(key, kit::kKitSpecialItem, 1, true);
  items.giveItem(key, 5, 1, false);  // an orb
  item(staff).charge = 0;
  item(ring).charge = 0;
  items.showNotice(world, kit::kKitFood, 10);  // until tick 10
  // Clearing the recorded lines keeps only the calls made by the ticks that follow.
  lines.clear();

  tickAt(6);
  EXPECT_EQ(items.state.timedEffects, (std::vector<TimedEffect>{{key, 23, 9}, {key, 21, 7}}));
  EXPECT_EQ(calls(), CallLines{"magic.grantOrb 5 0"});
  for (std::int64_t tick = 7; tick <= 18; ++tick) tickAt(tick);
  // The staff gains one charge on each tick that is a multiple of 6, and the ring on each multiple
  // of 9, counting from tick 6 up to 18.
  EXPECT_EQ(item(staff).charge, 3);  // ticks 6, 12 and 18
  EXPECT_EQ(item(ring).charge, 2);   // ticks 9 and 18
  EXPECT_TRUE(items.state.timedEffects.empty());

  // The notice ends at the current tick plus the duration: 18 + 10 = 28.
  items.showNotice(world, kit::kKitFood, 10);  // until 28
  item(staff).charge = 100;
  tickAt(27);
  EXPECT_EQ(items.state.noticeType, kit::kKitFood);
  tickAt(30);
  // Tick 30 is a multiple of 6, yet a staff already at 100 stays at 100. At the same tick, which
  // is past 28, the notice type falls back to -1.
  EXPECT_EQ(item(staff).charge, 100);  // full
  EXPECT_EQ(items.state.noticeType, -1);
}

TEST_F(ItemTickTest, NothingHappensWithoutARoom) {
  items.showNotice(world, kit::kKitFood, 1);
  // With the room reset the tick returns early, so even at tick 100 the notice set to end at tick
  // 1 is still shown.
  world.room.reset();
  tickAt(100);
  EXPECT_EQ(items.state.noticeType, kit::kKitFood);
}

}  // namespace
}  // namespace halvex::game::test
