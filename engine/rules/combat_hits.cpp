// What a blow does: the hit test at its hit frame, evasion, the shield,
// armour, damage, the hit reaction and death.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/text_encoding.h"
#include "engine/rules/combat_system.h"
#include "engine/rules/hit_rules.h"
#include "engine/world/heading.h"
#include "engine/world/world.h"

namespace halvex::game {
namespace {

// The per-object word set to 1 in the combat word kind whenever a character takes a hit.
constexpr std::uint32_t kWasHitWord = 60;
constexpr std::uint32_t kCharacterStateWord = 20;  // of kind 7
constexpr std::int32_t kDeadState = 27;
constexpr float kShieldArc = 90.0f;
constexpr std::int32_t kReactionFront = 21;
constexpr std::int32_t kReactionFallback = 64;
constexpr std::int32_t kReactionBehind = 65;
constexpr std::int32_t kReactionRight = 66;
constexpr std::int32_t kReactionLeft = 67;
// Death animation slots, tried in this order. The first one that animSlot finds is used.
constexpr std::int32_t kDeathSlots[] = {38, 85, 23};

// Counts through unsigned arithmetic, so the counter wraps from the largest int32 to the smallest
// instead of overflowing as a signed value.
std::int32_t wrappedIncrement(std::int32_t value) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) + 1u);
}

}  // namespace

void CombatSystem::resolveAttackHits(Combatant& combatant, Character& character) {
  // Marked resolved first, so a shot also counts as resolved once its projectile is launched.
  combatant.hitResolved = true;
  if (combatant.state == kCombatShot) {
    launchProjectile(combatant, character);
    return;
  }
  // An attacker on side 2 hits characters whose kind letter is 'h' or 'n'. Every other attacker
  // hits side 2. The attacker's own target is tested even when neither rule makes it hostile.
  const bool foeAttacker = sideOf(character.id) == 2;
  std::vector<std::int32_t> hits;
  for (const auto& [id, other] : combatants) {
    const Character* target = characterOf(id);
    if (id == character.id || target == nullptr || target->dead != 0 || target->removed != 0 ||
        target->animationSet == nullptr) {
      continue;
    }
    bool hostile = false;
    if (foeAttacker) {
      const char letter = kindLetterOf(id);
      hostile = letter == 'h' || letter == 'n';
    } else {
      hostile = sideOf(id) == 2;
    }
    if (!hostile && id != combatant.targetId) continue;
    if (!inReachAndArc(combatant, character, *target, combatant.reach, combatant.arcFrom, combatant.arcTo)) continue;
    hits.push_back(id);
  }
  // All targets are gathered before any roll, so the set struck by one blow does not depend on
  // what earlier hits in it did. A null weapon means bare hands for the damage roll.
  const ItemDef* weapon = handWeaponOf(character.id);
  for (const std::int32_t id : hits) {
    Combatant* target = findCombatant(id);
    Character* targetCharacter = characterOf(id);
    if (target == nullptr || targetCharacter == nullptr) continue;
    // The roll is scaled by 100 and compared with the hit chance as a percentage: with a chance of
    // 65, a roll of 70 misses and counts a miss event.
    const double roll = nextRandom(DrawSite::kHitChance) * 100.0;
    if (roll >= hitChance(statsOf(character.id), statsOf(id))) {
      events.add(kEventMiss);
      continue;
    }
    const std::int32_t damage =
        weaponDamageRoll(statsOf(character.id), weapon, combatant.damageKind, nextRandom(DrawSite::kWeaponDamage));
    applyHit(*target, *targetCharacter, character.id, character.position, damage, combatant.attackCode, true, true);
  }
}

void CombatSystem::applyHit(Combatant& target, Character& character, std::int32_t attackerId, Vec3 attackerPosition,
                            std::int32_t damage, std::int32_t code, bool reaction, bool armour) {
  // A dodging target takes nothing and counts as evaded, before shield or armour are considered.
  if (target.state == kCombatDodge) {
    events.add(kEventEvaded);
    return;
  }
  const float from =
      normalizeAngle(headingDegrees(character.position, attackerPosition, character.facing) - character.facing);
  // The shield works only while blocking, with charges left, against a blow from within 90 degrees
  // of the facing. It absorbs from its charges, and only damage that gets past it continues.
  if (target.state == kCombatBlock && character.shieldHits > 0 && std::fabs(from) <= kShieldArc) {
    const std::int32_t passed = absorbDamage(character.shieldHits, damage);
    playBlockSound(character);
    // A party member's remaining shield charges are handed to the item sink. When the charges run
    // out, the shield item is unequipped.
    if (character.inParty != 0) world->itemSink().setShieldHits(*world, character, character.shieldHits);
    if (character.shieldHits < 1) unequipItem(character.id, target.shieldItem);
    events.add(kEventBlocked);
    if (passed < 1) return;
    damage = passed;
  }
  if (armour) damage = armourReduce(damage, statsOf(character.id));
  dealDamage(target, character, attackerId, damage, code, reaction);
}

// Dead, removed or shielded characters, the entrance figure and teleport modes 7 and 9 return a
// result with hit false and no damage, no events and no aggression.
HitResult CombatSystem::dealDamage(Combatant& target, Character& character, std::int32_t attackerId,
                                   std::int32_t damage, std::int32_t code, bool reaction) {
  HitResult result;
  if (character.dead != 0 || character.removed != 0 || character.id == entranceSubjectId ||
      isSpecialFighterShielded(character.id) || target.teleportMode == 7 || target.teleportMode == 9) {
    return result;
  }
  result.hit = true;
  // A record with no hit points at all is given 1 of 1, so the hit can still take it to 0 and kill
  // it.
  if (character.maxHitPoints <= 0 && character.hitPoints <= 0) {
    character.maxHitPoints = 1;
    setHitPoints(character, 1);
  }
  const std::int64_t before = character.hitPoints;
  // No-damage types keep their points but still count as hit. Negative damage counts as 0, and
  // points stop at 0, so 30 points struck for 50 report 20 damage.
  std::int64_t after = (target.typeFlags & kTypeNoDamage) != 0 ? before : before - std::max(damage, 0);
  after = std::max<std::int64_t>(after, 0);
  result.damage = static_cast<std::int32_t>(before - after);
  setHitPoints(character, static_cast<std::int32_t>(after));
  world->variables.setObjectWord(character.id, kCombatWordKind, kWasHitWord, 1);

  const Character* attacker = characterOf(attackerId);
  if (Combatant* attackerRecord = findCombatant(attackerId)) {
    attackerRecord->hitsDealt = wrappedIncrement(attackerRecord->hitsDealt);
  }
  target.hitsTaken = wrappedIncrement(target.hitsTaken);
  logLine("Takt %lld: %s trifft %s (Code %d, %d Schaden, noch %d)", static_cast<long long>(now()),
          attacker == nullptr ? "?" : krv::latin1ToUtf8(attacker->name).c_str(),
          krv::latin1ToUtf8(character.name).c_str(), code, result.damage, character.hitPoints);
  playHitSound(target, character);
  events.add(kEventHit, result.damage);

  target.engaged = true;
  // A passive, targetless, damageable side-2 fighter outside an entrance class turns aggressive
  // when struck, and then takes its attacker as opponent if it has no target or opponent yet.
  if (!target.aggressive && target.targetId == 0 && (target.typeFlags & kTypeNoDamage) == 0 &&
      sideOf(character.id) == 2 && !isEntranceClass(target)) {
    target.aggressive = true;
  }
  if (target.aggressive && target.targetId == 0 && target.opponentId == 0 && attacker != nullptr) {
    target.opponentId = attackerId;
  }

  if (after <= 0) {
    die(target, character);
    // died stays false when reviveOnce turned the death into the revival.
    result.died = character.dead != 0;
    return result;
  }
  if (!reaction) return result;
  const float angle =
      attacker == nullptr
          ? 0.0f
          : normalizeAngle(headingDegrees(character.position, attacker->position, character.facing) - character.facing);
  // The attacker's bearing picks the reaction: beyond 135 degrees either way is behind, above 45
  // right, below -45 left, otherwise front. A bearing of 100 picks slot 66. A missing slot falls
  // back to the front slot, then to 64, and with none the hit has no reaction.
  std::int32_t slot = kReactionFront;
  if (std::fabs(angle) > 135.0f) {
    slot = kReactionBehind;
  } else if (angle > 45.0f) {
    slot = kReactionRight;
  } else if (angle < -45.0f) {
    slot = kReactionLeft;
  }
  const AnimSlot* found = animSlot(target, slot);
  if (found == nullptr) found = animSlot(target, kReactionFront);
  if (found == nullptr) found = animSlot(target, kReactionFallback);
  const AnimationInfo* animation = found == nullptr ? nullptr : world->animationStore.findAnimation(found->file);
  if (animation != nullptr) {
    startAnimation(target, character, animation->name, animation->frames, kCombatHitReaction, false);
  }
  return result;
}

void CombatSystem::die(Combatant& combatant, Character& character) {
  // The revival check comes first, so a final boss not yet revived keeps its record untouched
  // here.
  if (character.dead != 0 || reviveOnce(combatant, character)) return;
  const std::int32_t id = character.id;
  character.dead = 1;
  world->variables.setObjectWord(id, kCharacterWordKind, kCharacterStateWord, kDeadState);
  character.targetId = 0;
  character.followId = 0;
  character.waypointNumbers.clear();
  character.waypointCursor = 0;
  setHitPoints(character, 0);
  combatant.opponentId = 0;
  combatant.targetId = 0;
  combatant.pendingAction = 0;
  // Every combatant's target and opponent and every character's target that named the dead one are
  // cleared, so nobody keeps fighting a corpse.
  for (auto& [otherId, other] : combatants) {
    if (other.targetId == id) other.targetId = 0;
    if (other.opponentId == id) other.opponentId = 0;
  }
  for (auto& [otherId, other] : world->characters) {
    if (other.targetId == id) other.targetId = 0;
  }

  const AnimSlot* slot = nullptr;
  for (const std::int32_t n : kDeathSlots) {
    if ((slot = animSlot(combatant, n)) != nullptr) break;
  }
  const AnimationInfo* animation =
      slot == nullptr || character.animationSet == nullptr ? nullptr : world->animationStore.findAnimation(slot->file);
  if (animation != nullptr) {
    startAnimation(combatant, character, animation->name, animation->frames, kCombatDying, true);
  } else {
    // Without a death animation the record becomes dead at once, with its death tick and state
    // start set to now.
    combatant.state = kCombatDead;
    combatant.deathTick = combatant.stateStart = now();
    combatant.stateDuration = 1;
  }
  playDeathSound(combatant, character);
  logLine("Takt %lld: %s stirbt", static_cast<long long>(now()), krv::latin1ToUtf8(character.name).c_str());
  events.add(kEventDied);

  if (character.inParty != 0) {
    events.add(kEventMemberDied);
    if (memberDiedHandler) memberDiedHandler(id);
  }
  selectLivingMember(id);
}

// After a death: a living member takes the dead one's place as the
// selected hero; when none lives, the party is dead. A World without a
// party has none to lose.
void CombatSystem::selectLivingMember(std::int32_t deadId) {
  // The first living member in party order takes the selection, but only when the dead one was
  // selected. The partyDead latch makes the party-dead event and handler fire only once.
  std::vector<PartyMember>& party = world->party;
  if (party.empty()) return;
  for (std::size_t i = 0; i < party.size(); ++i) {
    const Character* member = characterOf(party[i].characterId);
    if (member == nullptr || member->dead != 0) continue;
    const Character* selected = world->selectedCharacter();
    if (selected != nullptr && selected->id == deadId) {
      world->selectedIndex = static_cast<std::int32_t>(i);
      party[i].selected = 1;
    }
    return;
  }
  if (partyDead) return;
  partyDead = true;
  logLine("Takt %lld: die Gruppe ist tot", static_cast<long long>(now()));
  events.add(kEventPartyDead);
  if (partyDeadHandler) partyDeadHandler();
}

}  // namespace halvex::game
