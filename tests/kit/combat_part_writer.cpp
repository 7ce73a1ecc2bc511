/*
 * Serialises a KitCombatPart field by field in the order its header lists, the version deciding
 * which trailing combatant fields and which later blocks appear. Optional counts let a test write
 * a count that disagrees with the records actually written, and the extra bytes follow everything.
 */
#include "tests/kit/combat_part_writer.h"

namespace kit {
namespace {

// Low word first, as ByteWriter::i64 does; −2 writes FE FF FF FF then FF FF FF FF.
void i64(ByteWriter& w, std::int64_t value) {
  const auto bits = static_cast<std::uint64_t>(value);
  w.u32(static_cast<std::uint32_t>(bits & 0xFFFFFFFFu));
  w.u32(static_cast<std::uint32_t>(bits >> 32));
}

void point(ByteWriter& w, const Point3& p) { w.f32(p.x).f32(p.y).f32(p.z); }

// A given count replaces the list's length in the file; the records are still written from the
// list.
std::uint32_t countOf(std::optional<std::uint32_t> given, std::size_t size) {
  return given.value_or(static_cast<std::uint32_t>(size));
}

void combatant(ByteWriter& w, const KitCombatant& c, std::uint32_t version) {
  w.i32(c.id).i32(c.templateIndex).u8(c.kindLetter).i32(c.style).i32(c.typeFlags).u8(c.aggressive).u8(c.engaged);
  w.i32(c.target).i32(c.opponent).i32(c.handWeapon).i32(c.shield).i32(c.rangedWeapon).i32(c.hitPointMirror);
  w.u8(c.state);
  i64(w, c.stateStart);
  w.i32(c.stateLength).i32(c.attackCode).u8(c.damageKind).i32(c.hitDelay).u8(c.hitDone);
  w.f32(c.reach).f32(c.arcFrom).f32(c.arcTo).i32(c.attackTarget);
  for (const std::int64_t tick :
       {c.blockUntil, c.nextEvaluation, c.nextAttack, c.nextRepath, c.holdUntil, c.deathTick}) {
    i64(w, tick);
  }
  w.i32(c.pendingAction).i32(c.pendingTarget);
  i64(w, c.pendingDeadline);
  w.i32(c.hitsTaken).i32(c.hitsDealt);
  // Each later field is gated on its own version range, so a record's length follows the version
  // alone, starting from 154 bytes.
  if (version >= 2) w.u8(c.revived);
  if (version >= 3) w.u8(c.held);
  // Only versions 4 and 5 carry this byte, so version 6 drops it again and its record is 157 bytes
  // like version 4's.
  if (version == 4 || version == 5) w.u8(c.specialFlag);
  if (version >= 5) w.u8(c.frozen);
  if (version >= 7) w.i32(c.role);
}

void special(ByteWriter& w, const KitSpecialFight& s) {
  w.i32(s.fighter).i32(s.phase).i32(s.countdown).i32(s.moves).i32(s.volleysLeft).i32(s.volleyShots).i32(s.lastHits);
  i64(w, s.phaseStart);
  i64(w, s.summonDue);
  point(w, s.summonPoint);
  // The block totals 66 bytes: seven i32, two i64, three floats, two u8 and two i32.
  w.u8(s.strongSummon).u8(s.hitGuard).i32(s.fireDemonWindow).i32(s.fireDemonCountdown);
}

void missile(ByteWriter& w, const KitMissile& m) {
  w.i32(m.id).i32(m.owner).i32(m.target).i32(m.item).u8(m.byFoe);
  w.i32(m.level).i32(m.strength).i32(m.ranged).i32(m.wisdom);
  i64(w, m.launchTick);
  point(w, m.position);
  // 65 bytes: four i32, one u8, four i32, an i64 and six floats.
  point(w, m.velocity);
}

void waypointRecord(ByteWriter& w, const KitWaypointRecord& r) {
  w.i32(r.id).i32(r.address).i32(r.mode).i32(r.countdown);
  i64(w, r.modeStart);
  point(w, r.target);
  w.u32(countOf(r.pointCount, r.points.size()));
  // 40 bytes precede the points (four i32, an i64, three floats, the count), and each point adds
  // 12.
  for (const Point3& p : r.points) point(w, p);
}

}  // namespace

Bytes combatPartBytes(const KitCombatPart& part) {
  ByteWriter w;
  w.u32(part.version).u32(part.seed).u8(part.partyDead);
  w.u32(countOf(part.combatantCount, part.combatants.size()));
  for (const KitCombatant& c : part.combatants) combatant(w, c, part.version);
  // Versions 1 to 5 have no blocks after the records and go straight to the extra bytes.
  if (part.version >= 6) special(w, part.special);
  if (part.version >= 8) {
    w.u32(countOf(part.aimCount, part.aims.size()));
    for (const KitAimRecord& a : part.aims) {
      // Each aim record is 17 bytes: i32, u8 and three floats.
      w.i32(a.id).u8(a.aiming);
      point(w, a.point);
    }
    w.i32(part.nextMissileId);
    w.u32(countOf(part.missileCount, part.missiles.size()));
    for (const KitMissile& m : part.missiles) missile(w, m);
  }
  if (part.version >= 9) {
    w.u32(countOf(part.waypointCount, part.waypoints.size()));
    for (const KitWaypointRecord& r : part.waypoints) waypointRecord(w, r);
  }
  w.bytes(part.extra);
  return w.take();
}

std::vector<KitAimRecord> restingAims(const std::vector<KitCombatant>& combatants) {
  std::vector<KitAimRecord> aims;
  // Only the id is taken; aiming stays 0 and the point zero.
  for (const KitCombatant& c : combatants) aims.push_back({c.id, 0, {}});
  return aims;
}

}  // namespace kit
