// The item start options on the kit game's store (kit_items.h): money,
// items carried and equipped, an item laid beside the hero, and the item
// report after them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/game/item_start_options.h"
#include "engine/rules/item_record.h"
#include "tests/rules/store_world.h"
#include "tests/world/captured_log.h"

namespace halvex::game::test {
namespace {

using ItemStartOptionsTest = StoreWorldTest;

TEST_F(ItemStartOptionsTest, ItemOptionsGiveMoneyItemsAndDropsAndEndWithTheReport) {
  EXPECT_TRUE(isItemOption("-drop"));
  EXPECT_FALSE(isItemOption("-hero"));
  items.state.records.clear();
  CapturedLog log;
  applyItemOptions({"-gold", "500", "-item", "12", "-equip", "10", "-drop", "9", "-gold"}, world, items);
  std::int32_t money = 0;
  std::vector<std::string> carried;
  for (const ItemRecord* record : items.itemsCarriedBy(key)) {
    if (record->type == kMoneyItem) {
      money += record->count;
    } else {
      carried.push_back(std::to_string(record->type) + (record->equipped ? "*" : ""));
    }
  }
  EXPECT_EQ(money, 0);  // money is no record
  EXPECT_EQ(items.state.money, 500);  // the trailing -gold gives nothing
  EXPECT_EQ(carried, (std::vector<std::string>{"12", "10*"}));
  const std::vector<const ItemRecord*> floor = items.itemsInRoom(world.room->name);
  ASSERT_EQ(floor.size(), 1u);
  EXPECT_EQ(floor[0]->type, kit::kKitKnives);
  const float apart = std::hypot(floor[0]->position.x - hero->position.x, floor[0]->position.z - hero->position.z);
  EXPECT_TRUE(apart == 0.0f || std::fabs(apart - 250.0f) < 1.0f || std::fabs(apart - 353.55f) < 1.0f) << apart;
  const std::vector<std::string> lines = log.lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0].rfind("  Gegenstand 9 ", 0), 0u) << lines[0];
}

}  // namespace
}  // namespace halvex::game::test
