// Level-ups, healing by food and potions, spell costs, magic recovery and
// element tiers.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/rules/growth_rules.h"
#include "engine/rules/magic_rules.h"

namespace halvex {
namespace {

// Height and hit radius are set too, so the equality checks also show that a level-up leaves them
// untouched.
CharacterStats apprentice() {
  CharacterStats stats;
  stats.level = 1;
  stats.strength = 30;
  stats.dexterity = 20;
  stats.ranged = 25;
  stats.wisdom = 40;
  stats.constitution = 10;
  stats.hitPoints = 50;
  stats.magic = 30;
  stats.armourClass = 5;
  stats.height = 180;
  stats.hitRadius = 12;
  return stats;
}

TEST(GrowthRules, LevelUpStats) {
  CharacterStats grown = apprentice();
  grown.level = 3;
  grown.strength = 51;
  grown.dexterity = 34;
  grown.ranged = 36;
  grown.wisdom = 68;
  grown.constitution = 14;
  grown.hitPoints = 101;
  grown.magic = 52;  // 30 → 39.5 → 51.9: each step reads the wisdom just grown
  grown.armourClass = 13;
  // Two growth steps, level 1 to 3, with factor 0.42; equality checks every grown stat at once.
  EXPECT_EQ(levelUpStats(apprentice(), 3, 0.42f), grown);

  CharacterStats levelOnly = apprentice();
  levelOnly.level = 3;
  // A factor of zero, below zero or NaN still sets the new level but grows no stat.
  EXPECT_EQ(levelUpStats(apprentice(), 3, 0.0f), levelOnly);
  EXPECT_EQ(levelUpStats(apprentice(), 3, -1.0f), levelOnly);
  EXPECT_EQ(levelUpStats(apprentice(), 3, std::numeric_limits<float>::quiet_NaN()), levelOnly);

  // The level is capped at 16.
  EXPECT_EQ(levelUpStats(apprentice(), 20, 0.0f).level, 16);
  CharacterStats sameLevel = apprentice();
  EXPECT_EQ(levelUpStats(apprentice(), 1, 0.42f), sameLevel);  // no growth step
  sameLevel.level = -4;
  // A target below the current level also only sets the level, growing nothing.
  EXPECT_EQ(levelUpStats(apprentice(), -4, 0.42f), sameLevel);

  // Halves round away from zero: 5 × 1.3 = 6.5 and −5 × 1.3 = −6.5.
  CharacterStats halves;
  halves.strength = 5;
  halves.dexterity = -5;
  const CharacterStats roundedHalves = levelUpStats(halves, 2, 1.0f);
  EXPECT_EQ(roundedHalves.strength, 7);
  EXPECT_EQ(roundedHalves.dexterity, -7);

  // Fifteen steps of factor 2 on the largest hit points must not wrap round.
  CharacterStats strong = apprentice();
  strong.hitPoints = std::numeric_limits<std::int32_t>::max();
  EXPECT_EQ(levelUpStats(strong, 16, 2.0f).hitPoints, std::numeric_limits<std::int32_t>::max());  // saturates
}

TEST(GrowthRules, ItemHealAmount) {
  struct Case {
    std::uint8_t category;
    std::int32_t value20, value21, expected;
  };
  // Categories 8 and 6 heal by value20; any other category heals 0.
  const Case cases[] = {
      {8, 25, 0, 25},  {8, 25, 3, 25},  // food always
      {6, 40, 0, 40},  {6, 40, 1, 0},   // a potion only without word 21
      {7, 40, 0, 0},   {3, 12, 0, 0},
  };
  for (const Case& c : cases) {
    ItemDef item;
    item.category = c.category;
    item.value20 = c.value20;
    item.value21 = c.value21;
    EXPECT_EQ(itemHealAmount(item), c.expected) << int{c.category} << " " << c.value21;
  }
}

TEST(MagicRules, SpellCostByClampedLevel) {
  SpellDef spell;
  spell.rangedCost = {1, 2, 3};
  spell.areaCost = {4, 5, 6};
  // The index is clamped to 0..2, so -1 reads the first cost and 7 the last; the bool picks the
  // area row over the ranged one.
  const std::tuple<std::int32_t, bool, std::int32_t> cases[] = {
      {-1, false, 1}, {0, false, 1}, {1, false, 2}, {2, false, 3}, {7, false, 3},
      {-1, true, 4},  {1, true, 5},  {7, true, 6},
  };
  for (const auto& [index, area, expected] : cases) {
    EXPECT_EQ(spellCost(spell, index, area), expected) << index << (area ? " area" : " ranged");
  }
}

TEST(MagicRules, RecoveryAndTiers) {
  CharacterStats stats;
  stats.wisdom = 40;
  // Recovery follows wisdom: 40 gives 1.3 points a second, and 0 still gives 0.5.
  EXPECT_DOUBLE_EQ(magicRecoveryRate(stats), 1.3);
  stats.wisdom = 0;
  EXPECT_DOUBLE_EQ(magicRecoveryRate(stats), 0.5);

  // Tier 0 below 20, negatives included; tier 1 from 20 to 59; tier 2 from 60 up.
  const std::pair<std::int32_t, std::int32_t> tiers[] = {{-5, 0}, {19, 0}, {20, 1}, {59, 1}, {60, 2}, {1000, 2}};
  for (const auto& [value, tier] : tiers) EXPECT_EQ(tierOf(value), tier) << value;
}

}  // namespace
}  // namespace halvex
