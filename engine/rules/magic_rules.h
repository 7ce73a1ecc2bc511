#pragma once
// The numbers of magic: what a spell costs, how fast magic points come
// back, and the tier of an element's value.

#include <cstdint>

#include "engine/gamedata/character_stats.h"
#include "engine/gamedata/spell_def.h"

namespace halvex {

// The area or the ranged cost of the spell at level index 0 … 2 (clamped).
std::int32_t spellCost(const SpellDef& spell, std::int32_t levelIndex, bool area);

// Magic points per second: wisdom × 0.02 + 0.5.
double magicRecoveryRate(const CharacterStats& stats);

// 2 from 60 on, 1 from 20 on, else 0.
std::int32_t tierOf(std::int32_t value);

}  // namespace halvex
