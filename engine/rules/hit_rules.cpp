/*
 * Turns the stats of attacker and defender, weapon data and a random value drawn by the caller
 * into hit chances and damage, widening to 64 bits before narrowing back. Weapon and missile rolls
 * share one path: a base value is built, then scaled by a percentage taken from the random value
 * and kept at 1 or more. Armour and a shield's pool then cut down the rolled damage. Without a
 * weapon, or without its damage flag, the base is 3.
 */
#include "engine/rules/hit_rules.h"

#include <algorithm>
#include <cmath>

#include "engine/core/rect.h"

namespace halvex {

namespace {

constexpr double kTopRoll = 0.999999;

// 80 + floor(41 x): the percentage of a weapon or missile roll.
std::int64_t rollPercent(double x) {
  // Written as a negated comparison so that NaN also takes the top value.
  if (!(x < kTopRoll)) x = kTopRoll;
  if (x <= 0.0) x = 0.0;
  // Truncating the negated product rounds down for x in range. For example, x = 0.5 gives
  // trunc(−20.5) = −20, so 80 + 20 = 100 percent, and the top value gives 120.
  return 80 - static_cast<std::int64_t>(std::trunc(x * -41.0));
}

std::int32_t scaledDamage(double x, std::int64_t value) {
  // Example: value 10 at x = 0.5 gives 100 × 10 / 100 = 10, and at the top it gives 12. A tiny
  // value that rounds to 0 still yields 1.
  return clampToInt(std::max<std::int64_t>(rollPercent(x) * value / 100, 1));
}

std::int32_t weaponValue(const ItemDef* weapon, std::int32_t attackType) {
  if (weapon == nullptr || !weapon->hasDamage) return 3;
  switch (attackType) {
    case 1: return weapon->damage[1];
    case 2: return weapon->damage[2];
    case 3:
    // Attack types 3 and 6 read the same damage entry. Type 6 is tripled by the caller.
    case 6: return weapon->damage[3];
    default: return weapon->damage[0];
  }
}

}  // namespace

std::int32_t armourReduce(std::int32_t damage, const CharacterStats& defender) {
  if (damage <= 0) return 0;
  const std::int64_t armour = std::max<std::int64_t>(defender.armourClass, 0);
  // Example: 50 damage against armour class 25 gives 5000 / 125 = 40.
  const std::int64_t reduced = std::int64_t{damage} * 100 / (armour + 100);
  return static_cast<std::int32_t>(std::max<std::int64_t>(reduced, 1));
}

std::int32_t hitChance(const CharacterStats& attacker, const CharacterStats& defender) {
  // Example: dexterity 60 against 40 with armour class 20 gives 20 / 2 − 5 = 5, so 80 percent. A
  // negative difference truncates toward zero.
  const std::int64_t a = (std::int64_t{attacker.dexterity} - defender.dexterity) / 2 - defender.armourClass / 4;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(a + 75, 10, 95));
}

std::int32_t weaponDamageRoll(const CharacterStats& attacker, const ItemDef* weapon, std::int32_t attackType,
                              double x) {
  std::int64_t value = weaponValue(weapon, attackType);
  if (attackType == 6) value *= 3;
  return scaledDamage(x, value + attacker.strength / 10);
}

std::int32_t baseDamageRoll(const CharacterStats& stats, std::int32_t value, double x) {
  return scaledDamage(x, std::int64_t{std::max(value, 1)} + stats.ranged / 10);
}

std::int32_t absorbDamage(std::int32_t& pool, std::int32_t damage) {
  if (pool <= 0) return std::max(damage, 0);
  if (damage <= 0) return 0;
  if (pool >= damage) {
    pool -= damage;
    return 0;
  }
  // Example: pool 10 and damage 15 let 5 pass and empty the pool.
  const std::int32_t passed = damage - pool;
  pool = 0;
  return passed;
}

}  // namespace halvex
