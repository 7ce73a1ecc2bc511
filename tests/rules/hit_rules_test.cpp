// The rules of a blow: armour, hit chance, weapon and missile damage and
// shields, with the worked values of the game and the 32-bit limits.

#include "engine/rules/hit_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace halvex {
namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

CharacterStats fighter(std::int32_t dexterity, std::int32_t armourClass, std::int32_t strength = 0,
                       std::int32_t ranged = 0) {
  CharacterStats stats;
  stats.dexterity = dexterity;
  stats.armourClass = armourClass;
  stats.strength = strength;
  stats.ranged = ranged;
  return stats;
}

ItemDef weapon(std::array<std::int32_t, 4> damage, bool hasDamage = true) {
  ItemDef item;
  item.damage = damage;
  item.hasDamage = hasDamage;
  return item;
}

TEST(HitRules, ArmourReduce) {
  struct Case {
    std::int32_t damage, armourClass, expected;
  };
  const Case cases[] = {
      {50, 25, 40},   {1, 300, 1},   {-5, 0, 0},   {0, 10, 0},
      {10, -20, 10},  // armour below 0 counts as none
      {99, 0, 99},    {kMax, 0, kMax}, {kMax, kMax, 99},  // 64-bit intermediates
      {kMin, 5, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(armourReduce(c.damage, fighter(0, c.armourClass)), c.expected) << c.damage << " / " << c.armourClass;
  }
}

TEST(HitRules, HitChance) {
  struct Case {
    std::int32_t attackerDexterity, defenderDexterity, defenderArmour, expected;
  };
  const Case cases[] = {
      {30, 20, 8, 78},  {80, 10, 0, 95},  {10, 150, 40, 10},
      {21, 20, 0, 75},  {20, 21, 0, 75},  // the halves truncate toward zero
      {20, 20, 3, 75},  {20, 20, -7, 76}, {59, 20, 0, 94},   {60, 20, 0, 95},
      {kMax, kMin, 0, 95}, {kMin, kMax, kMax, 10},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(hitChance(fighter(c.attackerDexterity, 0), fighter(c.defenderDexterity, c.defenderArmour)), c.expected)
        << c.attackerDexterity << " against " << c.defenderDexterity << " AC " << c.defenderArmour;
  }
}

TEST(HitRules, WeaponDamageRoll) {
  const ItemDef sword = weapon({1, 12, 5, 12});
  const ItemDef staff = weapon({1, 2, 3, 4});
  const ItemDef blunt = weapon({50, 50, 50, 50}, false);
  const ItemDef huge = weapon({kMax, kMax, kMax, kMax});
  struct Case {
    const ItemDef* weapon;
    std::int32_t strength, type;
    double x;
    std::int32_t expected;
  };
  const Case cases[] = {
      // Strength 45 adds 4; the percentage runs from 80 to 120.
      {&sword, 45, 1, 0.5, 16}, {&sword, 45, 1, 0.0, 12}, {&sword, 45, 1, 0.99, 19},
      {&sword, 45, 6, 0.5, 40},  // the fourth value, tripled
      {&blunt, 45, 1, 1.5, 8},   // no damage flag: value 3, x held at 0.999999
      {nullptr, 45, 1, 0.5, 7},  {&sword, 45, 1, kNaN, 19}, {&sword, 45, 1, -3.0, 12},
      // The attack type picks the value: 1 second, 2 third, 3 and 6 fourth,
      // any other the first.
      {&staff, 0, 0, 0.5, 1},    {&staff, 0, 2, 0.5, 3}, {&staff, 0, 3, 0.5, 4},
      {&staff, 0, 6, 0.5, 12},   {&staff, 0, 7, 0.5, 1}, {&staff, 0, -1, 0.5, 1},
      {&staff, -100, 1, 0.5, 1},  // never below 1
      {&huge, kMax, 6, 0.5, kMax},  // saturates
  };
  for (const Case& c : cases) {
    EXPECT_EQ(weaponDamageRoll(fighter(0, 0, c.strength), c.weapon, c.type, c.x), c.expected)
        << "type " << c.type << " x " << c.x << " strength " << c.strength;
  }
}

TEST(HitRules, BaseDamageRoll) {
  struct Case {
    std::int32_t ranged, value;
    double x;
    std::int32_t expected;
  };
  const Case cases[] = {
      {25, 0, 0.5, 3},  // the value counts as at least 1
      {25, 7, 0.0, 7}, {25, 7, 0.999999, 10}, {0, -9, 0.5, 1}, {kMax, kMax, 0.999, kMax},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(baseDamageRoll(fighter(0, 0, 0, c.ranged), c.value, c.x), c.expected) << c.value << " at " << c.x;
  }
}

TEST(HitRules, AbsorbDamage) {
  struct Case {
    std::int32_t pool, damage, passes, poolAfter;
  };
  const Case cases[] = {
      {5, 8, 3, 0}, {10, 8, 0, 2}, {8, 8, 0, 0}, {0, 8, 8, 0}, {-3, 8, 8, -3},
      {0, -4, 0, 0}, {5, -1, 0, 5}, {5, 0, 0, 5},
  };
  for (const Case& c : cases) {
    std::int32_t pool = c.pool;
    EXPECT_EQ(absorbDamage(pool, c.damage), c.passes) << c.pool << " / " << c.damage;
    EXPECT_EQ(pool, c.poolAfter) << c.pool << " / " << c.damage;
  }
}

}  // namespace
}  // namespace halvex
