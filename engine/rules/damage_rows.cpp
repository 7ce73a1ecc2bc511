/*
 * Every roll follows one path. The row's base grows once per level above 1, and the chosen stat
 * over the level's divisor scales it. A figure below the row's required level gets a share, and
 * the result is a random part plus 80 % of that value plus 0.5. spellDamageRoll uses word 2 with
 * 20 % growth; damageRoll uses word 1 with its own growth and word 4 as a cap.
 */
#include "engine/rules/damage_rows.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/rect.h"
#include "engine/gamedata/character_stats.h"

namespace halvex {

namespace {

constexpr std::size_t kRowWords = 12;

// Indexed by level − 1 after clampedLevel, so any level maps to one of the kMaxLevel entries.
constexpr std::array<std::int32_t, kMaxLevel> kDivisors = {40,  52,  68,  88,  114,  149,  193,  251,
                                                           326, 424, 551, 717, 932, 1212, 1575, 2047};

std::int32_t clampedLevel(std::int32_t level) { return std::clamp(level, 1, kMaxLevel); }

// f + f × rate + add, in double precision, stored back as a float.
float grown(float f, double rate, double add = 0.0) {
  return static_cast<float>(static_cast<double>(f) + static_cast<double>(f) * rate + add);
}

float statShare(float stat, std::int32_t level, float base) {
  return stat / static_cast<float>(damageDivisor(level)) * base;
}

// Below the row's required level the damage shrinks by level / required,
// to no less than 1.
float belowRequiredLevel(float v, std::int32_t level, std::int32_t required) {
  if (level >= required) return v;
  return std::max(v * (static_cast<float>(level) / static_cast<float>(required)), 1.0f);
}

// trunc(max(v × 0.4, 1)) × x, truncated, plus 1: the random part.
float randomPart(float v, double x) {
  const int k = clampFloatToInt(std::max(v * 0.4f, 1.0f));
  return static_cast<float>(clampDoubleToInt(k * x)) + 1.0f;
}

}  // namespace

std::int32_t damageDivisor(std::int32_t level) { return kDivisors[static_cast<std::size_t>(clampedLevel(level) - 1)]; }

std::int32_t spellDamageRoll(std::span<const std::int32_t> row, const CharacterStats& caster, double x) {
  if (row.size() < kRowWords || row[2] <= 0) return 0;
  if ((row[11] & 4) != 0 && (row[11] & 128) == 0) return 0;
  const std::int32_t level = clampedLevel(caster.level);
  float f = static_cast<float>(row[2]);
  for (std::int32_t i = 1; i < level; ++i) f = grown(f, 0.2);
  const std::int32_t stat = row[3] != 0 ? caster.strength : caster.wisdom;
  float v = statShare(static_cast<float>(stat), level, f);
  v = belowRequiredLevel(v, level, row[0]);
  // Example: base 10 at level 3 grows to 12, then 14.4. A stat of 40 with divisor 68 gives v ≈
  // 8.47. With x = 0.5 the random part is trunc(trunc(3.39) × 0.5) + 1 = 2, so the sum is about
  // 9.28 before conversion.
  return clampFloatToInt(randomPart(v, x) + v * 0.8f + 0.5f);
}

std::int32_t damageRoll(std::span<const std::int32_t> row, bool magic, const CharacterStats& stats, bool scaled,
                        double x, std::int32_t baseOverride, std::int32_t levelOverride) {
  if (row.size() < kRowWords || row[1] <= 0) return 0;
  std::int32_t level = clampedLevel(stats.level);
  float f = static_cast<float>(row[1]);
  float stat = 0.0f;
  if (magic) {
    stat = static_cast<float>(row[3] != 0 ? stats.strength : stats.wisdom);
    for (std::int32_t i = 1; i < level; ++i) f = grown(f, 0.15);
  } else {
    stat = static_cast<float>(stats.ranged);
    // The override replaces both the stat and the level, so the divisor, the base's growth and the
    // required-level check all use levelOverride.
    if (levelOverride > 0 && levelOverride < level) {
      stat = static_cast<float>(baseOverride);
      for (std::int32_t i = 1; i < levelOverride; ++i) stat = grown(stat, 0.2);
      level = levelOverride;
    }
    // Each step also adds its step number: base 10 at level 3 gives 10 + 2 + 1 = 13, then 13 + 2.6
    // + 2 = 17.6.
    for (std::int32_t i = 1; i < level; ++i) f = grown(f, 0.2, i);
  }
  float v = statShare(stat, level, f);
  if (scaled) v = belowRequiredLevel(v, level, row[0]);
  float r = randomPart(v, x) + v * 0.8f + 0.5f;
  // Word 4 caps the result after the random part is added.
  if (row[4] > 0) r = std::min(static_cast<float>(row[4]), r);
  return clampFloatToInt(r);
}

}  // namespace halvex
