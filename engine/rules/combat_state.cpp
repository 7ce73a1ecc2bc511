// The combat part of a saved game, written in version 9 and read in
// versions 1 to 9. In order: version, seed, party-dead flag, the records,
// from version 6 the special-fight block, from version 8 the aim records,
// the next missile id and the missiles, from version 9 the waypoint
// records. Record lengths: 154 bytes in version 1, one more each for
// revived (2), held (3), the special-fighter flag (4 and 5 only) and
// frozen (5), and the role (7): 155, 156, 157, 158, 157 in version 6 and
// 161 from version 7 on.

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/byte_append.h"
#include "engine/core/byte_view.h"
#include "engine/rules/combat_system.h"
#include "engine/world/world.h"

namespace halvex::game {
namespace {

// Every save writes this newest layout, and readPart accepts any version from 1 up to it. Each
// kSince constant below is the first version whose bytes include the matching field or block.
constexpr std::uint32_t kCombatPartVersion = 9;
constexpr std::uint32_t kSinceRevived = 2;
constexpr std::uint32_t kSinceHeld = 3;
constexpr std::uint32_t kFirstSpecialFlag = 4;  // versions 4 and 5 mark the special fighter in its record
constexpr std::uint32_t kLastSpecialFlag = 5;
constexpr std::uint32_t kSinceFrozen = 5;
constexpr std::uint32_t kSinceSpecialBlock = 6;
constexpr std::uint32_t kSinceRole = 7;
constexpr std::uint32_t kSinceMissiles = 8;
constexpr std::uint32_t kSinceWaypoints = 9;
// This phase is given to the special fight when a version 4 or 5 record carries the fighter flag,
// because those versions have no special-fight block to supply one.
constexpr std::int32_t kFlaggedSpecialPhase = 3;

// Smallest sizes for the counts' plausibility.
constexpr std::uint32_t kMinCombatant = 100;
// kMinCombatant is only a lower bound, set below the 154-byte smallest record. This size is exact:
// a 4-byte id, a 1-byte flag and a 12-byte point give 4 + 1 + 12 = 17.
constexpr std::uint32_t kAimRecordSize = 17;
// Four 4-byte ids, the 1-byte flag, four 4-byte stats, the 8-byte launch tick and two 12-byte
// vectors give 16 + 1 + 16 + 8 + 24 = 65, exactly what writeMissile produces.
constexpr std::uint32_t kMissileSize = 65;
// This is a waypoint record with an empty list: id, address, mode and countdown at 4 bytes each,
// the 8-byte start, the 12-byte target and the 4-byte count give 40.
constexpr std::uint32_t kMinWaypointRecord = 40;

// A count of elements of at least minimumSize bytes that the bytes left
// after it must be able to hold.
std::uint32_t readCount(ByteReader& in, std::uint32_t minimumSize) {
  // The lambda reports an implausible count through failSave. Example: with 250 bytes left and a
  // minimum of 100, a count of 3 is rejected and a count of 2 is accepted.
  return in.readCount(minimumSize, [] { failSave("Kampf", "Anzahl unplausibel"); });
}

// The special-fight block's values.
struct SpecialFightValues {
  // These fields mirror the CombatSystem special-fight and fire-demon members one for one.
  // readState copies each of them across, and writeState writes them in the same order
  // readSpecialFight reads them.
  std::int32_t fighter = 0;
  std::int32_t phase = 0;
  std::int32_t countdown = 0;
  std::int32_t moves = 0;
  std::int32_t volleyLeft = 0;
  std::int32_t volleyShots = 0;
  std::int32_t hitsSeen = 0;
  std::int64_t phaseStart = 0;
  std::int64_t summonDue = 0;
  Vec3 summonPoint;
  bool summonStrong = false;
  bool hitGuard = false;
  std::int32_t fireDemonWindow = 0;
  std::int32_t fireDemonCountdown = 0;
};

// Everything a part holds, read aside before any of it is taken.
struct CombatPart {
  std::uint32_t seed = 0;
  bool partyDead = false;
  // The map is keyed by character id, and readPart refuses a second record with the same id.
  std::map<std::int32_t, Combatant> combatants;
  SpecialFightValues special;
  // For versions before 8, which store no missiles, this stays 1 and the missile list stays empty.
  std::int32_t nextProjectileId = 1;
  std::vector<Projectile> missiles;
};

// The field order here must match readCombatant byte for byte. The folder pointer is never
// written; readState derives it again. The versions 4 and 5 special-fighter byte is not written,
// because the current layout carries the special-fight block instead.
void writeCombatant(ByteList& out, const Combatant& c) {
  writeI32(out, c.characterId);
  writeI32(out, c.templateIndex);
  writeU8(out, static_cast<std::uint8_t>(c.kindLetter));
  writeI32(out, c.fightingStyle);
  writeI32(out, c.typeFlags);
  writeBool(out, c.aggressive);
  writeBool(out, c.engaged);
  writeI32(out, c.targetId);
  writeI32(out, c.opponentId);
  writeI32(out, c.handWeapon);
  writeI32(out, c.shieldItem);
  writeI32(out, c.rangedWeapon);
  writeI32(out, c.hitPointMirror);
  writeU8(out, c.state);
  writeI64(out, c.stateStart);
  writeI32(out, c.stateDuration);
  writeI32(out, c.attackCode);
  writeU8(out, static_cast<std::uint8_t>(c.damageKind));
  writeI32(out, c.hitDelay);
  writeBool(out, c.hitResolved);
  writeFloat(out, c.reach);
  writeFloat(out, c.arcFrom);
  writeFloat(out, c.arcTo);
  writeI32(out, c.attackTargetId);
  // The six ticks go out in this fixed order, which is the order the reading loop fills them in.
  for (const std::int64_t tick : {c.blockUntil, c.nextEvaluation, c.nextAttack, c.nextRepath, c.holdUntil,
                                  c.deathTick}) {
    writeI64(out, tick);
  }
  writeI32(out, c.pendingAction);
  writeI32(out, c.pendingTarget);
  writeI64(out, c.pendingDeadline);
  writeI32(out, c.hitsTaken);
  writeI32(out, c.hitsDealt);
  writeBool(out, c.revived);
  writeBool(out, c.held);
  writeBool(out, c.frozen);
  writeI32(out, c.role);
}

// This must stay in step with readMissile and with the 65 of kMissileSize. Any change to this
// layout changes that size, and older saves still have to read under their own version.
void writeMissile(ByteList& out, const Projectile& p) {
  writeI32(out, p.id);
  writeI32(out, p.ownerId);
  writeI32(out, p.targetId);
  writeI32(out, p.itemId);
  writeBool(out, p.byFoe);
  writeI32(out, p.stats.level);
  writeI32(out, p.stats.strength);
  writeI32(out, p.stats.ranged);
  writeI32(out, p.stats.wisdom);
  writeI64(out, p.launchTick);
  writeVec3(out, p.position);
  writeVec3(out, p.velocity);
}

// One record of the version into a default Combatant; the special-fighter
// flag of versions 4 and 5 marks the special fight's fighter.
Combatant readCombatant(ByteReader& in, std::uint32_t version, SpecialFightValues& special) {
  Combatant c;
  c.characterId = in.readI32();
  c.templateIndex = in.readI32();
  c.kindLetter = static_cast<char>(in.readU8());
  c.fightingStyle = in.readI32();
  c.typeFlags = in.readI32();
  c.aggressive = in.readBool();
  c.engaged = in.readBool();
  c.targetId = in.readI32();
  c.opponentId = in.readI32();
  c.handWeapon = in.readI32();
  c.shieldItem = in.readI32();
  c.rangedWeapon = in.readI32();
  c.hitPointMirror = in.readI32();
  c.state = in.readU8();
  // kCombatDead is the highest state value accepted; any byte above it fails the load instead of
  // leaving an unknown state in the record.
  if (c.state > kCombatDead) failSave("Kampf", "unbekannte Phase");
  c.stateStart = in.readI64();
  c.stateDuration = in.readI32();
  c.attackCode = in.readI32();
  c.damageKind = in.readU8();
  c.hitDelay = in.readI32();
  c.hitResolved = in.readBool();
  c.reach = in.readFloat();
  c.arcFrom = in.readFloat();
  c.arcTo = in.readFloat();
  c.attackTargetId = in.readI32();
  for (std::int64_t* tick : {&c.blockUntil, &c.nextEvaluation, &c.nextAttack, &c.nextRepath, &c.holdUntil,
                             &c.deathTick}) {
    *tick = in.readI64();
  }
  c.pendingAction = in.readI32();
  c.pendingTarget = in.readI32();
  c.pendingDeadline = in.readI64();
  c.hitsTaken = in.readI32();
  c.hitsDealt = in.readI32();
  // Versions without these bytes leave revived, held, frozen and role at the Combatant defaults.
  // Each test must sit where its byte was written, since the bytes carry no tags.
  if (version >= kSinceRevived) c.revived = in.readBool();
  if (version >= kSinceHeld) c.held = in.readBool();
  // The && order means the flag byte is consumed only in versions 4 and 5. If several records
  // carry it, the last one read becomes the fighter. The byte itself is not kept in the Combatant.
  if (version >= kFirstSpecialFlag && version <= kLastSpecialFlag && in.readU8() != 0) {
    special.fighter = c.characterId;
    special.phase = kFlaggedSpecialPhase;
    special.hitsSeen = c.hitsTaken;
  }
  if (version >= kSinceFrozen) c.frozen = in.readBool();
  if (version >= kSinceRole) c.role = in.readI32();
  return c;
}

// The block is read in the order writeState writes it. A negative move count fails the load; the
// other values are taken as they stand.
SpecialFightValues readSpecialFight(ByteReader& in) {
  SpecialFightValues s;
  s.fighter = in.readI32();
  s.phase = in.readI32();
  s.countdown = in.readI32();
  s.moves = in.readI32();
  if (s.moves < 0) failSave("Kampf", "Feuerdämon unplausibel");
  s.volleyLeft = in.readI32();
  s.volleyShots = in.readI32();
  s.hitsSeen = in.readI32();
  s.phaseStart = in.readI64();
  s.summonDue = in.readI64();
  s.summonPoint = in.readVec3();
  s.summonStrong = in.readBool();
  s.hitGuard = in.readBool();
  s.fireDemonWindow = in.readI32();
  s.fireDemonCountdown = in.readI32();
  return s;
}

Projectile readMissile(ByteReader& in) {
  Projectile p;
  p.id = in.readI32();
  p.ownerId = in.readI32();
  p.targetId = in.readI32();
  p.itemId = in.readI32();
  p.byFoe = in.readBool();
  p.stats.level = in.readI32();
  p.stats.strength = in.readI32();
  p.stats.ranged = in.readI32();
  p.stats.wisdom = in.readI32();
  p.launchTick = in.readI64();
  p.position = in.readVec3();
  p.velocity = in.readVec3();
  return p;
}

void readWaypoints(ByteReader& in, std::map<std::int32_t, Combatant>& combatants) {
  // Unlike aim records, a waypoint record for an id with no combatant fails the load, because no
  // record exists to hold its values.
  for (std::uint32_t n = readCount(in, kMinWaypointRecord); n > 0; --n) {
    const auto found = combatants.find(in.readI32());
    if (found == combatants.end()) failSave("Kampf", "Sprung ohne Kämpfer");
    Combatant& c = found->second;
    c.waypointAddress = in.readI32();
    c.teleportMode = in.readI32();
    c.teleportCountdown = in.readI32();
    c.teleportStart = in.readI64();
    c.teleportTarget = in.readVec3();
    // The point count is checked against the remaining bytes at kVec3Size each before the list is
    // resized.
    c.waypoints.resize(readCount(in, kVec3Size));
    for (Vec3& point : c.waypoints) point = in.readVec3();
  }
}

// The whole part is parsed into a CombatPart without touching the CombatSystem. This lets
// readState check bytes alone, and commit only after every check has passed.
CombatPart readPart(ByteView bytes) {
  ByteReader in(bytes);
  const std::uint32_t version = in.readU32();
  if (version < 1 || version > kCombatPartVersion) failSave("Kampf", "unbekannte Fassung");
  CombatPart part;
  part.seed = in.readU32();
  part.partyDead = in.readBool();
  // A second record with the same id fails the load. The order of the records is not relied on.
  for (std::uint32_t n = readCount(in, kMinCombatant); n > 0; --n) {
    Combatant c = readCombatant(in, version, part.special);
    const std::int32_t id = c.characterId;
    if (!part.combatants.emplace(id, std::move(c)).second) failSave("Kampf", "Kämpfer doppelt");
  }
  // From version 6 on, this block replaces whatever a flagged record set, so the record flag only
  // counts in versions 4 and 5.
  if (version >= kSinceSpecialBlock) part.special = readSpecialFight(in);
  if (version >= kSinceMissiles) {
    for (std::uint32_t n = readCount(in, kAimRecordSize); n > 0; --n) {
      const std::int32_t id = in.readI32();
      const bool hasAimPoint = in.readBool();
      const Vec3 aimPoint = in.readVec3();
      const auto found = part.combatants.find(id);
      // An aim record for an unknown id is read to its end and then dropped, which keeps the
      // reader aligned on the next record.
      if (found == part.combatants.end()) continue;
      found->second.hasAimPoint = hasAimPoint;
      found->second.aimPoint = aimPoint;
    }
    part.nextProjectileId = in.readI32();
    part.missiles.resize(readCount(in, kMissileSize));
    for (Projectile& missile : part.missiles) missile = readMissile(in);
  }
  if (version >= kSinceWaypoints) readWaypoints(in, part.combatants);
  // Bytes left over mean the layout did not match the version, so the part is refused instead of
  // being taken half read.
  if (in.remaining() != 0) failSave("Kampf", "Daten hinter dem Zustand");
  return part;
}

}  // namespace

// This always writes the newest layout, so every optional block is present. combatants is an
// ordered map, so records come out in id order and the same state always gives the same bytes.
void CombatSystem::writeState(std::vector<std::uint8_t>& out) const {
  writeU32(out, kCombatPartVersion);
  writeU32(out, seed);
  writeBool(out, partyDead);
  const auto count = static_cast<std::uint32_t>(combatants.size());
  writeU32(out, count);
  for (const auto& [id, combatant] : combatants) writeCombatant(out, combatant);
  for (const std::int32_t value : {specialFighter, specialPhase, specialCountdown, specialMoves, volleyLeft,
                                   volleyShots, specialHitsSeen}) {
    writeI32(out, value);
  }
  writeI64(out, specialPhaseStart);
  writeI64(out, summonDue);
  writeVec3(out, summonPoint);
  writeBool(out, summonStrong);
  writeBool(out, specialHitGuard);
  writeI32(out, fireDemonWindow);
  writeI32(out, fireDemonCountdown);
  // Every combatant gets an aim record, so this count equals the combatant count written above.
  writeU32(out, count);
  for (const auto& [id, combatant] : combatants) {
    writeI32(out, id);
    writeBool(out, combatant.hasAimPoint);
    writeVec3(out, combatant.aimPoint);
  }
  writeI32(out, nextProjectileId);
  writeU32(out, static_cast<std::uint32_t>(missiles.size()));
  for (const Projectile& missile : missiles) writeMissile(out, missile);
  // This counts only combatants with waypoints. The loop below skips the same ones, so the count
  // matches the records that follow.
  const auto teleporting = static_cast<std::uint32_t>(std::count_if(
      combatants.begin(), combatants.end(), [](const auto& entry) { return !entry.second.waypoints.empty(); }));
  writeU32(out, teleporting);
  for (const auto& [id, combatant] : combatants) {
    if (combatant.waypoints.empty()) continue;
    writeI32(out, id);
    writeI32(out, combatant.waypointAddress);
    writeI32(out, combatant.teleportMode);
    writeI32(out, combatant.teleportCountdown);
    writeI64(out, combatant.teleportStart);
    writeVec3(out, combatant.teleportTarget);
    writeU32(out, static_cast<std::uint32_t>(combatant.waypoints.size()));
    for (const Vec3& point : combatant.waypoints) writeVec3(out, point);
  }
}

void CombatSystem::readState(ByteView bytes, bool apply) {
  CombatPart part = readPart(bytes);
  // With apply false the call only checks that the bytes read, and the system is left as it was.
  if (!apply) return;
  // Folder pointers are not saved, so they are found again here. When characterOf gives null,
  // folderFor falls back to the template's folder.
  for (auto& [id, combatant] : part.combatants) combatant.folder = folderFor(characterOf(id), combatant.templateIndex);
  seed = part.seed;
  partyDead = part.partyDead;
  // The loaded map replaces the old one entirely, so combatants absent from the save are gone.
  combatants = std::move(part.combatants);
  const SpecialFightValues& s = part.special;
  specialFighter = s.fighter;
  specialPhase = s.phase;
  specialCountdown = s.countdown;
  specialMoves = s.moves;
  volleyLeft = s.volleyLeft;
  volleyShots = s.volleyShots;
  specialHitsSeen = s.hitsSeen;
  specialPhaseStart = s.phaseStart;
  summonDue = s.summonDue;
  summonPoint = s.summonPoint;
  summonStrong = s.summonStrong;
  specialHitGuard = s.hitGuard;
  fireDemonWindow = s.fireDemonWindow;
  fireDemonCountdown = s.fireDemonCountdown;
  missiles = std::move(part.missiles);
  nextProjectileId = part.nextProjectileId;
}

}  // namespace halvex::game
