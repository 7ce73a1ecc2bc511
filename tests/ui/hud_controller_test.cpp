// The HUD controller on the kit game's store (kit_items.h): the panels it
// opens and closes, floor items clicked in the room, the weapon keys, the
// item start options and the item report.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/party_bar.h"
#include "tests/ui/hud_controller_fixture.h"
#include "tests/world/captured_log.h"

namespace halvex::game::test {
namespace {

// The report from settling holds a line starting with "  Gegenstand 60 ". A press opens the ring
// only when Ctrl is up and the pointer is off the party bar, and handleInput returns true only
// when it consumed the press. Opening the status panel closes the ring. A room change closes the
// status panel on the next settle and reports the items again.
TEST_F(HudControllerTest, PanelsOpenAndCloseAndARoomChangeClosesThemWithTheReport) {
  const std::vector<std::string> report = settle(hud);
  EXPECT_TRUE(std::any_of(report.begin(), report.end(),
                          [](const std::string& l) { return l.find("  Gegenstand 60 ") == 0; }));

  // Ctrl held turns this press into something other than opening the ring, so handleInput leaves
  // it unconsumed.
  InputFrame ctrl = press(320, 300, true);
  ctrl.ctrl = true;
  EXPECT_FALSE(hud.handleInput(ctrl, world));
  EXPECT_FALSE(hud.ringOpen());
  const Rect slot = PartyBar::slotRect(0);
  // A press inside the first party bar slot belongs to the bar, not to the HUD ring.
  EXPECT_FALSE(hud.handleInput(press(slot.x + 2, slot.y + 2, true), world));  // the party bar's
  EXPECT_FALSE(hud.ringOpen());
  EXPECT_TRUE(hud.handleInput(press(320, 300, true), world));
  EXPECT_TRUE(hud.ringOpen());
  // Right after the ring opens no pointer shape is set yet; only a following pointer move over it
  // gives kPointerPanel.
  EXPECT_EQ(hud.pointerShape(), -1);
  EXPECT_TRUE(hud.handleInput(at(320, 300), world));
  EXPECT_EQ(hud.pointerShape(), kPointerPanel);

  hud.openStatus(world);
  EXPECT_TRUE(hud.statusOpen());
  EXPECT_FALSE(hud.ringOpen());
  EXPECT_TRUE(hud.handleInput(keyFrame(kEscape), world));
  EXPECT_FALSE(hud.statusOpen());

  // Opening status again and bumping roomChangeCount by hand simulates entering another room
  // without moving anyone.
  hud.openStatus(world);
  ++world.roomChangeCount;
  const std::vector<std::string> again = settle(hud);
  EXPECT_FALSE(hud.statusOpen());
  EXPECT_TRUE(std::any_of(again.begin(), again.end(),
                          [](const std::string& l) { return l.find("  Gegenstand ") == 0; }));
}

// Hovering a floor item only changes the pointer. A press on it queues one pickup command and logs
// it, and any later press off the item cancels the pending pickup. Without a selected character, a
// press over an item sets the shape but picks nothing up.
TEST_F(HudControllerTest, AFloorItemClickedIsPickedUpAndAClickElsewhereCancelsIt) {
  settle(hud);
  const std::vector<const ItemRecord*> floor = items.itemsInRoom(world.room->name);
  ASSERT_FALSE(floor.empty());
  const ItemRecord& first = *floor.front();
  int x = 0;
  int y = 0;
  // The point aimed at is 20 units above the item's stored position, which must project onto the
  // screen for the test to go on.
  ASSERT_TRUE(screenPoint({first.position.x, first.position.y + 20, first.position.z}, x, y));

  // A plain move over the item is not consumed, yet the shape becomes kPointerTake.
  EXPECT_FALSE(hud.handleInput(at(x, y), world));
  EXPECT_EQ(hud.pointerShape(), kPointerTake);
  {
    CapturedLog log;
    // The queue size is taken before the press so that exactly one new command can be counted.
    const std::size_t queued = world.commandQueue.size();
    EXPECT_TRUE(hud.handleInput(press(x, y), world));
    EXPECT_EQ(items.pendingItem, first.id);
    EXPECT_EQ(world.commandQueue.size(), queued + 1);
    ASSERT_EQ(log.lines().size(), 1u);
    // The single log line starts with "Takt " and names the pickup with ": aufheben ".
    EXPECT_EQ(log.lines()[0].rfind("Takt ", 0), 0u);
    EXPECT_NE(log.lines()[0].find(": aufheben "), std::string::npos);
  }
  // (2, 470) lies away from the item, so this press is not consumed and clears pendingItem back to
  // 0.
  EXPECT_FALSE(hud.handleInput(press(2, 470), world));
  EXPECT_EQ(items.pendingItem, 0);

  // Index 7 selects nobody, so the item press is neither consumed nor recorded.
  world.selectedIndex = 7;  // no selected character: the shape only
  EXPECT_FALSE(hud.handleInput(press(x, y), world));
  EXPECT_EQ(hud.pointerShape(), kPointerTake);
  EXPECT_EQ(items.pendingItem, 0);
}

// Key '9' makes the ranged class active once a long bow is equipped. Key '8' changes nothing while
// no orb is equipped, so the class stays ranged.
TEST_F(HudControllerTest, WeaponKeysChooseAClassOnlyWhenOneIsEquipped) {
  settle(hud);
  items.giveItem(key, kit::kKitLongBow, 1, true);
  hud.handleInput(keyFrame('9'), world);
  EXPECT_EQ(items.state.activeClass[key], kEquipRangedWeapon);
  hud.handleInput(keyFrame('8'), world);  // no orb equipped
  EXPECT_EQ(items.state.activeClass[key], kEquipRangedWeapon);
}

// The start options are applied left to right. "-gold 500" adds to the money counter, "-item 12"
// gives a carried item, "-equip 10" gives an equipped one and "-drop 9" puts one on the floor. The
// final "-gold" has no value and adds nothing.
TEST_F(HudControllerTest, ItemOptionsGiveMoneyItemsAndDropsAndEndWithTheReport) {
  EXPECT_TRUE(isItemOption("-drop"));
  EXPECT_FALSE(isItemOption("-hero"));
  // Clearing the records first leaves only what the options create.
  items.state.records.clear();
  CapturedLog log;
  hud.applyItemOptions({"-gold", "500", "-item", "12", "-equip", "10", "-drop", "9", "-gold"}, world);
  std::int32_t money = 0;
  std::vector<std::string> carried;
  for (const ItemRecord* record : items.itemsCarriedBy(key)) {
    if (record->type == kit::kKitMoney) {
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
  // The dropped item lies at the hero's position, 250 units off along one axis, or about 353.55
  // (250 × √2) off diagonally.
  const float apart = std::hypot(floor[0]->position.x - hero->position.x, floor[0]->position.z - hero->position.z);
  EXPECT_TRUE(apart == 0.0f || std::fabs(apart - 250.0f) < 1.0f || std::fabs(apart - 353.55f) < 1.0f) << apart;
  const std::vector<std::string> lines = log.lines();
  ASSERT_FALSE(lines.empty());
  // The report comes after the options, so the first logged line already lists the dropped item
  // type 9.
  EXPECT_EQ(lines[0].rfind("  Gegenstand 9 ", 0), 0u) << lines[0];
}

}  // namespace
}  // namespace halvex::game::test
