/*
 * Gives an item's heal amount by its category, and grows a base stat block level by level through
 * repeated single-precision multiplication. Each stat is rounded only once, after the last step.
 */
#include "engine/rules/growth_rules.h"

#include <algorithm>
#include <cmath>

#include "engine/core/rect.h"
#include "engine/gamedata/character_stats.h"
#include "engine/rules/item_record.h"

namespace halvex {

namespace {

// v × k, computed as v + v × (k − 1).
float times(float v, float kMinusOne) { return v + v * kMinusOne; }

// std::round sends halves away from zero, and clampDoubleToInt then limits the result to the int
// range.
std::int32_t nearest(float v) { return clampDoubleToInt(std::round(static_cast<double>(v))); }

}  // namespace

std::int32_t itemHealAmount(const ItemDef& item) {
  if (item.category == kFoodCategory) return item.value20;
  // A potion heals only when its word 21 is 0; every other category heals 0.
  if (item.category == kPotionCategory && item.value21 == 0) return item.value20;
  return 0;
}

CharacterStats levelUpStats(const CharacterStats& base, std::int32_t level, float hitPointFactor) {
  CharacterStats result = base;
  result.level = std::min(level, kMaxLevel);
  // Not a number grows nothing, like a factor of 0.
  if (!(hitPointFactor > 0.0f)) return result;

  float strength = static_cast<float>(base.strength);
  float dexterity = static_cast<float>(base.dexterity);
  float ranged = static_cast<float>(base.ranged);
  float wisdom = static_cast<float>(base.wisdom);
  float constitution = static_cast<float>(base.constitution);
  float hitPoints = static_cast<float>(base.hitPoints);
  float magic = static_cast<float>(base.magic);
  float armourClass = static_cast<float>(base.armourClass);
  // The stats take level − 1 steps, so levels of 1 or below grow nothing. For example, at level 3,
  // strength 10 becomes 13 and then 16.9.
  for (std::int32_t step = 1; step < result.level; ++step) {
    strength = times(strength, 0.3f);
    dexterity = times(dexterity, 0.3f);
    ranged = times(ranged, 0.2f);
    wisdom = times(wisdom, 0.3f);
    constitution = times(constitution, 0.2f);
    hitPoints = times(hitPoints, hitPointFactor);
    // Magic uses the wisdom already grown in this step, so this line must follow the wisdom
    // update. For example, magic 20 with wisdom 10 gives 20 + 2 + 13 × 0.125 = 23.625.
    magic = magic + (magic * 0.1f + wisdom * 0.125f);
    armourClass = times(armourClass, 0.6f);
  }
  // Rounding only here keeps the fractions of every step. For example, 16.9 becomes 17.
  result.strength = nearest(strength);
  result.dexterity = nearest(dexterity);
  result.ranged = nearest(ranged);
  result.wisdom = nearest(wisdom);
  result.constitution = nearest(constitution);
  result.hitPoints = nearest(hitPoints);
  result.magic = nearest(magic);
  result.armourClass = nearest(armourClass);
  return result;
}

}  // namespace halvex
