// The fighters' decisions: whom to fight, walking up, shooting, fleeing,
// blocking or dodging a coming blow and striking; the selected hero's
// action that waits for its target; missiles and spells of the party on
// their way to a figure.

#include <algorithm>
#include <cmath>

#include "engine/core/angles.h"
#include "engine/core/tick_sum.h"
#include "engine/rules/attack_codes.h"
#include "engine/rules/combat_system.h"
#include "engine/rules/fighter_profile.h"
#include "engine/world/heading.h"
#include "engine/world/nav_geometry.h"
#include "engine/world/world.h"

namespace halvex::game {
namespace {

// The party (side 1) searches 900 units for foes. Other sides search 1200 units until they have
// engaged, and effectively without limit afterwards.
constexpr float kPartySearch = 900.0f;
constexpr float kFreshFoeSearch = 1200.0f;
constexpr float kEngagedFoeSearch = 1e9f;
// A new flight may start only 200 ticks after the holdUntil that the last flight set, and each
// flight itself holds the fighter for 40 ticks.
constexpr std::int64_t kFlightPause = 200;  // ticks after the last flight's hold
constexpr std::int64_t kFlightHold = 40;
constexpr float kFlightDistance = 500.0f;
// Ranged weapons fire only when the target is farther than 350 and nearer than 2500 units.
constexpr float kShotNearest = 350.0f;
constexpr float kShotFarthest = 2500.0f;
// The fighter walks up when beyond 95% of reach and aims to stop at 80%, so small drifts do not
// make it start and stop.
constexpr float kReachShare = 0.95f;
constexpr float kStandOffShare = 0.8f;
constexpr std::int32_t kBlockTicks = 20;
constexpr float kRunBeyond = 600.0f;
constexpr float kOffFloorHeight = 100.0f;
constexpr std::int64_t kRepathTicks = 10;
// Rings at 95%, 75% and 55% of reach, each sampled in 24 directions 15 degrees apart.
constexpr float kRingFactors[] = {0.95f, 0.75f, 0.55f};
constexpr int kRingDirections = 24;
constexpr float kPendingSlack = 200.0f;
// This is the cosine of about 10 degrees, the cone within which something counts as aimed.
constexpr float kThreatCosine = 0.9848f;

// Maps r to a blow by thresholds: below 0.5 a strike, below 0.65 a thrust, below 0.8 a right
// swing, otherwise a left swing. For example, 0.7 gives a right swing.
std::int32_t strikeCode(double r) {
  if (r < 0.5) return kCodeStrike;
  if (r < 0.65) return kCodeThrust;
  if (r < 0.8) return kCodeSwingRight;
  return kCodeSwingLeft;
}

// Whether something at `at` moving along `direction` flies at `towards`
// within about 10 degrees, in the ground plane.
bool aimsAt(Vec3 at, Vec3 direction, Vec3 towards) {
  const float vx = direction.x;
  const float vz = direction.z;
  const float dx = towards.x - at.x;
  const float dz = towards.z - at.z;
  const float v = std::sqrt(vx * vx + vz * vz);
  const float d = std::sqrt(dx * dx + dz * dz);
  // A zero-length direction, or a target sitting on the point, counts as not aimed, which also
  // avoids dividing by zero.
  if (v < 0.001f || d < 0.001f) return false;
  return (vx * dx + vz * dz) / (v * d) > kThreatCosine;
}

}  // namespace

// Runs one decision for a fighter per call. It picks a target, may flee, shoot, walk up, block or
// dodge, and otherwise strikes.
void CombatSystem::evaluateFighter(Combatant& combatant, Character& character) {
  const std::int64_t tickNow = now();
  // Only ready or blocking fighters decide. A ready one also waits while a play-once animation
  // runs and until holdUntil has passed.
  if (combatant.state != kCombatReady && combatant.state != kCombatBlock) return;
  if (combatant.state == kCombatReady && character.playOnce != 0) return;
  if (tickNow < combatant.holdUntil) return;

  const std::int32_t side = sideOf(character.id);
  std::int32_t targetId = 0;
  // An assigned target takes priority. Otherwise only aggressive fighters on a non-zero side seek
  // one: they keep their present, hostile opponent, or else take the nearest enemy within the
  // side's radius.
  if (isPresent(characterOf(combatant.targetId))) {
    targetId = combatant.targetId;
  } else if (combatant.aggressive && side != 0) {
    if (isPresent(characterOf(combatant.opponentId)) && areHostile(character.id, combatant.opponentId)) {
      targetId = combatant.opponentId;
    } else {
      const float radius = side == 1 ? kPartySearch : combatant.engaged ? kEngagedFoeSearch : kFreshFoeSearch;
      targetId = nearestEnemy(character.id, radius, 0.0f, side == 1);
    }
  }
  // The character's target and path are cleared only when it had a target, so a fighter with
  // nothing to fight keeps any walk it was given.
  if (targetId == 0) {
    if (character.targetId != 0) {
      character.targetId = 0;
      character.clearPath();
    }
    combatant.opponentId = 0;
    return;
  }
  // Once a side-2 fighter has found a target, it counts as engaged, and its later searches use the
  // unlimited radius.
  if (side == 2) combatant.engaged = true;
  character.targetId = targetId;
  combatant.opponentId = targetId;
  Character& target = *characterOf(targetId);
  const Combatant* targetRecord = findCombatant(targetId);

  const FighterProfile profile = fighterProfile(combatant.fightingStyle);
  const float d = horizontalDistance(character.position, target.position);

  // Only side-2 fighters without an assigned target flee, when their style gives a threshold above
  // 0 and the pause since the last flight has passed. With a threshold of 0.2 and 50 maximum hit
  // points, the fighter flees below 10. The check d > 1 guards the division below.
  if (side == 2 && profile.flightThreshold > 0.0 && character.maxHitPoints > 0 && combatant.targetId == 0 &&
      character.hitPoints < profile.flightThreshold * character.maxHitPoints &&
      tickNow >= tickSum(combatant.holdUntil, kFlightPause) && d > 1.0f) {
    // The flight point lies 500 units straight away from the target in the ground plane, and it is
    // snapped onto the floor when the nav mesh can place it there.
    Vec3 away = character.position;
    away.x += (character.position.x - target.position.x) / d * kFlightDistance;
    away.z += (character.position.z - target.position.z) / d * kFlightDistance;
    if (world->room != nullptr) {
      Vec3 onFloor;
      if (world->room->navMesh.placeOnFloor(away, onFloor)) away = onFloor;
    }
    character.running = 1;
    // If the walk cannot start, the fighter goes on to fight as usual.
    if (world->walkTo(character, away, false)) {
      combatant.holdUntil = tickNow + kFlightHold;
      return;
    }
  }

  // Party fighters shoot only while their shot allowance is non-zero. A negative allowance is
  // never decremented, so it never runs out.
  if (combatant.rangedWeapon != -1 && d > kShotNearest && d < kShotFarthest &&
      (combatant.shotAllowance != 0 || side != 1)) {
    // A ranged fighter inside the band returns while it waits for its next shot, so it does not
    // walk up to melee in the meantime.
    if (tickNow < combatant.nextAttack) return;
    character.clearPath();
    if (startShot(combatant, character, targetId)) {
      // Shots wait for the shot's state duration plus twice the style's pause, whereas melee blows
      // wait for one pause.
      combatant.nextAttack = tickNow + combatant.stateDuration + 2 * profile.attackPause;
      if (side == 1 && combatant.shotAllowance > 0) --combatant.shotAllowance;
    }
    return;
  }

  // Reach is the target's radius plus this fighter's attack reach. For example, 30 + 70 = 100: the
  // fighter walks up when farther than 95 and stands off at 80.
  const float reachDistance = radiusOf(targetRecord) + attackReach(character.id);
  if (distance3(character.position, target.position) > kReachShare * reachDistance) {
    approach(combatant, character, targetId, kStandOffShare * reachDistance);
    return;
  }
  character.clearPath();
  character.facing = headingDegrees(character.position, target.position, character.facing);

  // The fighter reacts only to a target mid-attack whose blow is not yet resolved, and only with
  // the style's chance. Without a shield it dodges instead of blocking.
  if (targetRecord != nullptr && targetRecord->state == kCombatAttack && !targetRecord->hitResolved &&
      nextRandom(DrawSite::kBlockChance) < profile.blockChance) {
    if (combatant.shieldItem < 0) {
      startDodge(combatant, character, kDodgeSlot);
    } else {
      raiseShield(combatant, character, kBlockTicks);
    }
    return;
  }
  // A blocking fighter, or one still within its attack pause, does not strike.
  if (combatant.state == kCombatBlock || tickNow < combatant.nextAttack) return;
  const std::int32_t code = strikeCode(nextRandom(DrawSite::kStrikeCode));
  if (startAttack(combatant, character, code, targetId, true, target.position)) {
    combatant.nextAttack = tickNow + combatant.stateDuration + profile.attackPause;
  }
}

void CombatSystem::approach(Combatant& combatant, Character& character, std::int32_t targetId, float standOff) {
  const std::int64_t tickNow = now();
  const Character* target = characterOf(targetId);
  if (target == nullptr) return;
  // An existing path is kept until nextRepath, so the route is recomputed at most every 10 ticks.
  if (!character.path.empty() && tickNow < combatant.nextRepath) return;
  const float d = horizontalDistance(character.position, target->position);
  const float dy = target->position.y - character.position.y;
  // f is the ground distance that gives a 3D stand-off of standOff across the height gap dy. For
  // example, a stand-off of 80 with dy of 48 gives 64; if dy exceeds the stand-off, f is 0.
  const float f = std::sqrt(std::max(standOff * standOff - dy * dy, 0.0f));
  const float h = radiusOf(findCombatant(targetId)) + attackReach(character.id);
  Vec3 destination = target->position;
  // The destination stays on the target itself when the two are closer than 1 unit, or when f is
  // within h and their heights do not overlap. Otherwise the fighter stays put if already within
  // f, or else heads for the point f from the target on the line toward itself.
  if (d > 1.0f && (f > h || heightsOverlap(character, *target))) {
    if (d <= f) {
      destination = character.position;
    } else {
      const float t = f / d;
      // For example, with d = 200 and f = 64, t is 0.32, so the destination lies 64 units from the
      // target toward the fighter.
      destination = target->position + (character.position - target->position) * t;
    }
  }
  // The fighter runs only when more than 600 units away.
  character.running = d > kRunBeyond ? 1 : 0;
  bool offFloor = false;
  if (world->room != nullptr) {
    const NavMesh& mesh = world->room->navMesh;
    // The target counts as off the floor when no floor lies under it or it stands more than 100
    // units from that floor's height.
    const std::int32_t floor = mesh.floorAt(target->position.x, target->position.z, target->position.y);
    offFloor = floor < 0 ||
               std::fabs(mesh.floorHeightAt(floor, target->position.x, target->position.z) - target->position.y) >
                   kOffFloorHeight;
  }
  const bool started = world->walkTo(character, destination, false);
  // For a target off the floor, a walk that fails or ends farther than h from the target falls
  // back to the ring search. For a target on the floor, a failed walk is retried straight to the
  // target with the final flag set.
  if (offFloor && (!started || character.path.empty() ||
                   horizontalDistance(character.path.back(), target->position) > h)) {
    walkToRing(character, *target, h, destination);
  } else if (!offFloor && !started) {
    world->walkTo(character, target->position, true);
  }
  combatant.nextRepath = tickNow + kRepathTicks;
}

// The nearest reachable point of rings round a target that no path
// reaches, for a fighter whose path falls short of it.
void CombatSystem::walkToRing(Character& character, const Character& target, float reachDistance, Vec3 destination) {
  const NavMesh& mesh = world->room->navMesh;
  bool found = false;
  float bestLength = 0.0f;
  Vec3 bestEnd;
  for (const float factor : kRingFactors) {
    for (int k = 0; k < kRingDirections; ++k) {
      // k × 15 degrees over 24 values covers the full circle.
      const float a = radiansOf(static_cast<float>(k * 15));
      // Ring points use the fighter's own height, not the target's.
      const Vec3 point{target.position.x + std::sin(a) * reachDistance * factor, character.position.y,
                       target.position.z + std::cos(a) * reachDistance * factor};
      // The member ringPath is reused as scratch storage for every search.
      mesh.findPath(character.position, point, ringPath);
      if (!ringPath.found || ringPath.points.empty()) continue;
      // Only paths that end within reach of the target in 3D count.
      if (distance3(ringPath.points.back(), target.position) > reachDistance) continue;
      // The strictly shorter path wins, so on a tie the earlier, outer ring is kept.
      if (found && !(ringPath.length < bestLength)) continue;
      found = true;
      bestLength = ringPath.length;
      bestEnd = ringPath.points.back();
    }
  }
  if (found) {
    world->walkTo(character, bestEnd, false);
  } else if (character.path.empty()) {
    world->walkTo(character, destination, false);
  }
}

void CombatSystem::heroStep(Combatant& combatant, Character& character) {
  // The hero's target is cleared on every step, because the hero acts only through its pending
  // action.
  character.targetId = 0;
  if (combatant.pendingAction == 0) return;
  const Character* target = characterOf(combatant.pendingTarget);
  // The pending action is dropped when its target is gone or dead, or once its deadline has
  // passed.
  if (target == nullptr || target->dead != 0 || now() > combatant.pendingDeadline) {
    combatant.pendingAction = 0;
    return;
  }
  const float reach = attackReach(character.id);
  if (!character.path.empty()) {
    // While the hero is walking, the action is abandoned if the path ends farther than 2 × reach +
    // 200 from the target. Otherwise the hero waits until the walk finishes.
    if (horizontalDistance(character.path.back(), target->position) > 2.0f * reach + kPendingSlack) {
      combatant.pendingAction = 0;
    }
    return;
  }
  if (combatant.state != kCombatReady) return;
  // The hero is in reach when the 3D distance minus the target's radius is at most its reach and
  // their heights overlap. The pending action is cleared first so that it fires only once.
  if (distance3(character.position, target->position) - radiusOf(findCombatant(target->id)) <= reach &&
      heightsOverlap(character, *target)) {
    const std::int32_t action = combatant.pendingAction;
    combatant.pendingAction = 0;
    character.clearPath();
    startAttack(combatant, character, actionCode(character, action, target, target->position), target->id, true,
                target->position);
    return;
  }
  // Out of reach, the hero walks up to 80% of its reach and tries again on a later step.
  approach(combatant, character, target->id, kStandOffShare * reach);
}

bool CombatSystem::threatIncoming(const Character& character) const {
  bool found = false;
  float nearest = 0.0f;
  bool threat = false;
  // consider keeps only the nearest candidate, so the result reflects that one alone: an aimed
  // missile farther away is ignored when a nearer one is not aimed.
  const auto consider = [&](Vec3 at, Vec3 direction) {
    const float d = distance3(at, character.position);
    if (found && !(d < nearest)) return;
    found = true;
    nearest = d;
    threat = aimsAt(at, direction, character.position);
  };
  for (const Projectile& missile : missiles) {
    // Only missiles whose byFoe flag is clear are considered.
    if (!missile.byFoe) consider(missile.position, missile.velocity);
  }
  if (world != nullptr) {
    for (const SpellCast& spell : world->magic().spellsInFlight()) {
      const Character* caster = characterOf(spell.caster);
      // Only spells from party casters count. Their direction runs toward the aimed figure's
      // present position, or toward the spell's end point when that figure is not found.
      if (caster == nullptr || caster->inParty == 0) continue;
      const Character* aimed = characterOf(spell.target);
      const Vec3 towards = aimed != nullptr ? aimed->position : spell.to;
      consider(spell.from, towards - spell.from);
    }
  }
  return threat;
}

}  // namespace halvex::game
