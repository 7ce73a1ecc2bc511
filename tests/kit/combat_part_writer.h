#pragma once
// The combat part of a saved game, written from its field tables for the
// tests of its reader. Integers little-endian, an int64 its low word
// first, a bool and the one-byte fields as one byte, a float its bit
// pattern. In order:
//   version u32; seed u32; party dead u8; record count u32; the records;
//   from version 6 the special-fight block (66 bytes); from version 8 the
//   aim record count u32 and the aim records (17 bytes: id i32, flag u8,
//   point 3 × f32), the next missile id i32, the missile count u32 and the
//   missiles (65 bytes); from version 9 the waypoint record count u32 and
//   the waypoint records (40 bytes and 12 per point).
// Record (154 bytes in version 1): id, template i32; kind letter u8; style,
// type flags i32; aggressive, engaged u8; target, opponent, hand weapon,
// shield, ranged weapon, hit-point mirror i32; state u8; state start i64;
// state length, attack code i32; damage kind u8; hit delay i32; hit done
// u8; reach, arc from, arc to f32; attack target i32; block until, next
// evaluation, next attack, next repath, hold until, death tick i64;
// pending action, pending target i32; pending deadline i64; hits taken,
// hits dealt i32. Then revived u8 (version 2 on), held u8 (3 on), the
// special-fighter flag u8 (versions 4 and 5 only), frozen u8 (5 on), role
// i32 (7 on): 155, 156, 157, 158, 157 (version 6) and 161 bytes.
// Special-fight block: fighter, phase, countdown, moves, volleys left,
// volley shots, last hit count i32; phase start, summon due i64; summon
// point 3 × f32; strong summon, hit guard u8; fire-demon window and
// countdown i32.
// Missile: id, owner, target, item i32; by foe u8; level, strength, ranged,
// wisdom i32; launch tick i64; position, velocity 3 × f32 each.
// Waypoint record: id, script address, mode, countdown i32; mode start
// i64; target 3 × f32; point count u32; the points.

#include <cstdint>
#include <optional>
#include <vector>

#include "tests/kit/byte_writer.h"
#include "tests/kit/point3.h"

namespace kit {

inline constexpr std::uint32_t kKitCombatSeed = 5351397;

struct KitCombatant {
  std::int32_t id = 0;
  std::int32_t templateIndex = -1;
  std::uint8_t kindLetter = 0;
  std::int32_t style = 2;
  std::int32_t typeFlags = 0;
  std::uint8_t aggressive = 1, engaged = 0;
  std::int32_t target = 0, opponent = 0;
  std::int32_t handWeapon = -1, shield = -1, rangedWeapon = -1;
  std::int32_t hitPointMirror = -1;
  std::uint8_t state = 0;
  std::int64_t stateStart = 0;
  std::int32_t stateLength = 0;
  std::int32_t attackCode = 0;
  std::uint8_t damageKind = 0;
  std::int32_t hitDelay = 0;
  std::uint8_t hitDone = 0;
  float reach = 0.0f, arcFrom = -50.0f, arcTo = 50.0f;
  std::int32_t attackTarget = 0;
  std::int64_t blockUntil = 0, nextEvaluation = 0, nextAttack = 0, nextRepath = 0, holdUntil = 0, deathTick = 0;
  std::int32_t pendingAction = 0, pendingTarget = 0;
  std::int64_t pendingDeadline = 0;
  std::int32_t hitsTaken = 0, hitsDealt = 0;
  std::uint8_t revived = 0, held = 0;
  std::uint8_t specialFlag = 0;  // versions 4 and 5 only
  std::uint8_t frozen = 0;
  std::int32_t role = 0;
};

struct KitSpecialFight {
  std::int32_t fighter = 0, phase = 0, countdown = 0, moves = 0, volleysLeft = 0, volleyShots = 0, lastHits = 0;
  std::int64_t phaseStart = 0, summonDue = 0;
  Point3 summonPoint;
  std::uint8_t strongSummon = 0, hitGuard = 0;
  std::int32_t fireDemonWindow = 0, fireDemonCountdown = 0;
};

struct KitAimRecord {
  std::int32_t id = 0;
  std::uint8_t aiming = 0;
  Point3 point;
};

struct KitMissile {
  std::int32_t id = 0, owner = 0, target = 0, item = 0;
  std::uint8_t byFoe = 0;
  std::int32_t level = 0, strength = 0, ranged = 0, wisdom = 0;
  std::int64_t launchTick = 0;
  Point3 position, velocity;
};

struct KitWaypointRecord {
  std::int32_t id = 0, address = 0, mode = 0, countdown = 0;
  std::int64_t modeStart = 0;
  Point3 target;
  std::vector<Point3> points;
  std::optional<std::uint32_t> pointCount;  // written instead of the list's length
};

struct KitCombatPart {
  std::uint32_t version = 9;
  std::uint32_t seed = kKitCombatSeed;
  std::uint8_t partyDead = 0;
  std::vector<KitCombatant> combatants;
  KitSpecialFight special;
  std::vector<KitAimRecord> aims;
  std::int32_t nextMissileId = 1;
  std::vector<KitMissile> missiles;
  std::vector<KitWaypointRecord> waypoints;
  // Written instead of the lists' lengths.
  std::optional<std::uint32_t> combatantCount, aimCount, missileCount, waypointCount;
  Bytes extra;  // appended after the last field
};

Bytes combatPartBytes(const KitCombatPart& part);
// One aim record per combatant, in the order given, none aiming: what a
// part written by the game holds when no shot aims at a place.
std::vector<KitAimRecord> restingAims(const std::vector<KitCombatant>& combatants);

}  // namespace kit
