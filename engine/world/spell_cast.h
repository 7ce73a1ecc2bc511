#pragma once
// A spell on its way from its caster to its target.

#include <cstdint>
#include <string>

#include "engine/core/vec3.h"
#include "engine/world/sprite_effect_spec.h"

namespace halvex::game {

struct SpellCast {
  std::int32_t id = 0;
  std::int32_t caster = 0;
  std::int32_t target = 0;   // 0 none
  std::int32_t element = 0;  // 0..7
  std::int32_t level = 0;    // 0..2
  Vec3 from;                 // where the spell is now
  Vec3 to;                   // where it flies
  std::int64_t startTick = 0;
  SpriteEffectSpec flight;   // drawn at the spell
  std::string model;         // drawn at the spell; empty: none
  bool lightning = false;    // strikes at once
  std::int32_t damage = 0;   // fixed damage of combat-launched spells
};

}  // namespace halvex::game
