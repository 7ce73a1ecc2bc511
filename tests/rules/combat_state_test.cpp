// The combat part of a saved game against the kit's writer: what the
// combat writes reads back to the same bytes, every version reads its own
// fields and leaves the others at their defaults, a load gives each record
// its folder back, and ticks brought back at the limits of int64 neither
// overflow nor stop the fight.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "tests/kit/combat_part_writer.h"
#include "tests/rules/combat_world.h"
#include "tests/world/headless_run.h"

namespace halvex::game::test {
namespace {

using Bytes = std::vector<std::uint8_t>;
using CombatStateTest = CombatWorldTest;

constexpr std::int64_t kTickMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kTickMax = std::numeric_limits<std::int64_t>::max();

ByteView viewOf(const Bytes& bytes) { return halvex::viewOf(bytes); }

Bytes written(const CombatSystem& combat) {
  Bytes out;
  combat.writeState(out);
  return out;
}

// A record with every field away from its default.
kit::KitCombatant busyRecord(std::int32_t id) {
  kit::KitCombatant c;
  c.id = id;
  c.templateIndex = kit::kKitArenaFoeType;
  c.kindLetter = 'f';
  c.style = 4;
  c.typeFlags = 0x8;
  c.aggressive = 0;
  c.engaged = 1;
  c.target = 7;
  c.opponent = 8;
  c.handWeapon = kit::kKitSword;
  c.shield = kit::kKitShield;
  c.rangedWeapon = kit::kKitBow;
  c.hitPointMirror = 21;
  c.state = 2;
  c.stateStart = -5;
  c.stateLength = 30;
  c.attackCode = 0x10000C;
  c.damageKind = 3;
  c.hitDelay = 9;
  c.hitDone = 1;
  c.reach = 150.5f;
  c.arcFrom = -30.0f;
  c.arcTo = 60.0f;
  c.attackTarget = 7;
  c.blockUntil = 101;
  c.nextEvaluation = 102;
  c.nextAttack = 103;
  c.nextRepath = 104;
  c.holdUntil = 105;
  c.deathTick = std::int64_t{1} << 40;
  c.pendingAction = 2;
  c.pendingTarget = 7;
  c.pendingDeadline = 106;
  c.hitsTaken = 4;
  c.hitsDealt = 6;
  c.revived = 1;
  c.held = 1;
  c.frozen = 1;
  c.role = 11;
  return c;
}

kit::KitSpecialFight busySpecialFight() {
  return {9, 2, 15, 3, 2, 1, 4, 400, 500, {1.5f, 2.5f, 3.5f}, 1, 1, 60, 70};
}

kit::KitMissile arrow() {
  return {3, 9, 7, kit::kKitBow, 1, 2, 30, 10, 5, 280, {10.0f, 50.0f, -20.0f}, {0.0f, -0.5f, 35.0f}};
}

// A version-9 part with two records, the special fight, an aim point, two
// missiles and the waypoints of one record.
kit::KitCombatPart busyPart() {
  kit::KitCombatPart part;
  part.seed = 0xDEADBEEF;
  part.partyDead = 1;
  part.combatants = {busyRecord(7), busyRecord(9)};
  part.combatants[0].templateIndex = -1;
  part.special = busySpecialFight();
  part.aims = kit::restingAims(part.combatants);
  part.aims[1] = {9, 1, {100.0f, 0.0f, 200.0f}};
  part.nextMissileId = 5;
  kit::KitMissile knife = arrow();
  knife.id = 4;
  knife.item = kit::kKitArenaKnives;
  knife.byFoe = 0;
  part.missiles = {arrow(), knife};
  kit::KitWaypointRecord jumps{9, 0x240, 7, 80, 250, {300.0f, 0.0f, 300.0f}, {}, {}};
  for (int i = 0; i < 100; ++i) jumps.points.push_back({static_cast<float>(i), 0.0f, static_cast<float>(-i)});
  part.waypoints = {jumps};
  return part;
}

TEST_F(CombatStateTest, WhatTheCombatWritesReadsBackToTheSameBytes) {
  // A fresh combat: 95 bytes, as the kit writes an empty part.
  const Bytes empty = written(combat);
  EXPECT_EQ(empty.size(), 95u);
  kit::KitCombatPart none;
  EXPECT_EQ(empty, kit::combatPartBytes(none));

  const Bytes busy = kit::combatPartBytes(busyPart());
  combat.readState(viewOf(busy), true);
  EXPECT_EQ(written(combat), busy);

  // A missile keeps four of the shooter's stats; the others read as 0.
  ASSERT_EQ(combat.projectiles().size(), 2u);
  const CharacterStats& stats = combat.projectiles()[0].stats;
  EXPECT_EQ(stats, (CharacterStats{2, 30, 0, 10, 5, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(combat.findCombatant(9)->waypoints.size(), 100u);
  EXPECT_TRUE(combat.findCombatant(7)->waypoints.empty());

  // The empty part read back empties the combat again.
  combat.readState(viewOf(empty), true);
  EXPECT_EQ(written(combat), empty);
}

// One record of each version with every field set: what the version holds
// is read, the rest keeps its default.
TEST_F(CombatStateTest, EachVersionReadsItsFieldsAndKeepsTheDefaultsOfTheOthers) {
  struct Case {
    std::uint32_t version;
    std::size_t recordLength;
  };
  const std::vector<Case> cases = {{1, 154}, {2, 155}, {3, 156}, {4, 157}, {5, 158},
                                   {6, 157}, {7, 161}, {8, 161}, {9, 161}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    kit::KitCombatPart part = busyPart();
    part.version = c.version;
    part.combatants = {busyRecord(9)};
    part.combatants[0].specialFlag = 1;
    part.aims = {{9, 1, {4.0f, 5.0f, 6.0f}}};
    part.waypoints.resize(1);
    const Bytes bytes = kit::combatPartBytes(part);
    const std::size_t head = 13;  // version, seed, party flag, count
    const std::size_t tail = c.version >= 6 ? 66 : 0;
    if (c.version < 8) {
      EXPECT_EQ(bytes.size(), head + c.recordLength + tail);
    }

    combat.nextProjectileId = 77;
    combat.readState(viewOf(bytes), true);
    const Combatant& r = *combat.findCombatant(9);
    EXPECT_EQ(combat.seed, 0xDEADBEEFu);
    EXPECT_TRUE(combat.partyDead);
    EXPECT_EQ(r.state, 2);
    EXPECT_EQ(r.deathTick, std::int64_t{1} << 40);
    EXPECT_EQ(r.hitsDealt, 6);
    EXPECT_EQ(r.revived, c.version >= 2);
    EXPECT_EQ(r.held, c.version >= 3);
    EXPECT_EQ(r.frozen, c.version >= 5);
    EXPECT_EQ(r.role, c.version >= 7 ? 11 : 0);
    EXPECT_EQ(r.shotAllowance, -1);
    // The special fight: none before version 4; the flagged record in
    // phase 3 with its hit count in 4 and 5; the block from 6 on.
    const bool flagged = c.version == 4 || c.version == 5;
    const bool block = c.version >= 6;
    EXPECT_EQ(combat.specialFighter, flagged || block ? 9 : 0);
    EXPECT_EQ(combat.specialPhase, flagged ? 3 : block ? 2 : 0);
    EXPECT_EQ(combat.specialHitsSeen, flagged || block ? 4 : 0);
    EXPECT_EQ(combat.specialMoves, block ? 3 : 0);
    EXPECT_EQ(combat.summonDue, block ? 500 : 0);
    EXPECT_EQ(combat.fireDemonCountdown, block ? 70 : 0);
    // Aim points and missiles from version 8, waypoints from 9.
    EXPECT_EQ(r.hasAimPoint, c.version >= 8);
    EXPECT_EQ(r.aimPoint.y, c.version >= 8 ? 5.0f : 0.0f);
    EXPECT_EQ(combat.projectiles().size(), c.version >= 8 ? 2u : 0u);
    EXPECT_EQ(combat.nextProjectileId, c.version >= 8 ? 5 : 1);
    EXPECT_EQ(r.waypoints.size(), c.version >= 9 ? 100u : 0u);
    EXPECT_EQ(r.teleportMode, c.version >= 9 ? 7 : 0);
    EXPECT_EQ(r.teleportStart, c.version >= 9 ? 250 : 0);
  }
}

// The check pass changes nothing; the apply pass gives every record its
// folder back, lets the party members shoot freely again and keeps the
// script timer.
TEST_F(CombatStateTest, ApplyingRestoresFoldersAndLeavesTheCheckPassWithoutEffect) {
  Character& foe = grunt({});
  Character& pilgrim = make("nPilger", {});
  const std::int32_t gone = 0x7777;  // no such character
  kit::KitCombatPart part;
  part.combatants = {busyRecord(foe.id), busyRecord(pilgrim.id), busyRecord(gone)};
  part.combatants[0].templateIndex = -1;  // the set's folder counts first
  part.combatants[1].templateIndex = -1;
  part.aims = kit::restingAims(part.combatants);
  const Bytes bytes = kit::combatPartBytes(part);

  record(foe).shotAllowance = 3;
  combat.scriptTimerEnd = 1234;
  const Bytes before = written(combat);
  combat.readState(viewOf(bytes), false);
  EXPECT_EQ(written(combat), before);
  EXPECT_EQ(record(foe).shotAllowance, 3);

  combat.readState(viewOf(bytes), true);
  ASSERT_NE(record(foe).folder, nullptr);
  EXPECT_EQ(record(foe).folder->name, kit::kKitGruntFolder);
  EXPECT_EQ(record(foe).shotAllowance, -1);
  EXPECT_EQ(record(pilgrim).folder, nullptr);
  ASSERT_NE(combat.findCombatant(gone)->folder, nullptr) << "the template's folder";
  EXPECT_EQ(combat.findCombatant(gone)->folder->name, kit::kKitGruntFolder);
  EXPECT_EQ(combat.scriptTimerEnd, 1234);
}

// Ticks from a save at the limits of int64: the sums and differences of
// the tick saturate (the sanitizer would stop at an overflow) and the
// figures and missiles behave as the far past or the far future says.
TEST_F(CombatStateTest, TicksAtTheLimitsOfInt64SaturateInTheFight) {
  enterWithKitHero(world, kit::kKitArenaRoom, -1);
  Character& dying = grunt({0, 0, 3000});
  Character& lying = grunt({500, 0, 3000});
  for (Character* dead : {&dying, &lying}) {
    dead->dead = 1;
    dead->hitPoints = 0;
  }
  kit::KitCombatPart part;
  kit::KitCombatant dyingRecord = busyRecord(dying.id);
  dyingRecord.state = 6;
  dyingRecord.stateStart = kTickMin;  // dying since long ago: dead at once
  dyingRecord.stateLength = 14;
  dyingRecord.role = 0;  // no fleeting figure, which would go at once
  kit::KitCombatant lyingRecord = busyRecord(lying.id);
  lyingRecord.state = 7;
  lyingRecord.deathTick = kTickMax;  // died in the far future: stays
  lyingRecord.role = 0;
  part.combatants = {dyingRecord, lyingRecord};
  part.aims = kit::restingAims(part.combatants);
  const float high = world.room->data.geometry.boundsMax.y + 2000.0f;  // above every figure
  kit::KitMissile old = arrow();
  old.launchTick = kTickMin;  // older than 300 ticks: falls away
  old.position = {0.0f, high, 0.0f};
  old.velocity = {0.0f, 0.0f, 0.01f};
  kit::KitMissile future = old;
  future.id = 4;
  future.launchTick = kTickMax;  // not yet 300 ticks old: flies on
  part.missiles = {old, future};
  combat.readState(viewOf(kit::combatPartBytes(part)), true);

  const std::int64_t start = world.tickCount;
  step(2);
  EXPECT_EQ(record(dying).state, kCombatDead);
  EXPECT_EQ(record(dying).deathTick, start);
  ASSERT_EQ(combat.projectiles().size(), 1u);
  EXPECT_EQ(combat.projectiles()[0].id, 4);
  step(40);
  EXPECT_EQ(dying.removed, 1) << "40 ticks after its death";
  EXPECT_EQ(lying.removed, 0);
}

}  // namespace
}  // namespace halvex::game::test
