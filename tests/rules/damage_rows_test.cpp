// Damage from rows of the damage table: the level divisors, the rolls of
// area spells, ranged spells and missiles with the game's worked values,
// and the rows that give nothing.

#include "engine/rules/damage_rows.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace halvex {
namespace {

using Row = std::array<std::int32_t, 12>;

constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();

// Words 1 and 2 are 10, the rest 0 unless set.
Row row(std::int32_t required = 0, std::int32_t statChoice = 0, std::int32_t cap = 0, std::int32_t flags = 0) {
  Row r{};
  r[0] = required;
  r[1] = 10;
  r[2] = 10;
  r[3] = statChoice;
  r[4] = cap;
  r[11] = flags;
  return r;
}

CharacterStats caster(std::int32_t level = 5, std::int32_t wisdom = 40, std::int32_t strength = 0,
                      std::int32_t ranged = 25) {
  CharacterStats stats;
  stats.level = level;
  stats.wisdom = wisdom;
  stats.strength = strength;
  stats.ranged = ranged;
  return stats;
}

TEST(DamageRows, DivisorTableIsFortyTimesOnePointThreePerLevel) {
  for (std::int32_t level = 1; level <= 16; ++level) {
    EXPECT_EQ(damageDivisor(level), std::lround(40.0 * std::pow(1.3, level - 1))) << level;
  }
  EXPECT_EQ(damageDivisor(5), 114);
  EXPECT_EQ(damageDivisor(0), 40);
  EXPECT_EQ(damageDivisor(-7), 40);
  EXPECT_EQ(damageDivisor(17), 2047);
}

TEST(DamageRows, SpellDamageRoll) {
  struct Case {
    const char* what;
    Row row;
    CharacterStats stats;
    double x;
    std::int32_t expected;
  };
  const Case cases[] = {
      // Level 5, wisdom 40, base 10: v = 40 / 114 × 20.736 = 7.28, k = 2.
      {"worked value at 0", row(), caster(), 0.0, 7},
      {"worked value near 1", row(), caster(), 0.999, 8},
      {"x is not clamped", row(), caster(), 2.0, 11},
      {"word 3 picks strength", row(0, 1), caster(5, 40, 0), 0.0, 1},
      {"strength like wisdom", row(0, 1), caster(5, 0, 40), 0.0, 7},
      // Below the required level 8 the share shrinks by 5 / 8.
      {"required level", row(8), caster(), 0.0, 5},
      {"flag 4 without 128", row(0, 0, 0, 4), caster(), 0.5, 0},
      {"flags 4 and 128", row(0, 0, 0, 4 | 128), caster(), 0.0, 7},
      {"flag 128 alone", row(0, 0, 0, 128), caster(), 0.0, 7},
      // Level 0 counts as 1: v = 40 / 40 × 10 = 10, k = 4.
      {"level below 1", row(), caster(0), 0.0, 9},
      {"level above 16 like 16", row(), caster(40), 0.5, spellDamageRoll(row(), caster(16), 0.5)},
  };
  for (const Case& c : cases) EXPECT_EQ(spellDamageRoll(c.row, c.stats, c.x), c.expected) << c.what;

  Row noBase = row();
  noBase[2] = 0;
  EXPECT_EQ(spellDamageRoll(noBase, caster(), 0.5), 0);
  noBase[2] = -4;
  EXPECT_EQ(spellDamageRoll(noBase, caster(), 0.5), 0);
  const std::vector<std::int32_t> shortRow = {0, 10, 10, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(spellDamageRoll(shortRow, caster(), 0.5), 0);
  Row hugeBase = row();
  hugeBase[2] = kInt32Max;
  EXPECT_EQ(spellDamageRoll(hugeBase, caster(16, kInt32Max), 0.999), kInt32Max);  // saturates
}

TEST(DamageRows, DamageRoll) {
  struct Case {
    const char* what;
    Row row;
    bool magic;
    CharacterStats stats;
    bool scaled;
    double x;
    std::int32_t baseOverride, levelOverride, expected;
  };
  const Case cases[] = {
      // Magic grows the base by 15 % a level: 17.49, v = 6.14, k = 2.
      {"magic at 0", row(), true, caster(), false, 0.0, 0, 0, 6},
      {"magic near 1", row(), true, caster(), false, 0.999, 0, 0, 7},
      {"magic scaled below level 8", row(8), true, caster(), true, 0.0, 0, 0, 4},
      {"unscaled ignores the level", row(8), true, caster(), false, 0.0, 0, 0, 6},
      // A missile grows it by 20 % plus the level: 32.94, v = 7.22 with
      // ranged 25.
      {"missile at 0", row(), false, caster(), false, 0.0, 0, 0, 7},
      {"missile near 1", row(), false, caster(), false, 0.999, 0, 0, 8},
      {"missile capped by word 4", row(0, 0, 5), false, caster(), false, 0.999, 0, 0, 5},
      {"cap above the damage", row(0, 0, 50), false, caster(), false, 0.999, 0, 0, 8},
      // Level override 3 below level 5: base override 30 grows to 43.2,
      // the row's base to 17.6, the divisor is 68's: v = 11.18, k = 4.
      {"level override at 0", row(), false, caster(), false, 0.0, 30, 3, 10},
      {"level override at 0.5", row(), false, caster(), false, 0.5, 30, 3, 12},
      {"override not below the level", row(), false, caster(), false, 0.0, 30, 5, 7},
      {"override 0 is none", row(), false, caster(), false, 0.0, 30, 0, 7},
      {"magic ignores the override", row(), true, caster(), false, 0.0, 30, 3, 6},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(damageRoll(c.row, c.magic, c.stats, c.scaled, c.x, c.baseOverride, c.levelOverride), c.expected)
        << c.what;
  }

  Row noBase = row();
  noBase[1] = 0;
  EXPECT_EQ(damageRoll(noBase, true, caster(), false, 0.5, 0, 0), 0);
  const std::vector<std::int32_t> shortRow = {0, 10, 10};
  EXPECT_EQ(damageRoll(shortRow, false, caster(), false, 0.5, 0, 0), 0);
  Row hugeBase = row();
  hugeBase[1] = kInt32Max;
  EXPECT_EQ(damageRoll(hugeBase, false, caster(16, 0, 0, kInt32Max), false, 0.999, 0, 0), kInt32Max);
  EXPECT_EQ(damageRoll(row(), false, caster(), false, std::numeric_limits<double>::quiet_NaN(), 0, 0), 7);
}

}  // namespace
}  // namespace halvex
