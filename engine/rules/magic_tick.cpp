// The magic's tick, in its fixed order: magic recovery of the party, the
// end of slows, the casts due, the spells, the hostile casters, the effect
// instances (following their characters, the sounds of effect scripts),
// the removal of ended effects, the dying. Also the light of effect
// scripts.

#include <algorithm>
#include <utility>

#include "engine/gamedata/fx_script_defs.h"
#include "engine/rules/magic_rules.h"
#include "engine/rules/magic_system.h"
#include "engine/core/tick_sum.h"
#include "engine/world/world.h"

namespace halvex::game {
namespace {

// Script steps of this kind play a sound at their tick, and their first argument packs two 16-bit
// halves.
constexpr std::int32_t kSoundStepKind = 5;
constexpr std::int32_t kLightHeld = 7;  // a script light at least this bright stays on its character

// Whether the effect ends in the tick t: now + 1 has reached its end.
bool endsAt(const EffectInstance& effect, std::int64_t t) {
  // A negative end means no end. With endTick 100 the effect ends in tick 99, so it is removed
  // before tick 100 runs.
  return effect.endTick >= 0 && tickSum(t, 1) >= effect.endTick;
}

}  // namespace

void MagicSystem::tick() {
  // t is read once, so every step sees the same tick. updateEffects runs before removeEndedEffects
  // so that a bright bound script can drop its end before removal checks it.
  const std::int64_t t = now();
  recoverMagic();
  endSlows(t);
  releaseDueCasts(t);
  advanceSpells();
  if (enemyCasting) runEnemyCasters();
  updateEffects(t);
  removeEndedEffects(t);
  advanceDying();
}

void MagicSystem::recoverMagic() {
  const GameData* catalogue = world_->animationStore.gameDataTables();
  for (const PartyMember& member : world_->party) {
    Character* character = world_->findCharacter(member.characterId);
    if (character == nullptr || character->maxMagicPoints <= 0 ||
        character->magicPoints >= character->maxMagicPoints) {
      continue;
    }
    CharacterStats stats;
    const CharacterAnimationSet* set = character->animationSet;
    if (set != nullptr && !set->folder.empty() && catalogue != nullptr) {
      const CharacterFolder* folder = catalogue->characterFolder(set->folder);
      if (folder != nullptr && folder->hasStats) stats = folderStats(*folder);
    }
    CasterState& state = casterState(character->id);
    // The per-second rate is spread over the ticks and gathered in recoveryCarry: at 0.25 a tick,
    // a point is added every fourth tick, and a carry left over when the pool fills stays for
    // later.
    state.recoveryCarry += static_cast<float>(magicRecoveryRate(stats) / kTicksPerSecond);
    while (state.recoveryCarry >= 1.0f && character->magicPoints < character->maxMagicPoints) {
      ++character->magicPoints;
      state.recoveryCarry -= 1.0f;
    }
  }
}

void MagicSystem::endSlows(std::int64_t t) {
  // Slows whose end tick has come are ended. erase returns the next entry, and entries of
  // characters that are no longer found are dropped too.
  for (auto entry = slowed.begin(); entry != slowed.end();) {
    if (entry->second > t) {
      ++entry;
      continue;
    }
    if (Character* character = world_->findCharacter(entry->first)) character->animationSpeed = 1.0f;
    entry = slowed.erase(entry);
  }
}

void MagicSystem::releaseDueCasts(std::int64_t t) {
  if (pendingCasts.empty()) return;
  // Due casts are taken out of the list first and released afterwards, in their queued order.
  std::vector<PendingCast> due;
  std::erase_if(pendingCasts, [&](const PendingCast& cast) {
    if (cast.releaseTick > t) return false;
    due.push_back(cast);
    return true;
  });
  for (const PendingCast& cast : due) releasePendingCast(cast);
}

std::int32_t MagicSystem::scriptLight(const EffectInstance& effect, std::int64_t t) const {
  const FxScript* script = fxScriptDefsFor(world_->dataRoot).entry(effect.fxTable, effect.fxEntry);
  if (script == nullptr) return -1;
  // The script's value13 at the ticks elapsed since the effect started is its light.
  return fxScriptStateAt(*script, tickDifference(t, effect.startTick)).value13;
}

void MagicSystem::updateEffects(std::int64_t t) {
  const FxScriptDefs& scripts = fxScriptDefsFor(world_->dataRoot);
  for (EffectInstance& effect : effects) {
    // A bound effect follows its character by its offset. When the character is missing, the
    // position stays and removeEndedEffects drops the effect.
    if (effect.boundCharacter != 0) {
      if (const Character* character = std::as_const(*world_).findCharacter(effect.boundCharacter)) {
        effect.position = character->position + effect.offset;
        if (effect.kind == kEffectPlacement && !effect.placement.points.empty()) {
          // The first point of a placement is the character's own position.
          effect.placement.points.front() = character->position;
        }
      }
    }
    if (effect.kind != kEffectScript) continue;
    const FxScript* script = scripts.entry(effect.fxTable, effect.fxEntry);
    if (script == nullptr) continue;
    const std::int64_t e = tickDifference(t, effect.startTick);
    for (const FxStep& step : script->steps) {
      // A sound step fires only in the exact tick it names.
      if (step.kind != kSoundStepKind || step.tick != e || step.args.empty()) continue;
      const std::int32_t v = step.args.front();
      // Each sound takes a fresh id from the shared counter; the high half of the argument goes
      // first and the low half second.
      world_->audioSink().playSound(static_cast<std::uint32_t>(newId()), v >> 16, v & 0xFFFF, false, true,
                                    &effect.position);
    }
    // A bound script still shining at 7 or more when it would end loses its end, and lasts until
    // its character is gone or removed.
    if (endsAt(effect, t) && effect.boundCharacter != 0 && fxScriptStateAt(*script, e).value13 >= kLightHeld) {
      effect.endTick = -1;
    }
  }
}

void MagicSystem::removeEndedEffects(std::int64_t t) {
  std::erase_if(effects, [&](const EffectInstance& effect) {
    // Bound effects go with their character, even those without an end.
    if (effect.boundCharacter != 0) {
      const Character* character = std::as_const(*world_).findCharacter(effect.boundCharacter);
      if (character == nullptr || character->removed != 0) return true;
    }
    return endsAt(effect, t);
  });
}

std::int32_t MagicSystem::lightLevelFor(std::int32_t id) const {
  const std::int64_t t = now();
  std::int32_t light = -1;
  for (const EffectInstance& effect : effects) {
    if (effect.kind == kEffectScript && effect.boundCharacter == id) light = std::max(light, scriptLight(effect, t));
  }
  return light;
}

float MagicSystem::sceneBrightness() const {
  const std::int64_t t = now();
  std::int32_t light = -1;
  for (const EffectInstance& effect : effects) {
    if (effect.kind == kEffectScript) light = std::max(light, scriptLight(effect, t));
  }
  // No script light, or light 0, leaves the brightness at 1; light 5 gives 1.4.
  return light > 0 ? static_cast<float>(1.0 + 0.08 * light) : 1.0f;
}

}  // namespace halvex::game
