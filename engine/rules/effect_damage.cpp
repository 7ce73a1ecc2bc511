/*
 * Applies effect damage and healing to a character by id. When the World's combat system is a
 * CombatSystem, both calls hand the work to it, and a killing blow from it still reports a defeat
 * to the magic system. Otherwise the hit points change right here, and only characters that
 * livingCharacter accepts are touched.
 */
#include "engine/rules/effect_damage.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/saturated_int.h"
#include "engine/core/text_encoding.h"
#include "engine/rules/magic_system.h"
#include "engine/world/world.h"

namespace halvex::game {
namespace {

// The dynamic_cast gives null both when the World has no combat system and when it has one of
// another type; either case sends both functions down the direct hit-point path.
CombatSystem* combatOf(const World& world) { return dynamic_cast<CombatSystem*>(world.combatSystem()); }

// Exists, is not removed and is neither dead nor dying.
Character* livingCharacter(World& world, const MagicSystem& magic, std::int32_t id) {
  Character* character = world.findCharacter(id);
  if (character == nullptr || character->removed != 0 || magic.isDeadOrDying(id)) return nullptr;
  return character;
}

}  // namespace

HitResult applyEffectDamage(World& world, MagicSystem& magic, std::int32_t id, EffectDamage damage) {
  if (CombatSystem* combat = combatOf(world)) {
    const HitResult result = combat->damage(id, damage.source, damage.amount);
    // This path passes false to defeat, while the direct path below passes true after writing its
    // log line.
    if (result.died) magic.defeat(id, false);
    return result;
  }
  HitResult result;
  Character* character = livingCharacter(world, magic, id);
  // A missing, removed, dead or dying target yields a default HitResult, which counts as no hit.
  if (character == nullptr) return result;
  result.hit = true;
  // A figure with neither hit points nor a maximum is given 1 of 1 so that the blow can still land
  // and defeat it. For example, 0/0 hit by 5 becomes 1/1, takes 1 damage and dies.
  if (character->maxHitPoints <= 0 && character->hitPoints <= 0) character->maxHitPoints = character->hitPoints = 1;
  // The damage is clamped so that negative amounts deal nothing and no more than the current hit
  // points is taken. For example, 7 hit points and an amount of 10 give 7 damage.
  result.damage = std::min(std::max(damage.amount, 0), character->hitPoints);
  character->hitPoints -= result.damage;
  if (character->hitPoints < 1) {
    character->hitPoints = 0;
    result.died = true;
    logLine("Takt %lld: %s besiegt (Schaden %d von %d)", static_cast<long long>(world.tickCount),
            krv::latin1ToUtf8(character->name).c_str(), result.damage, damage.source);
    magic.defeat(id, true);
  }
  return result;
}

std::int32_t applyEffectHealing(World& world, MagicSystem& magic, std::int32_t id, std::int32_t amount) {
  if (CombatSystem* combat = combatOf(world)) return combat->heal(id, amount);
  Character* character = livingCharacter(world, magic, id);
  // Zero or negative healing, like a missing or dead target, gains nothing.
  if (character == nullptr || amount <= 0) return 0;
  const std::int32_t old = character->hitPoints;
  // The sum is taken in 64 bits so that a large amount cannot overflow before the cap is applied.
  std::int64_t raised = std::int64_t{old} + amount;
  // Healing never takes away what a script set above the maximum.
  if (character->maxHitPoints > 0) {
    // For example, with a maximum of 50, 45 hit points and 10 healing, the result is 50 (a gain of
    // 5). With 60 hit points set by a script, the result stays 60 (a gain of 0). When there is no
    // positive maximum, only the int32 saturation below limits the result.
    raised = std::max<std::int64_t>(std::min<std::int64_t>(raised, character->maxHitPoints), old);
  }
  character->hitPoints = saturatedInt32(raised);
  // The gain is measured from the stored, saturated value, so it is what actually changed.
  return saturatedInt32(std::int64_t{character->hitPoints} - old);
}

}  // namespace halvex::game
