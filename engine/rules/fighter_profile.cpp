/*
 * Turns a fighting style into fixed values for block chance, attack pause and flight threshold. It
 * also reads a teleporting figure's settings from key/value words in its template, falling back to
 * defaults for anything not given.
 */
#include "engine/rules/fighter_profile.h"

namespace halvex::game {
namespace {

constexpr std::int32_t kKeyTrigger = 6;
constexpr std::int32_t kKeyChance = 7;
constexpr std::int32_t kKeyInterval = 9;
constexpr std::int32_t kKeyAnimations = 11;
constexpr std::size_t kFirstPair = 2;

}  // namespace

FighterProfile fighterProfile(std::int32_t fightingStyle) {
  switch (fightingStyle) {
    case 0:
      // Style 0 never blocks or dodges, and its threshold of -1 never passes the above-0 check for
      // fleeing.
      return {0.0, 4, -1.0};
    case 1:
      return {0.15, 8, -1.0};
    case 3:
      return {0.35, 14, 0.3};
    case 4:
      return {0.25, 20, 0.5};
    default:
      return {0.1, 12, 0.2};
  }
}

TeleportParameters teleportParameters(std::span<const std::int32_t> words) {
  TeleportParameters parameters;
  // Four words read only the single pair at words 2 and 3.
  if (words.size() <= 3) return parameters;
  std::int32_t lastAnimations = parameters.animations;
  // The loop stops at key -1 or at a key with no value after it. For example, {a, b, 6, 800, 11,
  // 0, -1} gives a trigger distance of 800 and animations 0.
  for (std::size_t i = kFirstPair; i + 1 < words.size() && words[i] != -1; i += 2) {
    const std::int32_t value = words[i + 1];
    switch (words[i]) {
      case kKeyTrigger:
        parameters.triggerDistance = static_cast<float>(value);
        break;
      case kKeyChance:
        parameters.chance = value;
        break;
      case kKeyInterval:
        parameters.interval = value;
        break;
      case kKeyAnimations:
        lastAnimations = value;
        parameters.animations = value;
        break;
      default:
        parameters.animations = lastAnimations;
        break;
    }
  }
  return parameters;
}

}  // namespace halvex::game
