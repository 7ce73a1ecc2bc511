#pragma once
// The combat record of one character: its side and temper, what it holds,
// the state of the blow or shot under way with its timers, the hero's
// action waiting for its target, hit counters and the teleporting figures'
// waypoints. The combat system keeps one per registered character; the
// World's own code reads it (command lists pause while it has a target,
// fights or is frozen; the input schemes ask for a ranged weapon).

#include <cstdint>
#include <vector>

#include "engine/core/vec3.h"

namespace halvex {
struct CharacterFolder;
}

namespace halvex::game {

// Combat states.
inline constexpr std::uint8_t kCombatReady = 0;
inline constexpr std::uint8_t kCombatAttack = 1;
inline constexpr std::uint8_t kCombatShot = 2;
inline constexpr std::uint8_t kCombatDodge = 3;
inline constexpr std::uint8_t kCombatBlock = 4;
inline constexpr std::uint8_t kCombatHitReaction = 5;
inline constexpr std::uint8_t kCombatDying = 6;
inline constexpr std::uint8_t kCombatDead = 7;

// Bits of typeFlags, set by scripts.
inline constexpr std::int32_t kTypePartySide = 0x4;
inline constexpr std::int32_t kTypeFoeSide = 0x8;
inline constexpr std::int32_t kTypeNeutral = 0x20000;
inline constexpr std::int32_t kTypeNoDamage = 0x4000000;

// A teleporting figure keeps at most this many waypoints.
inline constexpr std::size_t kMaxTeleportWaypoints = 64;

struct Combatant {
  std::int32_t characterId = 0;
  const CharacterFolder* folder = nullptr;  // the catalogue's; not owned
  std::int32_t templateIndex = -1;          // the enemy type, -1 none
  char kindLetter = 0;                      // the template's
  std::int32_t fightingStyle = 2;           // AI profile 0 to 4
  std::int32_t typeFlags = 0;
  bool aggressive = true;  // seeks and answers opponents on its own
  bool engaged = false;    // drawn into a fight
  bool held = false;       // held by a script: no AI evaluation
  bool frozen = false;     // its command list does not run
  std::int32_t targetId = 0;    // the character it attacks, 0 none
  std::int32_t opponentId = 0;  // its current opponent
  std::int32_t handWeapon = -1;    // item numbers, -1 none
  std::int32_t shieldItem = -1;
  std::int32_t rangedWeapon = -1;
  std::int32_t hitPointMirror = -1;  // hit points at the last synchronisation
  std::uint8_t state = kCombatReady;
  std::int64_t stateStart = 0;  // tick
  std::int32_t stateDuration = 0;
  std::int32_t attackCode = 0;
  std::int32_t damageKind = 0;  // attack type of the damage roll
  std::int32_t hitDelay = 0;    // ticks from the attack's start to its hit test
  bool hitResolved = false;
  float reach = 0.0f;
  float arcFrom = -50.0f;  // degrees from the facing
  float arcTo = 50.0f;
  std::int32_t attackTargetId = 0;
  bool hasAimPoint = false;
  Vec3 aimPoint;
  std::int64_t blockUntil = 0;
  std::int64_t nextEvaluation = 0;
  std::int64_t nextAttack = 0;
  std::int64_t nextRepath = 0;
  std::int64_t holdUntil = 0;
  std::int64_t deathTick = 0;  // when state became 7
  std::int32_t pendingAction = 0;  // the hero's action waiting for its target to come into reach
  std::int32_t pendingTarget = 0;
  std::int64_t pendingDeadline = 0;
  std::int32_t hitsTaken = 0;
  std::int32_t hitsDealt = 0;
  bool revived = false;
  std::int32_t role = 0;            // 11: a fleeting figure
  std::int32_t shotAllowance = -1;  // shots a party member fires on its own; -1 unlimited
  std::int32_t waypointAddress = 0;
  std::vector<Vec3> waypoints;  // of a teleporting figure
  std::int32_t teleportMode = 0;
  std::int32_t teleportCountdown = 0;
  std::int64_t teleportStart = 0;
  Vec3 teleportTarget;
};

}  // namespace halvex::game
