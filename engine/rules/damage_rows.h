#pragma once
// Damage from a row of the damage table, grown with the figure's level:
// the rolls of area spells, ranged spells and missiles. The random value x
// comes from the caller and is not clamped here. Computed in single
// precision, every intermediate result stored as a 32-bit float; results
// beyond the 32-bit range saturate.
//
// Words of a row read here: 0 the required level, 1 the base of damageRoll,
// 2 the base of spellDamageRoll, 3 the stat (not 0: strength, 0: wisdom),
// 4 the most that damageRoll gives (none when not positive), 11 flags.

#include <cstdint>
#include <span>

#include "engine/gamedata/character_stats.h"

namespace halvex {

// The nearest integer to 40 × 1.3^(level − 1); level 1 to 16, clamped.
std::int32_t damageDivisor(std::int32_t level);

// 0 for a row of fewer than 12 words, a base (word 2) not above 0, or
// flags with bit value 4 set and 128 clear.
std::int32_t spellDamageRoll(std::span<const std::int32_t> row, const CharacterStats& caster, double x);

// 0 for a row of fewer than 12 words or a base (word 1) not above 0. magic
// grows the base by 15 % a level and reads strength or wisdom; a missile
// grows it by 20 % plus the level number and reads ranged, or, with
// 0 < levelOverride < level, baseOverride grown to levelOverride. scaled
// lowers the damage of a figure below the row's required level.
std::int32_t damageRoll(std::span<const std::int32_t> row, bool magic, const CharacterStats& stats, bool scaled,
                        double x, std::int32_t baseOverride, std::int32_t levelOverride);

}  // namespace halvex
