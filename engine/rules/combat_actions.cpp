// What fighters do on command: strike, shoot, dodge and raise the shield.

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/text_encoding.h"
#include "engine/rules/attack_codes.h"
#include "engine/rules/combat_system.h"
#include "engine/world/heading.h"
#include "engine/world/nav_geometry.h"
#include "engine/world/world.h"

namespace halvex::game {
namespace {

constexpr float kCommandSearchFactor = 1.6f;  // of the reach, for a target to strike at
// Degrees, passed with a search distance to nearestEnemy when a strike command or a shot has no
// usable target.
constexpr float kCommandSearchCone = 60.0f;
// A hostile target out of reach is approached to 0.8 of the attack reach.
constexpr float kApproachFactor = 0.8f;
// Ticks a pending strike order stays valid, counted from now() when it is stored.
constexpr std::int64_t kPendingTicks = 120;
constexpr std::int32_t kShieldTicks = 3;
constexpr std::int32_t kShotSlot = 47;
constexpr std::int32_t kShotSlotFallback = 127;
constexpr float kShotSearchDistance = 2500.0f;
constexpr std::int32_t kRaiseShieldSlot = 106;
constexpr std::int32_t kOwnAttacksUpTo = 20;  // codes below this fall back to the figure's first own attack
// The object word, under kCombatWordKind, that records the code of the last attack started.
constexpr std::uint32_t kLastAttackWord = 44;
constexpr std::int32_t kSpecialDamageKind = 6;
// A hand weapon whose word2 equals this picks general attack group 3 instead of 2.
constexpr std::int32_t kTwoHandedGrip = 2;

bool isZero(Vec3 p) { return p.x == 0.0f && p.y == 0.0f && p.z == 0.0f; }

bool hasAnimation(const AnimSlot& slot) { return !slot.file.empty(); }

// Finds a slot of a general attack group by group and slot number, skipping slots without an
// animation file; null when none matches.
const AnimSlot* generalAttack(const CharacterFolder& folder, std::int32_t group, std::int32_t number) {
  for (const AnimSlot& slot : folder.attackSlots) {
    if (slot.group == group && slot.slot == number && hasAnimation(slot)) return &slot;
  }
  return nullptr;
}

void facePoint(Character& character, Vec3 point) {
  character.facing = headingDegrees(character.position, point, character.facing);
}

}  // namespace

// Common start of every combat animation: drops the path, plays the animation once and puts the
// combatant in the given state from now on. The duration is at least 1 tick, so a zero-frame
// animation still holds the state; the returned length is what hit frames are checked against.
std::int32_t CombatSystem::startAnimation(Combatant& combatant, Character& character, const std::string& animation,
                                          std::int32_t length, std::uint8_t state, bool holdLastFrame) {
  character.clearPath();
  world->setCharacterAnimation(character, animation, length, true);
  character.holdLastFrame = holdLastFrame ? 1 : 0;
  character.motionState = kMotionOneShot;
  combatant.state = state;
  combatant.stateStart = now();
  combatant.stateDuration = std::max(length, 1);
  return combatant.stateDuration;
}

// Dodge, shield and shot commands are handed on at once, with their own state checks. Strikes need
// a ready or blocking combatant; a hostile target out of reach is stored as pending while the
// fighter walks closer. A zero point means no aim point was given.
void CombatSystem::command(std::int32_t actor, std::int32_t target, std::int32_t action, Vec3 point) {
  Combatant* combatant = findCombatant(actor);
  Character* character = characterOf(actor);
  if (combatant == nullptr || character == nullptr || character->dead != 0) return;
  const bool aim = !isZero(point);
  switch (action) {
    case kActionNone:
    case kActionWait:
      return;
    case kActionDodge:
      startDodge(*combatant, *character, kDodgeSlot);
      return;
    case kActionShield:
      if (combatant->shieldItem >= 0) raiseShield(*combatant, *character, kShieldTicks);
      return;
    case kActionShot:
      // The aim point is stored only after the shot has started, because startShot clears
      // hasAimPoint.
      if (startShot(*combatant, *character, target) && aim) {
        combatant->hasAimPoint = true;
        combatant->aimPoint = point;
        facePoint(*character, point);
      }
      return;
    default:
      break;
  }
  // Strike commands are ignored in every state but ready and block.
  if (combatant->state != kCombatReady && combatant->state != kCombatBlock) return;
  const std::int32_t targetId = commandTarget(actor, target, action);
  const Character* targetCharacter = characterOf(targetId);
  // Reach is measured to the target's edge: centre distance minus its radius. Only a hostile
  // target is approached; a friendly one is struck from where the fighter stands.
  if (targetCharacter != nullptr && areHostile(actor, targetId) &&
      distance3(character->position, targetCharacter->position) - radiusOf(findCombatant(targetId)) >
          attackReach(actor)) {
    combatant->pendingAction = action;
    combatant->pendingTarget = targetId;
    combatant->pendingDeadline = now() + kPendingTicks;
    approach(*combatant, *character, targetId, kApproachFactor * attackReach(actor));
    return;
  }
  // Code 0 means the action has no attack code, and nothing starts.
  const std::int32_t code = actionCode(*character, action, targetCharacter, point);
  if (code == 0) return;
  // Without a target character the attack turns to the given point; aim holds when either a point
  // or a target is known.
  const Vec3 at = targetCharacter != nullptr ? targetCharacter->position : point;
  startAttack(*combatant, *character, code, targetCharacter != nullptr ? targetId : 0,
              aim || targetCharacter != nullptr, at);
}

std::int32_t CombatSystem::actionCode(const Character& character, std::int32_t action, const Character* target,
                                      Vec3 point) {
  // The side comes from the normalised angle between the facing and the direction to the target or
  // point: positive strikes right, anything else left, including no direction at all.
  if (action == kActionTurningStrike) {
    const bool hasDirection = target != nullptr || !isZero(point);
    const Vec3 towards = target != nullptr ? target->position : point;
    const float side =
        hasDirection
            ? normalizeAngle(headingDegrees(character.position, towards, character.facing) - character.facing)
            : 0.0f;
    return side > 0.0f ? kCodeTurnRight : kCodeTurnLeft;
  }
  if (action == kActionSpecial) return world->itemSink().specialAttackCode(*world, character);
  return strikeActionCode(action);
}

// The given target is used when it is a living character other than the actor; otherwise the
// nearest enemy within 1.6 × reach and the 60-degree cone is searched, and the caller's
// characterOf decides whether one was found.
std::int32_t CombatSystem::commandTarget(std::int32_t actor, std::int32_t target, std::int32_t /*action*/) {
  const Character* given = characterOf(target);
  if (given != nullptr && given->dead == 0 && target != actor) return target;
  return nearestEnemy(actor, attackReach(actor) * kCommandSearchFactor, kCommandSearchCone, false);
}

bool CombatSystem::startAttack(Combatant& combatant, Character& character, std::int32_t code, std::int32_t targetId,
                               bool aim, Vec3 point) {
  if (character.dead != 0 || character.animationSet == nullptr) return false;
  const AttackCodeInfo info = attackCodeInfo(code);
  const AnimSlot* entry = nullptr;
  const CharacterFolder* folder = combatant.folder;
  // Search order: the folder's own attacks (group −1) with the code's slot; for slots below 20 the
  // first own attack; then the general group of the hand weapon; finally general group 0.
  if (info.valid && folder != nullptr && !folder->attackSlots.empty()) {
    const AnimSlot* firstOwn = nullptr;
    for (const AnimSlot& slot : folder->attackSlots) {
      if (slot.group != -1 || !hasAnimation(slot)) continue;
      if (firstOwn == nullptr) firstOwn = &slot;
      if (slot.slot == info.slot) {
        entry = &slot;
        break;
      }
    }
    // A code of 5 (slot 5) on a figure whose own attacks are 1 and 2 plays attack 1; special code
    // 0x30025 (slot 37) without its own match goes on to the general groups.
    if (entry == nullptr && info.slot < kOwnAttacksUpTo) entry = firstOwn;
    if (entry == nullptr) {
      const ItemDef* weapon = handWeaponOf(character.id);
      // Group 3 for a two-handed weapon, 2 for any other hand weapon, 0 with none.
      const std::int32_t group = weapon == nullptr ? 0 : weapon->word2 == kTwoHandedGrip ? 3 : 2;
      entry = generalAttack(*folder, group, info.slot);
      if (entry == nullptr) entry = generalAttack(*folder, 0, info.slot);
    }
  }
  if (entry == nullptr) {
    logLine("Kampf: %s hat keinen Angriff für Code %d (Platz %d)", krv::latin1ToUtf8(character.name).c_str(), code,
            info.valid ? info.slot : -1);
    return false;
  }
  const AnimationInfo* animation = world->animationStore.findAnimation(entry->file);
  if (animation == nullptr) return false;

  // A target character decides the facing before the aim point; with neither, the facing stays.
  if (const Character* target = characterOf(targetId)) {
    facePoint(character, target->position);
  } else if (aim) {
    facePoint(character, point);
  }
  const std::int32_t length =
      startAnimation(combatant, character, animation->name, animation->frames, kCombatAttack, false);
  combatant.attackCode = code;
  combatant.damageKind = info.damageKind;
  combatant.arcFrom = info.arcFrom;
  combatant.arcTo = info.arcTo;
  std::int32_t hitFrame = entry->attack.hitFrame;
  // A hit frame outside 1 to length − 1 falls back to 45% of the length: 20 frames give frame 9.
  // The 64-bit product cannot overflow.
  if (hitFrame < 1 || hitFrame >= length) hitFrame = static_cast<std::int32_t>(std::int64_t{length} * 45 / 100);
  combatant.hitResolved = false;
  combatant.hitDelay = std::max(hitFrame, 1);
  combatant.reach = attackReach(character.id) * info.reachFactor;
  combatant.attackTargetId = targetId;
  world->variables.setObjectWord(character.id, kCombatWordKind, kLastAttackWord, code);
  // Only party members spend a special charge; other fighters use special attacks freely.
  if (info.damageKind == kSpecialDamageKind && character.inParty != 0) {
    world->itemSink().spendSpecialCharge(*world, character);
  }
  playSwingSound(combatant, character);
  events.add(kEventAttack);
  return true;
}

bool CombatSystem::startShot(Combatant& combatant, Character& character, std::int32_t targetId) {
  if (character.dead != 0 || character.animationSet == nullptr || combatant.rangedWeapon == -1) return false;
  // Party members spend ammunition here, before the target and animation are looked up; other
  // fighters shoot without it.
  if (character.inParty != 0 && !world->itemSink().useAmmunition(*world, character, combatant.rangedWeapon)) {
    logLine("Kampf: %s hat keine Munition für Gegenstand %d", krv::latin1ToUtf8(character.name).c_str(),
            combatant.rangedWeapon);
    return false;
  }
  // When targetId names no character, the nearest enemy within 2500 and the cone becomes the
  // target.
  if (characterOf(targetId) == nullptr)
    targetId = nearestEnemy(character.id, kShotSearchDistance, kCommandSearchCone, false);
  const AnimSlot* slot = animSlot(combatant, kShotSlot);
  if (slot == nullptr) slot = animSlot(combatant, kShotSlotFallback);
  const AnimationInfo* animation = slot == nullptr ? nullptr : world->animationStore.findAnimation(slot->file);
  if (animation == nullptr) return false;
  if (const Character* target = characterOf(targetId)) facePoint(character, target->position);
  combatant.hasAimPoint = false;
  const std::int32_t length =
      startAnimation(combatant, character, animation->name, animation->frames, kCombatShot, false);
  combatant.attackCode = 0;
  combatant.hitResolved = false;
  // The shot's hit lands at 60% of the animation, at least tick 1: 25 frames give 15.
  combatant.hitDelay = std::max(static_cast<std::int32_t>(std::int64_t{length} * 6 / 10), 1);
  combatant.attackTargetId = targetId;
  playSoundAt("bow", character);
  events.add(kEventAttack);
  return true;
}

// Needs a ready or blocking fighter and falls back to the kDodgeSlot animation when the requested
// slot has none. Unlike startAttack it sets no hit fields, so a dodge resolves no hit.
void CombatSystem::startDodge(Combatant& combatant, Character& character, std::int32_t slotNumber) {
  if (character.dead != 0 || character.animationSet == nullptr) return;
  if (combatant.state != kCombatReady && combatant.state != kCombatBlock) return;
  const AnimSlot* slot = animSlot(combatant, slotNumber);
  if (slot == nullptr) slot = animSlot(combatant, kDodgeSlot);
  const AnimationInfo* animation = slot == nullptr ? nullptr : world->animationStore.findAnimation(slot->file);
  if (animation == nullptr) return;
  startAnimation(combatant, character, animation->name, animation->frames, kCombatDodge, false);
  playSoundAt("whoosh2", character);
}

// While already blocking, only extends blockUntil and never shortens it. From ready it starts the
// raise-shield animation held on its last frame; other states ignore the request.
void CombatSystem::raiseShield(Combatant& combatant, Character& character, std::int32_t ticks) {
  if (character.dead != 0 || character.animationSet == nullptr) return;
  const std::int64_t until = now() + ticks;
  if (combatant.state == kCombatBlock) {
    combatant.blockUntil = std::max(combatant.blockUntil, until);
    return;
  }
  if (combatant.state != kCombatReady) return;
  const AnimSlot* slot = animSlot(combatant, kRaiseShieldSlot);
  const AnimationInfo* animation = slot == nullptr ? nullptr : world->animationStore.findAnimation(slot->file);
  if (animation == nullptr) return;
  startAnimation(combatant, character, animation->name, animation->frames, kCombatBlock, true);
  combatant.blockUntil = until;
}

}  // namespace halvex::game
