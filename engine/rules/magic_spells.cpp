// Spells on their way and what they do where they arrive: their flight
// each tick, impacts, hits, healing, slowing, area spells, the defeat and
// dying of characters struck down by magic, and the hostile casters'
// decisions.

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/text_encoding.h"
#include "engine/core/tick_sum.h"
#include "engine/rules/damage_rows.h"
#include "engine/rules/effect_damage.h"
#include "engine/rules/element_visuals.h"
#include "engine/rules/magic_system.h"
#include "engine/world/heading.h"
#include "engine/world/nav_geometry.h"
#include "engine/world/world.h"

namespace halvex::game {
namespace {

// Distance a spell flies per tick; combat spells (damage above 0) use the shorter step below.
constexpr float kSpellStep = 32.0f;
constexpr float kCombatSpellStep = 25.0f;
// A homing spell counts as arrived within this distance even when it is farther than one step
// away.
constexpr float kArrivalDistance = 70.0f;
constexpr std::int64_t kSpellLifetime = 120;
// A lightning spell strikes at age 1 and is removed from age 4 on, so it is shown for four ticks.
constexpr std::int64_t kLightningStrike = 1;
constexpr std::int64_t kLightningShown = 4;
constexpr float kImpactRadius = 105.0f;
// Hit tests reach 2% past the end point so a face exactly at the target is still crossed.
constexpr float kHitTestOvershoot = 0.02f;
// Indexed by clamped level: the life element heals 30, 80 or 160, and the time element slows to
// 0.5, 0.4 or 0.25 speed for 100, 160 or 240 ticks.
constexpr std::int32_t kHealing[] = {30, 80, 160};
constexpr float kSlowFactor[] = {0.5f, 0.4f, 0.25f};
constexpr std::int64_t kSlowTicks[] = {100, 160, 240};
constexpr std::size_t kRadiusWord = 6;  // the row's 7th value
constexpr std::int32_t kMinRadius = 100;
constexpr std::int32_t kMaxRadius = 1500;
constexpr float kDefaultSpellRadius = 400.0f;
constexpr std::uint32_t kAreaSeedFactor = 7919;
constexpr std::int64_t kAreaTicks = 26;
constexpr std::int64_t kHealTicks = 20;
// The animation slot played for a non-party character's death pose.
constexpr std::int32_t kDeathSlot = 38;
constexpr std::int64_t kDefeatDelay = 30;
constexpr std::int64_t kDeathPoseDelay = 60;
constexpr float kEnemyCastRange = 900.0f;
constexpr std::int64_t kEnemyCastInterval = 80;
constexpr std::int64_t kEnemyFirstCast = 40;

// Levels below 0 count as 0 and above 2 as 2.
std::size_t levelIndex(std::int32_t level) { return static_cast<std::size_t>(std::clamp(level, 0, 2)); }

Vec3 chestOf(const Character& character) { return character.position + Vec3{0.0f, kChestHeight, 0.0f}; }

float lengthOf(Vec3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

}  // namespace

// Moves each spell one step per tick, erases spells that arrived, struck or timed out, and only
// then resolves their impacts, so impact runs after erase_if has finished with the list.
void MagicSystem::advanceSpells() {
  if (spells.empty()) return;
  const std::int64_t t = now();
  std::vector<std::pair<SpellCast, Vec3>> impacts;
  std::erase_if(spells, [&](SpellCast& spell) {
    // A homing spell follows its live target's chest; once the target is gone or dying it aims at
    // the last point, except that a spell aimed at its own caster keeps that target.
    if (spell.target != 0) {
      const Character* target = std::as_const(*world_).findCharacter(spell.target);
      if (target != nullptr && target->removed == 0 && !isDeadOrDying(spell.target)) {
        spell.to = chestOf(*target);
      } else if (spell.target != spell.caster) {
        spell.target = 0;
      }
    }
    const std::int64_t age = tickDifference(t, spell.startTick);
    // Lightning never moves: it impacts once, at age 1, at the target point.
    if (spell.lightning) {
      if (age == kLightningStrike) {
        impacts.emplace_back(spell, spell.to);
        world_->projectileHitsFace(spell.from, spell.to + (spell.to - spell.from) * kHitTestOvershoot);
      }
      return age >= kLightningShown;
    }
    Vec3 d = spell.to - spell.from;
    const float dist = lengthOf(d);
    const float step = spell.damage > 0 ? kCombatSpellStep : kSpellStep;
    // Arrival takes the end point exactly. Example: a homing spell 100 away with step 32 moves to
    // 68, and on the next tick 68 ≤ 70 counts as arrival.
    if (dist <= step || (spell.target != 0 && dist <= kArrivalDistance)) {
      world_->projectileHitsFace(spell.from, spell.to + d * kHitTestOvershoot);
      spell.from = spell.to;
      impacts.emplace_back(spell, spell.to);
      return true;
    }
    // d is scaled to one step along the line towards the target.
    d = d * (step / dist);
    world_->projectileHitsFace(spell.from, spell.from + d);
    spell.from = spell.from + d;
    // A spell that has not arrived after 120 ticks is dropped without an impact.
    return age > kSpellLifetime;
  });
  for (const auto& [spell, point] : impacts) impact(spell, point);
}

void MagicSystem::impact(const SpellCast& spell, Vec3 point) {
  const ElementVisuals& visuals = elementVisuals(spell.element);
  // The life element gets no impact sprite, but its sound still plays.
  if (spell.element != kElementLife) {
    playSpriteEffect(visuals.impact, point, 0, false, std::string(elementName(spell.element)) + " Einschlag");
  }
  playElementSound(visuals.impactSound, point);
  // A combat spell's fixed damage reaches only party members whose chest is within 105 of the
  // point, and only the named target when there is one; it never heals or slows.
  if (spell.damage > 0) {
    std::vector<std::int32_t> members;
    // Party ids are copied first, so the loop doesn't walk world_->party while damage is being
    // applied.
    for (const PartyMember& member : world_->party) members.push_back(member.characterId);
    for (const std::int32_t id : members) {
      const Character* character = std::as_const(*world_).findCharacter(id);
      if (character == nullptr || isDeadOrDying(id) || (spell.target != 0 && spell.target != id)) continue;
      if (distance3(chestOf(*character), point) <= kImpactRadius) {
        applyEffectDamage(*world_, *this, id, EffectDamage{spell.caster, spell.damage});
      }
    }
    return;
  }
  std::vector<std::int32_t> affected;
  // A targeted spell affects its target wherever the impact lands; an untargeted one takes every
  // non-removed character near the point except its caster.
  if (spell.target != 0) {
    affected.push_back(spell.target);
  } else {
    for (const auto& [id, character] : world_->characters) {
      if (id != spell.caster && character.removed == 0 && distance3(chestOf(character), point) <= kImpactRadius) {
        affected.push_back(id);
      }
    }
  }
  for (const std::int32_t id : affected) strike(spell.caster, id, spell.element, spell.level, false);
}

// Life heals, time slows, and every other element deals damage rolled from the spell's rows.
void MagicSystem::strike(std::int32_t caster, std::int32_t target, std::int32_t element, std::int32_t level,
                         bool area) {
  if (element == kElementLife) {
    heal(caster, target, kHealing[levelIndex(level)]);
  } else if (element == kElementTime) {
    slow(target, level);
  } else {
    hit(caster, target, element, level, area);
  }
}

void MagicSystem::hit(std::int32_t casterId, std::int32_t targetId, std::int32_t element, std::int32_t level,
                      bool area) {
  const Character* caster = world_->findCharacter(casterId);
  const SpellDef* spell = spellOf(element);
  // Returns without drawing when the caster, target or spell definition is missing, or the level's
  // row isn't in the catalogue, so these cases leave no entry in the draw log.
  if (caster == nullptr || world_->findCharacter(targetId) == nullptr || spell == nullptr) return;
  const std::size_t lvl = levelIndex(level);
  const std::int32_t row = area ? spell->areaRows[lvl] : spell->rangedRows[lvl];
  const GameData* catalogue = world_->animationStore.gameDataTables();
  if (row < 0 || catalogue == nullptr || static_cast<std::size_t>(row) >= catalogue->damageRows.size()) return;
  // The draw is taken before the roll, so even a roll of 0 or less uses up one random value.
  const double x = draw(area ? MagicDrawSite::kAreaDamage : MagicDrawSite::kSpellDamage);
  const DamageRow& words = catalogue->damageRows[static_cast<std::size_t>(row)];
  const CharacterStats stats = casterStats(*caster);
  // Area hits use spellDamageRoll; ranged hits use damageRoll, which is also told whether the
  // caster is an enemy.
  const std::int32_t damage =
      area ? spellDamageRoll(words, stats, x) : damageRoll(words, true, stats, world_->isEnemy(*caster), x, 0, 0);
  if (damage <= 0) return;
  // The caster's name is copied before damage is applied.
  const std::string casterName = krv::latin1ToUtf8(caster->name);
  const HitResult result = applyEffectDamage(*world_, *this, targetId, EffectDamage{casterId, damage});
  if (!result.hit) return;
  // The target is looked up again after the damage so the log shows its hit points after the hit.
  const Character* target = world_->findCharacter(targetId);
  logLine("Takt %lld: %s trifft %s mit %s: %d Schaden, Leben %d", static_cast<long long>(now()), casterName.c_str(),
          target != nullptr ? krv::latin1ToUtf8(target->name).c_str() : "", elementName(element), result.damage,
          target != nullptr ? target->hitPoints : 0);
}

// Returns the amount applied; a target that can't be found gets no "HEAL" effect and no log line.
std::int32_t MagicSystem::heal(std::int32_t /*healer*/, std::int32_t targetId, std::int32_t amount) {
  const std::int32_t healed = applyEffectHealing(*world_, *this, targetId, amount);
  const Character* target = world_->findCharacter(targetId);
  if (target == nullptr) return healed;
  EffectPlacement placement;
  placement.kind = "HEAL";
  placement.points = {target->position};
  placement.seed = static_cast<std::uint32_t>(nextEffect);
  placement.duration = kHealTicks;
  const std::int64_t end = tickSum(tickSum(now(), effectBaseTicks("HEAL")), kHealTicks);
  addPlacement(std::move(placement), target->position, end, "Heilung");
  // addPlacement has just appended the effect, so back() is the new "HEAL" placement, bound here
  // so it follows the target.
  effects.back().boundCharacter = targetId;
  logLine("Takt %lld: %s geheilt um %d, Leben %d", static_cast<long long>(now()),
          krv::latin1ToUtf8(target->name).c_str(), healed, target->hitPoints);
  return healed;
}

// Sets the animation speed at once and records in slowed the tick at which the slow ends; level 1
// gives speed 0.4 until now + 160.
void MagicSystem::slow(std::int32_t targetId, std::int32_t level) {
  Character* target = world_->findCharacter(targetId);
  if (target == nullptr) return;
  const std::size_t lvl = levelIndex(level);
  target->animationSpeed = kSlowFactor[lvl];
  slowed[targetId] = tickSum(now(), kSlowTicks[lvl]);
}

// Falls back to 400 without a spell or catalogue, without a row for the level, or when the radius
// lies outside 100 to 1500.
float MagicSystem::areaRadius(std::int32_t element, std::int32_t level) const {
  const SpellDef* spell = spellOf(element);
  const GameData* catalogue = world_->animationStore.gameDataTables();
  if (spell == nullptr || catalogue == nullptr) return kDefaultSpellRadius;
  const auto wanted = static_cast<std::int32_t>(levelIndex(level));
  std::int32_t counted = 0;
  // Only rows from kFirstAreaRow on and inside the catalogue are counted, so level 1 takes the
  // second such row.
  for (const std::int32_t row : spell->damageRows) {
    if (row < kFirstAreaRow || static_cast<std::size_t>(row) >= catalogue->damageRows.size()) continue;
    if (counted++ != wanted) continue;
    const std::int32_t radius = catalogue->damageRows[static_cast<std::size_t>(row)][kRadiusWord];
    return radius >= kMinRadius && radius <= kMaxRadius ? static_cast<float>(radius) : kDefaultSpellRadius;
  }
  return kDefaultSpellRadius;
}

// Shows an "AREA" placement for 26 ticks and runs the element's area script, if any, then strikes
// every qualifying character within the radius, measured on the horizontal plane.
void MagicSystem::areaSpell(std::int32_t casterId, std::int32_t element, std::int32_t level, Vec3 centre) {
  const Character* caster = world_->findCharacter(casterId);
  if (caster == nullptr) return;
  const float radius = areaRadius(element, level);
  EffectPlacement placement;
  placement.kind = "AREA";
  placement.points = {centre};
  placement.count = element;
  placement.radius = radius;
  placement.seed = static_cast<std::uint32_t>(nextEffect) * kAreaSeedFactor;
  addPlacement(std::move(placement), centre, tickSum(now(), kAreaTicks),
               std::string(elementName(element)) + " Fläche");
  const ElementVisuals& visuals = elementVisuals(element);
  // Bound id 0 places the script at the origin.
  if (visuals.areaFxTable >= 0) applyEffectOnChar(visuals.areaFxTable, visuals.areaFxEntry, 0);
  const bool hostileCaster = world_->isEnemy(*caster);
  std::vector<std::int32_t> targets;
  for (const auto& [id, character] : world_->characters) {
    if (character.removed != 0 || isDeadOrDying(id) || horizontalDistance(character.position, centre) > radius) {
      continue;
    }
    const bool party = character.inParty != 0;
    // Life helps the caster's side: party members for a non-hostile caster, non-party characters
    // for a hostile one, and always the caster. Other elements never strike the caster and hit the
    // party for a hostile caster, enemies otherwise.
    const bool qualifies = element == kElementLife
                               ? party == !hostileCaster || id == casterId
                               : id != casterId && (hostileCaster ? party : world_->isEnemy(character));
    if (qualifies) targets.push_back(id);
  }
  // Targets are collected first and struck afterwards.
  for (const std::int32_t id : targets) strike(casterId, id, element, level, true);
}

// kill marks the character dead; party members go no further, getting neither a death pose nor a
// removal time.
void MagicSystem::defeat(std::int32_t id, bool kill) {
  Character* character = world_->findCharacter(id);
  if (character == nullptr) return;
  if (kill) character->dead = 1;
  if (character->inParty != 0) return;
  std::int64_t delay = kDefeatDelay;
  // With a death animation the character stops following its path and holds the last frame as its
  // idle pose.
  if (const AnimationInfo* animation = slotAnimation(*character, kDeathSlot)) {
    const std::int32_t lastFrame = animation->frames - 1;
    character->clearPath();
    character->waypointNumbers.clear();
    character->waypointCursor = 0;
    world_->setCharacterAnimation(*character, animation->name, lastFrame, true);
    character->idleAnimation = animation->name;
    character->idleLength = lastFrame;
    // 12 frames give last frame 11 and removal 71 ticks later; without the animation removal comes
    // after 30 ticks.
    delay = std::int64_t{lastFrame} + kDeathPoseDelay;
  }
  dying[id] = tickSum(now(), delay);
}

// Gives each live enemy caster with an element a timer and, when due, casts at the nearest living
// party member within 900 on the horizontal plane.
void MagicSystem::runEnemyCasters() {
  // Nothing runs while the input mode holds the figures, or when no live hostile exists.
  if (inputModeHoldsFigures(world_->inputMode)) return;
  const bool anyHostile = std::any_of(world_->characters.begin(), world_->characters.end(), [&](const auto& entry) {
    return entry.second.removed == 0 && world_->isEnemy(entry.second);
  });
  if (!anyHostile) return;
  const std::int64_t t = now();
  std::vector<std::int32_t> casters;
  for (const auto& [id, character] : world_->characters) {
    if (character.removed == 0 && !isDeadOrDying(id) && world_->isEnemy(character) &&
        characterElement(character) >= 0) {
      casters.push_back(id);
    }
  }
  for (const std::int32_t id : casters) {
    const auto entry = enemyNextCast.find(id);
    if (entry == enemyNextCast.end()) {
      // A caster seen for the first time only gets its first time: 40 plus (id / 16) % 20 ticks,
      // so id 50 waits 43.
      enemyNextCast[id] = tickSum(t, kEnemyFirstCast + (id / 16) % 20);
      continue;
    }
    if (t < entry->second) continue;
    // The next attempt is set before the target search, so a caster without a target in range
    // still waits the full 80 ticks.
    entry->second = tickSum(t, kEnemyCastInterval);
    const Character* caster = world_->findCharacter(id);
    if (caster == nullptr) continue;
    std::int32_t nearest = 0;
    float best = kEnemyCastRange;
    for (const PartyMember& member : world_->party) {
      const Character* character = std::as_const(*world_).findCharacter(member.characterId);
      if (character == nullptr || character->hitPoints <= 0) continue;
      const float d = horizontalDistance(character->position, caster->position);
      if (d < best) {
        best = d;
        nearest = member.characterId;
      }
    }
    // The cast isn't an area spell and gives no position, only the target.
    if (nearest != 0) cast(id, false, nearest, Vec3{});
  }
}

// Drops entries whose character can't be found, freezes one-shot animations on their last frame,
// and marks characters removed once their tick is reached.
void MagicSystem::advanceDying() {
  const std::int64_t t = now();
  for (auto entry = dying.begin(); entry != dying.end();) {
    Character* character = world_->findCharacter(entry->first);
    if (character == nullptr) {
      entry = dying.erase(entry);
      continue;
    }
    // Speed 0 stops the animation time, so a finished one-shot pose stays on its last frame.
    if (character->playOnce != 0 && character->animationTime + 1.0f >= static_cast<float>(character->animationLength)) {
      character->animationSpeed = 0.0f;
      character->animationTime = static_cast<float>(character->animationLength - 1);
    }
    if (t >= entry->second) character->removed = 1;
    ++entry;
  }
}

}  // namespace halvex::game
