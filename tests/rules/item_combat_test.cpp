// The combat reads a party member's equipment, ammunition and shield from
// its item records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/rules/item_world.h"
#include "tests/world/captured_log.h"

namespace halvex::game::test {
namespace {

using ItemCombatTest = ItemWorldTest;

// The shield is given already equipped, but the combatant's shield slot and the character's shield
// hits are only filled from the item record on the next tick.
TEST_F(ItemCombatTest, AnEquippedShieldFillsTheSlotAndABlockLowersTheRecordsHits) {
  Combatant& fighter = *combat.findCombatant(hero->id);
  const std::int32_t shield = items.giveItem(key, kit::kKitShield, 1, true);
  combat.tick();
  EXPECT_EQ(fighter.shieldItem, kit::kKitShield);
  EXPECT_EQ(hero->shieldHits, kit::kKitShieldHits);

  hero->facing = 0.0f;
  // In the block state a hit takes its damage from the shield: the 2 below comes off both the
  // character's count and the item record.
  fighter.state = kCombatBlock;
  combat.applyHit(fighter, *hero, 0, hero->position + Vec3{0, 0, 100}, 2, 0, false, false);
  EXPECT_EQ(hero->shieldHits, kit::kKitShieldHits - 2);
  EXPECT_EQ(item(shield).shieldHits, kit::kKitShieldHits - 2);
  // A hit of 50 is more than the shield has left, so the record stops at 0 instead of going
  // negative, and the shield is removed.
  combat.applyHit(fighter, *hero, 0, hero->position + Vec3{0, 0, 100}, 50, 0, false, false);
  EXPECT_EQ(item(shield).shieldHits, 0);
  EXPECT_EQ(item(shield).place, ItemPlace::Gone);  // broken
  // The combatant still names the broken shield until a tick reads the records again.
  combat.tick();
  EXPECT_EQ(fighter.shieldItem, -1);
}

TEST_F(ItemCombatTest, AShotSpendsAnArrowAndAnEmptyCounterRefusesIt) {
  Combatant& fighter = *combat.findCombatant(hero->id);
  items.giveItem(key, kit::kKitLongBow, 1, true);
  // The arrows are set straight into the counter; the tick is needed before the bow shows as the
  // ranged weapon.
  items.state.counters["Arrows"] = 2;
  combat.tick();
  ASSERT_EQ(fighter.rangedWeapon, kit::kKitLongBow);
  combat.startShot(fighter, *hero, 0);
  EXPECT_EQ(items.counter("Arrows"), 1);
  items.state.counters["Arrows"] = 0;
  // The log is captured only now, so that only the refused shot's line is checked.
  CapturedLog log;
  EXPECT_FALSE(combat.startShot(fighter, *hero, 0));
  EXPECT_EQ(log.lines(), std::vector<std::string>{"Kampf: HVEMUR hat keine Munition für Gegenstand " +
                                                  std::to_string(kit::kKitLongBow)});
}

}  // namespace
}  // namespace halvex::game::test
