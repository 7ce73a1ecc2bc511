// The combat's tick: every record through its timed states, the deaths
// that scripts caused, the fighters' control and their spacing.

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/tick_sum.h"
#include "engine/rules/attack_codes.h"
#include "engine/rules/combat_system.h"
#include "engine/world/heading.h"
#include "engine/world/world.h"

namespace halvex::game {
namespace {

constexpr std::int64_t kRemovalDelay = 40;  // ticks a dead figure lies before it goes
// The movement slot whose animation lowers the shield when a block ends.
constexpr std::int32_t kLowerShieldSlot = 108;
// A fighter other than the hero decides at most once every this many ticks.
constexpr std::int64_t kEvaluationInterval = 4;
// keepSpacing keeps two fighters this share of their summed radii apart. It ignores distances at
// or below kSpacingMinimum and refuses a floor point more than kSpacingMaxRise above or below the
// figure.
constexpr float kSpacingFactor = 0.7f;
constexpr float kSpacingMinimum = 0.5f;
constexpr float kSpacingMaxRise = 40.0f;

}  // namespace

// Records whose character no longer exists are erased while iterating, so the loop advances by
// erase's return. A dead figure goes from dying to dead once its state's duration has passed. A
// dead figure outside the party is then marked removed kRemovalDelay ticks later, for example dead
// at tick 100 and removed at 140; party members stay. The world-wide steps (missiles, special
// fight, fleeing removal, fire demons) run after every record has stepped.
void CombatSystem::tick() {
  if (world == nullptr) return;
  const std::int64_t tickNow = now();
  for (auto entry = combatants.begin(); entry != combatants.end();) {
    Character* character = characterOf(entry->first);
    if (character == nullptr) {
      entry = combatants.erase(entry);
      continue;
    }
    Combatant& combatant = entry->second;
    if (character->dead != 0) {
      if (combatant.state == kCombatDying && tickDifference(tickNow, combatant.stateStart) >= combatant.stateDuration) {
        combatant.state = kCombatDead;
        combatant.deathTick = tickNow;
      }
      if (combatant.state == kCombatDead && character->inParty == 0 && character->removed == 0 &&
          tickNow >= tickSum(combatant.deathTick, kRemovalDelay)) {
        character->removed = 1;
      }
    } else {
      stepLiving(combatant, *character, tickNow);
    }
    ++entry;
  }
  tickProjectiles();
  specialFightTick();
  removeDeadFleeting();
  fireDemonTick();
}

// The mirror read before the first sync holds the hit points the record last saw. If they were
// above 0 and the character now has 0 or less, they were taken outside the combat's own hits, so
// the figure dies here and takes no further step. The final sync carries changes made during the
// step into the mirror.
void CombatSystem::stepLiving(Combatant& combatant, Character& character, std::int64_t tickNow) {
  const std::int32_t mirror = combatant.hitPointMirror;
  syncHitPoints(combatant, character);
  if (character.inParty != 0) takeReportedEquipment(combatant, character);
  if (mirror > 0 && character.hitPoints <= 0) {
    die(combatant, character);
    return;
  }
  endTimedState(combatant, character, tickNow);
  if (character.dead == 0) {
    const Character* hero = world->selectedCharacter();
    if (hero == &character) {
      heroStep(combatant, character);
    } else if (!inputModeHoldsFigures(world->inputMode) || combatant.targetId != 0) {
      teleportAi(combatant, character);
      // Teleporting figures in modes above 5, held figures and the special fighter get no
      // decision. Others decide only with a target or when aggressive, at most every
      // kEvaluationInterval ticks.
      if (combatant.teleportMode <= 5 && !combatant.held && character.id != specialFighter &&
          (combatant.targetId != 0 || combatant.aggressive) && tickNow >= combatant.nextEvaluation) {
        evaluateFighter(combatant, character);
        combatant.nextEvaluation = tickSum(tickNow, kEvaluationInterval);
      }
    } else {
      character.targetId = 0;
    }
    keepSpacing(combatant, character);
  }
  syncHitPoints(combatant, character);
}

// The equipment the items report for a party member replaces what the
// record holds.
void CombatSystem::takeReportedEquipment(Combatant& combatant, Character& character) {
  // Entries 0 to 2 map onto the hand weapon, ranged weapon and shield slots; entry 3 is the
  // shield's hit count, -1 when none is reported. When equipmentOf fails, the record keeps its
  // equipment.
  std::array<std::int32_t, 4> reported{-1, -1, -1, -1};
  if (!world->itemSink().equipmentOf(*world, character, reported)) return;
  std::int32_t Combatant::*const slots[] = {&Combatant::handWeapon, &Combatant::rangedWeapon, &Combatant::shieldItem};
  for (std::size_t i = 0; i < std::size(slots); ++i) {
    const std::int32_t old = combatant.*slots[i];
    // Only a changed slot is touched, and the old item comes off before the new one goes on.
    if (reported[i] == old) continue;
    if (old >= 0) unequipItem(character.id, old);
    if (reported[i] >= 0) equipItem(character.id, reported[i]);
  }
  if (combatant.shieldItem >= 0) {
    // A missing count means full. The count is held to 0..maxShieldHits: a maximum of 5 with 7
    // reported gives 5, and a negative maximum gives 0.
    const std::int32_t hits = reported[3] < 0 ? character.maxShieldHits : reported[3];
    character.shieldHits = std::clamp(hits, 0, std::max(character.maxShieldHits, 0));
  }
}

void CombatSystem::endTimedState(Combatant& combatant, Character& character, std::int64_t tickNow) {
  const std::int64_t elapsed = tickDifference(tickNow, combatant.stateStart);
  const std::uint8_t state = combatant.state;
  // If a timed state's one-shot animation stops before the state's time is up, the state returns
  // to ready at once. An attack or shot ended this way resolves no hit.
  if (state != kCombatReady && state != kCombatBlock && character.playOnce == 0 && elapsed < combatant.stateDuration) {
    combatant.state = kCombatReady;
    return;
  }
  switch (state) {
    case kCombatDodge:
    case kCombatHitReaction:
      if (elapsed >= combatant.stateDuration) combatant.state = kCombatReady;
      break;
    case kCombatBlock:
      // The block lasts through blockUntil itself. Afterwards the lowering animation plays if the
      // figure has one; otherwise clearing the one-shot flags releases the held raised pose.
      if (tickNow > combatant.blockUntil) {
        combatant.state = kCombatReady;
        const AnimSlot* lowering = animSlot(combatant, kLowerShieldSlot);
        const AnimationInfo* animation =
            lowering == nullptr ? nullptr : world->animationStore.findAnimation(lowering->file);
        if (animation != nullptr) {
          world->setCharacterAnimation(character, animation->name, animation->frames, true);
        } else {
          character.playOnce = 0;
          character.holdLastFrame = 0;
        }
      }
      break;
    case kCombatAttack:
    case kCombatShot:
      // The hit is resolved at hitDelay ticks into the state. If the attacker is dead afterwards,
      // its state is left as it is.
      if (!combatant.hitResolved && elapsed >= combatant.hitDelay) {
        resolveAttackHits(combatant, character);
        if (character.dead != 0) return;
      }
      if (elapsed >= combatant.stateDuration) {
        combatant.state = kCombatReady;
        // A turning strike ends facing the opposite way.
        if (isTurningStrike(combatant.attackCode)) character.facing = normalizeAngle(character.facing + 180.0f);
      }
      break;
    default:
      break;
  }
}

// A fighter pressed too close to its target steps back onto the floor.
void CombatSystem::keepSpacing(const Combatant& combatant, Character& character) {
  if (combatant.targetId == 0 || world->room == nullptr || world->selectedCharacter() == &character) return;
  const Character* target = characterOf(combatant.targetId);
  if (target == nullptr) return;
  const float e = kSpacingFactor * (radiusOf(&combatant) + radiusOf(findCombatant(target->id)));
  const float d = horizontalDistance(character.position, target->position);
  // Only distances inside (kSpacingMinimum, e) are corrected, since e / d grows without bound as d
  // nears 0. Example: radii 1 and 1 give e = 1.4; at d = 0.7 the scale is 2, and the fighter moves
  // out along the same line to 1.4 from the target.
  if (!(d > kSpacingMinimum && d < e)) return;
  const float scale = e / d;
  Vec3 pushed = character.position;
  pushed.x = target->position.x + (character.position.x - target->position.x) * scale;
  pushed.z = target->position.z + (character.position.z - target->position.z) * scale;
  Vec3 onFloor;
  // The move happens only where the floor has a point within kSpacingMaxRise of the current
  // height.
  if (world->room->navMesh.placeOnFloor(pushed, onFloor) &&
      std::fabs(onFloor.y - character.position.y) < kSpacingMaxRise) {
    character.position = onFloor;
  }
}

// A fleeing figure is marked removed on the same tick it becomes dead, without kRemovalDelay and
// whether or not it is in the party.
void CombatSystem::removeDeadFleeting() {
  for (const auto& [id, combatant] : combatants) {
    if (combatant.role != kFleetingRole || combatant.state != kCombatDead) continue;
    if (Character* character = characterOf(id)) character->removed = 1;
  }
}

}  // namespace halvex::game
