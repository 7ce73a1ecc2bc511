#pragma once
// Damage and healing from spells and effects. With a combat system in the
// World they go through its damage and healing; without one they change
// the character's hit points here, and a character brought below 1 is
// defeated by the magic.

#include <cstdint>

#include "engine/rules/combat_system.h"

namespace halvex::game {

class MagicSystem;
class World;

struct EffectDamage {
  std::int32_t source = 0;  // the character it comes from
  std::int32_t amount = 0;
};

HitResult applyEffectDamage(World& world, MagicSystem& magic, std::int32_t id, EffectDamage damage);
// The hit points gained.
std::int32_t applyEffectHealing(World& world, MagicSystem& magic, std::int32_t id, std::int32_t amount);

}  // namespace halvex::game
