#pragma once
// How a figure grows: its stats at a new level, and the hit points that
// food and potions give back.

#include <cstdint>

#include "engine/gamedata/character_stats.h"
#include "engine/gamedata/item_def.h"

namespace halvex {

// Word 20 of food, and of a potion whose word 21 is 0; 0 for anything else.
std::int32_t itemHealAmount(const ItemDef& item);

// base with its level set to min(level, 16) and, when hitPointFactor is
// above 0, level − 1 growth steps in single precision: strength, dexterity
// and wisdom × 1.3, ranged and constitution × 1.2, hit points × (1 +
// factor), magic + magic × 0.1 + the grown wisdom × 0.125, armour class
// × 1.6; then rounded to the nearest integers, halves away from zero
// (saturating). Height and hit radius stay.
CharacterStats levelUpStats(const CharacterStats& base, std::int32_t level, float hitPointFactor);

}  // namespace halvex
