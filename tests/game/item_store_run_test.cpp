// A headless run in the kit game's store: the hero walks to the sabre on
// the floor, takes it (pickUp, as the items' tick will) and equips it,
// drinks a potion and shoots until the arrows are gone. The run repeats
// exactly, and its saved game, loaded into a fresh World, is written again
// byte for byte.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/game/game_session.h"
#include "engine/game/session_state.h"
#include "engine/gamedata/build_game_data.h"
#include "engine/rules/attack_codes.h"
#include "engine/rules/character_name_key.h"
#include "engine/rules/game_world_rules.h"
#include "engine/rules/item_system.h"
#include "tests/kit/kit_items.h"
#include "tests/world/captured_log.h"
#include "tests/world/kit_world.h"

namespace halvex::game::test {
namespace {

constexpr std::int64_t kShotSpacing = 20;

class ItemStoreRunTest : public KitWorldTest {
 protected:
  struct Session {
    ItemSystem items{*gameDataFor(root()), loadDoorKeysAndAmmo(root())};
    World world{root(), nullptr, nullptr, &items, nullptr, nullptr, gameWorldRules()};
  };

  struct Outcome {
    std::vector<std::string> log;
    std::vector<std::uint8_t> saved;
  };

  static Outcome run() {
    Session session;
    ItemSystem& items = session.items;
    World& world = session.world;
    CapturedLog log;
    enterWithKitHero(world, kit::kKitStoreRoom, -1);
    Character& hero = *world.selectedCharacter();
    const std::string key = characterNameKey(hero);
    std::vector<std::int32_t> floor;
    for (const ItemRecord* record : items.itemsInRoom(kit::kKitStoreRoom)) floor.push_back(record->id);
    EXPECT_EQ(floor.size(), kit::kitStoreItems().size());
    if (floor.size() != kit::kitStoreItems().size()) return {};
    const std::int32_t sabre = floor[0];
    const std::int32_t potion = floor[1];
    const std::int32_t bow = floor[3];

    const Vec3 at = items.state.find(sabre)->position;
    runTicks(world, {{world.tickCount, makeWalkCommand(at, false)}}, 90);
    EXPECT_LT(std::hypot(hero.position.x - at.x, hero.position.z - at.z), 40.0f);
    for (const std::int32_t id : floor) items.pickUp(world, hero.id, id);
    EXPECT_EQ(items.itemsInRoom(kit::kKitStoreRoom).size(), 0u);
    EXPECT_TRUE(items.equip(key, sabre));
    EXPECT_EQ(items.activeItemOf(key)->id, sabre);

    hero.hitPoints = 20;
    EXPECT_TRUE(items.useItem(world, hero.id, potion));
    EXPECT_EQ(hero.hitPoints, 20 + kit::kKitHealing);
    EXPECT_EQ(items.state.find(potion)->place, ItemPlace::Gone);

    EXPECT_TRUE(items.equip(key, bow));
    const std::int32_t arrows = items.counter("Arrows");
    EXPECT_EQ(arrows, kit::kKitArrowsPerItem);
    std::vector<TimedCommand> shots;
    for (std::int32_t i = 0; i <= arrows; ++i) {
      shots.push_back({world.tickCount + 1 + kShotSpacing * i, makeActionCommand(kActionShot, 0)});
    }
    runTicks(world, shots, kShotSpacing * (arrows + 1) + 2);
    EXPECT_EQ(items.counter("Arrows"), 0);
    return {log.lines(), writeSessionState(world)};
  }
};

TEST_F(ItemStoreRunTest, TakeEquipDrinkAndShootRepeatsAndItsSaveLoadsAsItself) {
  const Outcome first = run();
  const Outcome second = run();
  EXPECT_EQ(first.log, second.log);
  EXPECT_EQ(first.saved, second.saved);
  std::size_t refused = 0;
  for (const std::string& line : first.log) refused += line.find("keine Munition") != std::string::npos ? 1 : 0;
  EXPECT_EQ(refused, 1u);  // the last shot, the arrows gone

  Session fresh;
  loadSessionState(fresh.world, first.saved.data(), static_cast<std::uint32_t>(first.saved.size()));
  EXPECT_EQ(fresh.items.counter("Arrows"), 0);
  EXPECT_EQ(writeSessionState(fresh.world), first.saved);

  // As the game loads it: into a fresh session, whose items are the
  // session's own.
  GameSession session(root());
  session.loadState(first.saved);
  EXPECT_EQ(session.itemSystem().counter("Arrows"), 0);
  EXPECT_EQ(writeSessionState(session.world()), first.saved);
}

}  // namespace
}  // namespace halvex::game::test
