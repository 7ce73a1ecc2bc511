// Casting: the player's orb and cast commands, a character's own cast with
// its cost and cooldown, the casts scripts order, the launch (pending
// casts, facing, cast animation, hand effect and sound), the release of a
// cast that has left the hand, and the spells the special fights launch.

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/angles.h"
#include "engine/core/log.h"
#include "engine/core/saturated_int.h"
#include "engine/core/text_encoding.h"
#include "engine/core/tick_sum.h"
#include "engine/rules/damage_rows.h"
#include "engine/rules/element_visuals.h"
#include "engine/rules/magic_rules.h"
#include "engine/rules/magic_system.h"
#include "engine/world/world.h"

namespace halvex::game {
namespace {

// Ticks after a cast before the same caster may cast again.
constexpr std::int64_t kCastCooldown = 14;
constexpr std::int64_t kHandTicks = 8;  // the spell leaves the hand; the hand effect lasts as long
// A point whose absolute coordinates sum below this counts as no point, so a zero Vec3 means no
// point.
constexpr float kNoPoint = 0.001f;
// Bit in a spell level's third value that turns a ranged cast into several shots.
constexpr std::int32_t kSeveralShotsFlag = 2;
// Animation slots played for a ranged and an area cast.
constexpr std::int32_t kRangedCastSlot = 96;
constexpr std::int32_t kAreaCastSlot = 131;

bool isPoint(Vec3 point) { return std::fabs(point.x) + std::fabs(point.y) + std::fabs(point.z) >= kNoPoint; }

}  // namespace

// Null when the animation store has no game data tables or the element has no spell.
const SpellDef* MagicSystem::spellOf(std::int32_t element) const {
  const GameData* catalogue = world_->animationStore.gameDataTables();
  return catalogue == nullptr ? nullptr : catalogue->findSpell(element);
}

// A cast command casts with the selected character. An orb command acts on the party member at
// heroIndex when that index is valid, else the selected character. An orb of 0 or more is
// assigned, and the command stops with a log line if it is not owned. −2 returns to the previous
// element when there is one. orbLevel then sets the held element's level, capped at levelFor; the
// log shows levels counted from 1.
void MagicSystem::castCommand(const PlayerCommand& command) {
  if (command.kind == kCommandCast) {
    if (const Character* caster = world_->selectedCharacter()) {
      (void)cast(caster->id, command.areaCast, command.target, command.point);
    }
    return;
  }
  if (command.kind != kCommandOrb) return;
  const Character* caster = world_->selectedCharacter();
  if (command.heroIndex >= 0 && static_cast<std::size_t>(command.heroIndex) < world_->party.size()) {
    caster = world_->findCharacter(world_->party[static_cast<std::size_t>(command.heroIndex)].characterId);
  }
  if (caster == nullptr) return;
  const std::int32_t id = caster->id;
  if (command.orb >= 0 && !assignOrb(id, command.orb)) {
    logLine("Takt %lld: Kugel %s nicht im Besitz", static_cast<long long>(now()), elementName(command.orb));
    return;
  }
  if (command.orb == -2 && casterState(id).previousElement >= 0) assignOrb(id, casterState(id).previousElement);
  CasterState& state = casterState(id);
  const std::int32_t held = state.heldElement;
  if (command.orbLevel >= 0 && held >= 0) {
    state.levels[static_cast<std::size_t>(held)] = std::min(levelFor(held), command.orbLevel);
  }
  logLine("Takt %lld: Kugel %s Stufe %d", static_cast<long long>(now()), held >= 0 ? elementName(held) : "keine",
          held >= 0 ? state.levels[static_cast<std::size_t>(held)] + 1 : 0);
}

// A hostile caster uses its own element at level 0. A party caster uses its held element, found
// without creating a caster state, so one with no state cannot cast. The cooldown is checked
// before any cost.
bool MagicSystem::cast(std::int32_t casterId, bool area, std::int32_t target, Vec3 point) {
  Character* caster = world_->findCharacter(casterId);
  if (caster == nullptr || caster->removed != 0 || isDeadOrDying(casterId)) return false;
  const bool hostile = world_->isEnemy(*caster);
  std::int32_t element = -1;
  std::int32_t level = 0;
  if (hostile) {
    element = characterElement(*caster);
  } else if (const auto state = casterStates.find(casterId); state != casterStates.end()) {
    element = state->second.heldElement;
    if (element >= 0 && element < kElementCount) {
      level = std::min(levelFor(element), state->second.levels[static_cast<std::size_t>(element)]);
    }
  }
  if (element < 0 || element >= kElementCount) return false;
  CasterState& state = casterState(casterId);
  if (now() < state.nextCastTick) return false;
  // With no area, target or point, only Life can be cast, and then on the caster itself.
  if (!area && target == 0 && !isPoint(point)) {
    if (element != kElementLife) return false;
    target = casterId;
  }
  if (target != 0 && world_->findCharacter(target) == nullptr) return false;
  const SpellDef* spell = spellOf(element);
  const std::int32_t cost = spell == nullptr ? 0 : spellCost(*spell, level, area);
  // Magic is only charged to casters with a magic maximum above zero; others cast for free. With
  // too little magic nothing is charged and no cooldown starts.
  if (caster->maxMagicPoints > 0) {
    if (caster->magicPoints < cost) {
      logLine("Takt %lld: %s: zu wenig Magie für %s (%d von %d)", static_cast<long long>(now()),
              krv::latin1ToUtf8(caster->name).c_str(), elementName(element), caster->magicPoints, cost);
      return false;
    }
    caster->magicPoints = saturatedInt32(std::int64_t{caster->magicPoints} - cost);
  }
  // Uses are counted only for non-hostile casts. The cooldown is set before launching, so it holds
  // however the launch goes.
  if (!hostile) {
    std::int32_t& uses = elementUses[element];
    uses = saturatedInt32(std::int64_t{uses} + 1);
  }
  state.nextCastTick = tickSum(now(), kCastCooldown);
  launch(casterId, target, element, level, area, point);
  logLine("Takt %lld: %s zaubert %s Stufe %d %s (Kosten %d, Magie jetzt %d)%s", static_cast<long long>(now()),
          krv::latin1ToUtf8(caster->name).c_str(), elementName(element), level + 1, area ? "Fläche" : "fern", cost,
          caster->magicPoints, target != 0 ? " auf Ziel" : "");
  return true;
}

// Casts for a script, with no cost, cooldown or use count. An element out of range falls back to
// the caster's own element at level 0. The level is clamped to the valid range, but the log shows
// the unclamped level plus 1.
bool MagicSystem::scriptCast(std::int32_t casterId, std::int32_t target, std::int32_t element, std::int32_t level) {
  const Character* caster = world_->findCharacter(casterId);
  if (caster == nullptr || caster->removed != 0 || isDeadOrDying(casterId)) return false;
  if (world_->findCharacter(target) == nullptr) return false;
  if (element < 0 || element >= kElementCount) {
    element = characterElement(*caster);
    level = 0;
    if (element < 0) return false;
  }
  launch(casterId, target, element, std::clamp(level, 0, kElementLevels - 1), false, Vec3{});
  logLine("Takt %lld: %s zaubert %s Stufe %d auf Ziel (Skript)", static_cast<long long>(now()),
          krv::latin1ToUtf8(caster->name).c_str(), elementName(element), saturatedInt32(std::int64_t{level} + 1));
  return true;
}

// Queues the release kHandTicks ahead. For a ranged cast whose level has the several-shots bit and
// a count above 1 (capped at kMaxShotsPerCast), more releases follow every interval ticks. With
// interval 3 and count 4 they come at release, +3, +6 and +9.
void MagicSystem::launch(std::int32_t casterId, std::int32_t target, std::int32_t element, std::int32_t level,
                         bool area, Vec3 point) {
  const std::int64_t release = tickSum(now(), kHandTicks);
  pendingCasts.push_back(PendingCast{casterId, target, element, level, area, point, release});
  const SpellDef* spell = spellOf(element);
  if (!area && spell != nullptr && level >= 0 && level < kElementLevels) {
    const auto& values = spell->levelValues[static_cast<std::size_t>(level)];
    const std::int32_t interval = values[0];
    const std::int32_t count = std::min(values[1], kMaxShotsPerCast);
    if ((values[2] & kSeveralShotsFlag) != 0 && count > 1) {
      for (std::int32_t i = 1; i < count; ++i) {
        pendingCasts.push_back(
            PendingCast{casterId, target, element, level, area, point, tickSum(release, std::int64_t{i} * interval)});
      }
    }
  }
  Character* caster = world_->findCharacter(casterId);
  if (caster == nullptr) return;
  // The caster turns toward another character only when |dx| + |dz| exceeds 1, so a target almost
  // on top of it does not give an unsteady angle.
  if (target != 0 && target != casterId) {
    if (const Character* aimed = std::as_const(*world_).findCharacter(target)) {
      const float dx = aimed->position.x - caster->position.x;
      const float dz = aimed->position.z - caster->position.z;
      if (std::fabs(dx) + std::fabs(dz) > 1.0f) {
        caster->facing = static_cast<float>(degreesOf(static_cast<double>(std::atan2(dx, dz))));
      }
    }
  }
  // A found cast animation clears the path, so the caster stops walking to play it once.
  if (const AnimationInfo* animation = slotAnimation(*caster, area ? kAreaCastSlot : kRangedCastSlot)) {
    caster->clearPath();
    world_->setCharacterAnimation(*caster, animation->name, animation->frames - 1, true);
    caster->motionState = kMotionOneShot;
  }
  const ElementVisuals& visuals = elementVisuals(element);
  // The hand effect follows the caster at kHandHeight and ends at the first release, so it lasts
  // exactly while the spell is in the hand.
  const std::int32_t hand =
      playSpriteEffect(visuals.hand, caster->position, casterId, true, std::string("Hand ") + elementName(element));
  for (EffectInstance& effect : effects) {
    if (effect.id != hand) continue;
    effect.offset = Vec3{0.0f, kHandHeight, 0.0f};
    effect.endTick = release;
  }
  playElementSound(area ? visuals.areaCastSound : visuals.castSound, caster->position);
}

// Null when the character has no animation set, the set has no folder or the slot names no
// animation.
const AnimationInfo* MagicSystem::slotAnimation(const Character& character, std::int32_t slot) {
  const CharacterAnimationSet* set = character.animationSet;
  if (set == nullptr || set->folder.empty()) return nullptr;
  const std::string name = world_->animationStore.slotAnimationName(*set, slot);
  if (name.empty()) return nullptr;
  return world_->animationStore.loadAnimation(set->folder, name);
}

// An empty name plays nothing; each sound gets a fresh id.
void MagicSystem::playElementSound(const std::string& name, Vec3 position) {
  if (name.empty()) return;
  world_->audioSink().playNamedSound(static_cast<std::uint32_t>(newId()), name, true, &position);
}

// Dropped when the caster is no longer alive at release. An area cast goes off at the caster's
// feet. A cast on the caster itself starts and ends at its chest. The projectile model is picked
// by level, clamped to the list: level 5 with three projectiles takes the last.
void MagicSystem::releasePendingCast(const PendingCast& pending) {
  bool alive = false;
  const Vec3 hand = pointAbove(pending.caster, kHandHeight, alive);
  if (!alive) return;
  if (pending.area) {
    bool exists = false;
    areaSpell(pending.caster, pending.element, pending.level, pointAbove(pending.caster, 0.0f, exists));
    return;
  }
  SpellCast spell;
  spell.id = newId();
  spell.caster = pending.caster;
  spell.target = pending.target;
  spell.element = pending.element;
  spell.level = pending.level;
  spell.from = hand;
  spell.to = pending.position;
  spell.startTick = now();
  spell.flight = elementVisuals(pending.element).flight;
  spell.lightning = pending.element == kElementLightning;
  if (pending.target == pending.caster) {
    bool exists = false;
    spell.from = spell.to = pointAbove(pending.caster, kChestHeight, exists);
  }
  if (const SpellDef* record = spellOf(pending.element); record != nullptr && !record->projectiles.empty()) {
    const auto last = static_cast<std::int32_t>(record->projectiles.size()) - 1;
    spell.model = "chars/items/" +
                  record->projectiles[static_cast<std::size_t>(std::clamp(pending.level, 0, last))] + ".chr";
  }
  spells.push_back(std::move(spell));
}

// Does nothing without a caster, tables or a valid damage row. The random draw is taken before the
// caster's stats are read. The damage is at least 1, and the spell flies with the visuals of
// element 0.
void MagicSystem::launchCombatSpell(std::int32_t casterId, Vec3 from, Vec3 to, std::int32_t target, std::int32_t row) {
  const Character* caster = world_->findCharacter(casterId);
  const GameData* catalogue = world_->animationStore.gameDataTables();
  if (caster == nullptr || catalogue == nullptr || row < 0 ||
      static_cast<std::size_t>(row) >= catalogue->damageRows.size()) {
    return;
  }
  const double x = draw(MagicDrawSite::kCombatSpell);
  const CharacterStats stats = casterStats(*caster);
  SpellCast spell;
  spell.id = newId();
  spell.caster = casterId;
  spell.target = target;
  spell.from = from;
  spell.to = to;
  spell.startTick = now();
  spell.flight = elementVisuals(0).flight;
  spell.damage = std::max(1, damageRoll(catalogue->damageRows[static_cast<std::size_t>(row)], true, stats, true, x, 0, 0));
  spells.push_back(std::move(spell));
}

}  // namespace halvex::game
