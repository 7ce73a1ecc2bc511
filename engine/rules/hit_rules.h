#pragma once
// The rules of a blow: the chance to hit, the damage of weapons and
// missiles by a random value that the caller draws, armour and shields.
// Pure functions; integer divisions truncate toward zero, and every result
// beyond the 32-bit range saturates.

#include <cstdint>

#include "engine/gamedata/character_stats.h"
#include "engine/gamedata/item_def.h"

namespace halvex {

// 0 for no damage; otherwise damage × 100 / (armour class + 100) (the
// armour class counts as 0 when not positive), at least 1.
std::int32_t armourReduce(std::int32_t damage, const CharacterStats& defender);

// Percent: 75 + (dexterity difference) / 2 − defender's armour class / 4,
// kept within 10 … 95.
std::int32_t hitChance(const CharacterStats& attacker, const CharacterStats& defender);

// The weapon's damage value for the attack type (3 without a weapon or
// without its damage flag; tripled for type 6) plus strength / 10, scaled
// by 80 … 120 percent along x (clamped to 0 … 0.999999; not a number counts
// as the top), at least 1.
std::int32_t weaponDamageRoll(const CharacterStats& attacker, const ItemDef* weapon, std::int32_t attackType,
                              double x);

// A missile's value (at least 1) plus ranged / 10, scaled the same way.
std::int32_t baseDamageRoll(const CharacterStats& stats, std::int32_t value, double x);

// A shield's pool takes the damage first: what it cannot hold passes, and
// the pool shrinks by what it held. An empty pool lets all pass (never
// less than 0).
std::int32_t absorbDamage(std::int32_t& pool, std::int32_t damage);

}  // namespace halvex
