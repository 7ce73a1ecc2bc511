#pragma once
// A visual effect living in the World for a number of ticks: a sprite
// animation, a particle placement or an effect script.

#include <cstdint>
#include <string>

#include "engine/core/vec3.h"
#include "engine/world/effect_placement.h"
#include "engine/world/sprite_effect_spec.h"

namespace halvex::game {

inline constexpr std::uint8_t kEffectSprite = 0;
inline constexpr std::uint8_t kEffectPlacement = 1;
inline constexpr std::uint8_t kEffectScript = 2;

struct EffectInstance {
  std::int32_t id = 0;
  std::uint8_t kind = kEffectSprite;
  SpriteEffectSpec sprite;      // kind 0
  EffectPlacement placement;    // kind 1
  Vec3 position;
  std::int32_t boundCharacter = 0;  // followed character, 0 none
  Vec3 offset;                      // from the bound character's position
  std::int64_t startTick = 0;
  std::int64_t endTick = -1;        // -1: until removed otherwise
  bool hold = false;
  std::uint8_t fxTable = 7;         // kind 2
  std::int32_t fxEntry = -1;        // kind 2
  std::string label;
};

}  // namespace halvex::game
