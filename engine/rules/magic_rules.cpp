/*
 * Stateless magic formulas. For example, wisdom 50 recovers 50 × 0.02 + 0.5 = 1.5 points per
 * second, a level index of 5 costs as index 2, and tierOf(59) is 1.
 */
#include "engine/rules/magic_rules.h"

#include <algorithm>

namespace halvex {

std::int32_t spellCost(const SpellDef& spell, std::int32_t levelIndex, bool area) {
  const auto i = static_cast<std::size_t>(std::clamp(levelIndex, 0, 2));
  return area ? spell.areaCost[i] : spell.rangedCost[i];
}

double magicRecoveryRate(const CharacterStats& stats) { return stats.wisdom * 0.02 + 0.5; }

std::int32_t tierOf(std::int32_t value) {
  if (value >= 60) return 2;
  if (value >= 20) return 1;
  return 0;
}

}  // namespace halvex
