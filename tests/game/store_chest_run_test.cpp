// A headless run in the kit game's store: the hero walks to the store key
// and takes it (the items' tick finishes the pick-up), opens the locked
// chest, which throws its three items out, takes one of them, unlocks the
// store's exit on arriving at its door and leaves for the arena. The run
// repeats exactly.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/gamedata/build_game_data.h"
#include "engine/rules/game_world_rules.h"
#include "engine/rules/item_system.h"
#include "tests/kit/kit_items.h"
#include "tests/world/captured_log.h"
#include "tests/world/kit_world.h"

namespace halvex::game::test {
namespace {

constexpr int kMostTicks = 300;

class StoreChestRunTest : public KitWorldTest {
 protected:
  struct Session {
    ItemSystem items{*gameDataFor(root()), loadDoorKeysAndAmmo(root())};
    World world{root(), nullptr, nullptr, &items, nullptr, nullptr, gameWorldRules()};
  };

  // Queues the command, then ticks until the condition holds; whether it
  // came to hold within kMostTicks.
  static bool runUntil(World& world, const PlayerCommand& command, const std::function<bool()>& done) {
    runTicks(world, {{world.tickCount, command}}, 1);
    for (int i = 0; i < kMostTicks && !done(); ++i) runTicks(world, {}, 1);
    return done();
  }

  static std::vector<std::string> run() {
    Session session;
    ItemSystem& items = session.items;
    World& world = session.world;
    CapturedLog log;
    enterWithKitHero(world, kit::kKitStoreRoom, -1);
    const std::int32_t hero = world.selectedCharacter()->id;
    const auto carried = [&](std::int32_t id) { return items.state.find(id)->place == ItemPlace::Carried; };

    const std::vector<const ItemRecord*> floor = items.itemsInRoom(kit::kKitStoreRoom);
    EXPECT_EQ(floor.size(), kit::kitStoreItems().size());
    if (floor.size() != kit::kitStoreItems().size()) return {};
    const ItemRecord storeKey = *floor.back();  // a copy: the records may move
    EXPECT_EQ(storeKey.type, kit::kKitStoreKey);
    items.beginPickUp(world, hero, storeKey.id);
    EXPECT_TRUE(runUntil(world, makeWalkCommand(storeKey.position, false), [&] { return carried(storeKey.id); }));
    logLine("Lauf: Schlüssel genommen");

    const std::int32_t chest = world.scriptVm->dataWord(kit::kKitStoreChestWord + kit::kKitLockedChest);
    const std::vector<const ItemRecord*> contents = items.itemsHeldBy(chest);
    EXPECT_EQ(contents.size(), 3u);
    if (contents.size() != 3u) return {};
    const std::int32_t firstThrown = contents.front()->id;
    EXPECT_TRUE(items.beginOpenChest(world, hero, chest));
    EXPECT_TRUE(runUntil(world, makeWalkCommand({0, 0, -20}, false), [&] {
      return world.variables.getObjectWord(chest, kCharacterWordKind, kChestStateWord) == kChestEmptied;
    }));
    EXPECT_EQ(items.itemsInRoom(kit::kKitStoreRoom).size(), floor.size() - 1 + 3);  // the key taken
    logLine("Lauf: Truhe leer");

    const ItemRecord thrown = *items.state.find(firstThrown);
    items.beginPickUp(world, hero, thrown.id);
    EXPECT_TRUE(runUntil(world, makeWalkCommand(thrown.position, false), [&] { return carried(thrown.id); }));
    logLine("Lauf: Gegenstand %d genommen", thrown.type);

    EXPECT_TRUE(world.isExitBarred(0));
    EXPECT_TRUE(runUntil(world, exitCommand(0), [&] { return !items.isExitLocked(world, 0); }));
    EXPECT_EQ(items.state.find(storeKey.id)->place, ItemPlace::Gone);  // the door's key is used up
    EXPECT_TRUE(runUntil(world, exitCommand(0),
                         [&] { return world.room != nullptr && world.room->name == kit::kKitArenaRoom; }));
    return log.lines();
  }
};

TEST_F(StoreChestRunTest, KeyChestSpillAndLockedExitRepeat) {
  const std::vector<std::string> first = run();
  const std::vector<std::string> second = run();
  EXPECT_EQ(first, second);
  std::size_t unlocked = 0;
  for (const std::string& line : first) {
    unlocked += line == "Gegenstände: Ausgang 0 in ovlen/lager mit ITEM_STOREKEY aufgeschlossen" ? 1 : 0;
  }
  EXPECT_EQ(unlocked, 1u);
}

}  // namespace
}  // namespace halvex::game::test
