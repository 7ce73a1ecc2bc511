// The special fight: a flying fighter that hovers at its point, fires
// aimed shots and volleys, and summons figures at the summoning point
// nearest the hero. A hit makes it answer with volleys. It is hidden and
// takes no damage until the fight has begun.

#include <algorithm>
#include <cmath>

#include "engine/core/angles.h"
#include "engine/core/tick_sum.h"
#include "engine/rules/combat_system.h"
#include "engine/world/heading.h"
#include "engine/world/world.h"

namespace halvex::game {
namespace {

// One scripted fighter runs through a phase machine kept in CombatSystem fields. armSpecialFight
// hides it in the armed phase, and startSpecialFight shows it and starts the phase clock. Each
// tick, specialFightTick moves it toward a fixed hover point, spawns a summon that has come due
// and turns new hits into a hit reaction or a repeat hit; specialFightPhase then advances the
// current phase. In the choosing phase a cycling move table picks a fire shot or a summon, while
// shots and volleys launch spells at the hero at set animation frames. The fight state is cleared
// once the fighter is missing or dead.
constexpr std::int32_t kArmed = 1;
constexpr std::int32_t kStarted = 2;
constexpr std::int32_t kChoosing = 3;
constexpr std::int32_t kFireShot = 4;
constexpr std::int32_t kVolley = 5;
constexpr std::int32_t kSummoning = 8;
constexpr std::int32_t kRecovering = 10;
constexpr std::int32_t kHitReaction = 11;
constexpr std::int32_t kRecoveringLate = 12;
constexpr std::int32_t kHitAgain = 14;

constexpr Vec3 kHoverPoint{545.0f, 640.0f, 7725.0f};
// Within 8 units the fighter stops; otherwise it moves 6 units toward the point each tick. At 100
// units away the scale is 0.06.
constexpr float kHoverReach = 8.0f;
constexpr float kHoverStep = 6.0f;
constexpr std::int64_t kStartWait = 125;
constexpr std::int32_t kFirstCountdown = 10;
constexpr std::int32_t kCountdownSpread = 42;
constexpr std::int64_t kSummonDelay = 80;
constexpr std::int64_t kPauseBeforeVolley = 60;
// Indexed by specialMoves modulo 16: 1 is a fire shot, 3 a strong summon, and 2 a plain summon.
constexpr std::int32_t kMoveTable[16] = {1, 2, 1, 2, 1, 2, 1, 1, 3, 1, 3, 1, 1, 2, 2, 3};
constexpr std::int32_t kFireShotMove = 1;
constexpr std::int32_t kStrongSummonMove = 3;
constexpr std::int32_t kCrowdedFoes = 3;  // that many living foes: no summoning

constexpr float kSummonHeight = 625.0f;
constexpr float kSummonPoints[13][2] = {{1965, 6450}, {765, 6560},   {1865, 6910}, {585, 6880},  {1215, 7350},
                                        {1975, 7420}, {-280, 7400},  {1545, 7710}, {-1060, 7760}, {290, 8385},
                                        {605, 8425},  {-390, 8375},  {-205, 7828}};
constexpr float kSummonNearest = 100.0f;
// The starting best distance; a point this far or farther is never chosen.
constexpr float kSummonFarthest = 500000.0f;
constexpr std::int32_t kSummonTemplate = 100;
constexpr std::int32_t kStrongSummonTemplate = 105;
constexpr const char* kSummonEffect = "SPARK";
constexpr std::int32_t kSummonEffectTicks = 80;
constexpr std::int32_t kSummonSound = 241;

constexpr std::int32_t kFireSlot = 58;
constexpr std::int32_t kSummonSlot = 39;
constexpr std::int32_t kHitSlot = 57;
constexpr std::int32_t kVolleySlot = 59;
constexpr std::int32_t kRecoverSlot = 74;
constexpr float kFireFrame = 40.0f;
constexpr float kSummonFrame = 29.0f;
constexpr float kLeftShotFrame = 18.0f;
constexpr float kRightShotFrame = 25.0f;

constexpr float kShotSide = 80.0f;
constexpr float kShotHeight = 200.0f;
constexpr std::int32_t kAimedDamageRow = 46;
constexpr std::int32_t kShotSound = 116;

// The animation has stopped or reached min(length - 1, frame).
bool animationReached(const Character& character, float frame) {
  return character.playOnce == 0 ||
         character.animationTime >= std::min(static_cast<float>(character.animationLength - 1), frame);
}

// Reads the flags word and writes it back with only the invisible bit changed, so other flag bits
// are kept.
void setHidden(World& world, std::int32_t id, bool hidden) {
  const std::int32_t flags = world.variables.getObjectWord(id, kCharacterWordKind, kCharacterFlagsWord);
  world.variables.setObjectWord(id, kCharacterWordKind, kCharacterFlagsWord,
                                hidden ? flags | kInvisibleFlag : flags & ~kInvisibleFlag);
}

}  // namespace

// With specialFighter at 0, specialFightTick does nothing until the next arming.
void CombatSystem::clearSpecialFight() {
  specialFighter = 0;
  specialPhase = 0;
  specialCountdown = 0;
  specialMoves = 0;
  volleyLeft = 0;
  volleyShots = 0;
  specialHitsSeen = 0;
  specialPhaseStart = 0;
  summonDue = 0;
  summonPoint = Vec3{};
  summonStrong = false;
  specialHitGuard = false;
}

void CombatSystem::armSpecialFight(Character& character) {
  // Clearing first drops any phase, volley or due summon left from an earlier fight.
  clearSpecialFight();
  specialFighter = character.id;
  specialPhase = kArmed;
  setHidden(*world, character.id, true);
}

void CombatSystem::startSpecialFight(std::int32_t id) {
  // Only the armed fighter's own id starts the fight, and only once; later calls are ignored.
  if (id == 0 || id != specialFighter || specialPhase != kArmed) return;
  specialPhase = kStarted;
  specialPhaseStart = now();
  setHidden(*world, id, false);
}

bool CombatSystem::isSpecialFighterShielded(std::int32_t id) const {
  // True only in the armed and started phases, which are the phases below choosing.
  return id != 0 && id == specialFighter && specialPhase < kChoosing;
}

void CombatSystem::resumeSpecialFight() {
  specialPhase = kChoosing;
  // The countdown is 10 plus the random draw scaled by 42 and truncated.
  specialCountdown = kFirstCountdown + static_cast<std::int32_t>(nextRandom(DrawSite::kSpecialCountdown) * kCountdownSpread);
}

void CombatSystem::startVolley(Combatant& combatant, Character& character, std::int32_t volleys) {
  specialPhase = kVolley;
  volleyLeft = volleys;
  volleyShots = 0;
  specialHitGuard = false;
  playSlot(combatant, character, kVolleySlot, kCombatReady);
}

void CombatSystem::specialFighterFire(const Character& fighter, const Character& hero, std::int32_t side,
                                      bool aimed) {
  const float f = radiansOf(fighter.facing);
  // side -1, 0 or 1 places the shot 80 units left, at the centre or 80 units right of the
  // fighter's facing, 200 units up. Only an aimed shot names the hero as target and uses damage
  // row 46.
  const float offset = kShotSide * static_cast<float>(side);
  const Vec3 from{fighter.position.x + offset * std::cos(f), fighter.position.y + kShotHeight,
                  fighter.position.z - offset * std::sin(f)};
  const Vec3 to{hero.position.x, hero.position.y + kChestHeight, hero.position.z};
  world->magic().launchCombatSpell(fighter.id, from, to, aimed ? hero.id : 0, aimed ? kAimedDamageRow : 0);
  world->audioSink().playSound(0, 0, kShotSound, false, true, &from);
}

// The summoning point nearest the hero, the spark there and its sound.
void CombatSystem::chooseSummonPoint(const Character& hero, std::int64_t tickNow) {
  // Picks the nearest point that is more than 100 units from the hero horizontally. If no point
  // qualifies, no spark plays and summonDue stays 0.
  float best = kSummonFarthest;
  bool found = false;
  for (const auto& point : kSummonPoints) {
    const Vec3 candidate{point[0], kSummonHeight, point[1]};
    const float distance = horizontalDistance(hero.position, candidate);
    if (distance > kSummonNearest && distance < best) {
      best = distance;
      summonPoint = candidate;
      found = true;
    }
  }
  if (!found) return;
  // The spawn follows 80 ticks after the spark, in specialFightTick.
  summonDue = tickSum(tickNow, kSummonDelay);
  world->magic().play3dFx(kSummonEffect, {summonPoint}, Vec3{}, kSummonEffectTicks);
  world->audioSink().playSound(0, 0, kSummonSound, false, true, &summonPoint);
}

void CombatSystem::specialFightTick() {
  if (world == nullptr || specialFighter == 0) return;
  Combatant* combatant = findCombatant(specialFighter);
  Character* fighter = characterOf(specialFighter);
  // A missing or dead fighter ends the whole fight state.
  if (combatant == nullptr || fighter == nullptr || fighter->dead != 0) {
    clearSpecialFight();
    return;
  }
  const float dx = kHoverPoint.x - fighter->position.x;
  const float dy = kHoverPoint.y - fighter->position.y;
  const float dz = kHoverPoint.z - fighter->position.z;
  const float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
  // Drifting continues even while the fighter is held or the input mode holds figures.
  if (distance >= kHoverReach) {
    const float scale = kHoverStep / distance;
    fighter->position.x += dx * scale;
    fighter->position.y += dy * scale;
    fighter->position.z += dz * scale;
  }
  if (combatant->held) return;
  // An input mode that holds figures pauses every phase except started, so the start wait keeps
  // counting.
  if (inputModeHoldsFigures(world->inputMode) && specialPhase != kStarted) return;
  const Character* hero = world->selectedCharacter();
  if (hero == nullptr || hero->dead != 0) return;
  const std::int64_t tickNow = now();

  // summonDue 0 means no summon is pending. The spawn faces a random direction, and the summoned
  // figure fights at once.
  if (summonDue != 0 && tickNow >= summonDue) {
    summonDue = 0;
    const float facing = static_cast<float>(nextRandom(DrawSite::kSummonFacing) * 360.0);
    const std::int32_t id =
        spawnEnemy(summonStrong ? kStrongSummonTemplate : kSummonTemplate, 0, summonPoint, facing);
    if (Combatant* summoned = findCombatant(id)) {
      summoned->aggressive = true;
      summoned->engaged = true;
    }
  }

  // Hits are counted by comparing counters, so any number of hits in one tick triggers a single
  // reaction.
  if (combatant->hitsTaken != specialHitsSeen) {
    specialHitsSeen = combatant->hitsTaken;
    // Hits are ignored while armed or started, and during an ongoing repeat hit.
    if (specialPhase > kStarted && specialPhase != kHitAgain) {
      // A hit just after a summon, while the guard is set, or a second hit during a hit reaction
      // goes to the repeat-hit pause. Otherwise the hit animation plays, followed by two volleys.
      if (specialHitGuard || specialPhase == kHitReaction) {
        specialPhase = kHitAgain;
        specialPhaseStart = tickNow;
      } else {
        specialPhase = kHitReaction;
        playSlot(*combatant, *fighter, kHitSlot, kCombatReady);
      }
      specialHitGuard = false;
    }
  }
  specialFightPhase(*combatant, *fighter, *hero, tickNow);
}

void CombatSystem::specialFightPhase(Combatant& combatant, Character& fighter, const Character& hero,
                                     std::int64_t tickNow) {
  // The fighter turns toward the hero only while choosing, firing or in a volley.
  if (specialPhase == kChoosing || specialPhase == kFireShot || specialPhase == kVolley) {
    fighter.facing = headingDegrees(fighter.position, hero.position, fighter.facing);
  }
  switch (specialPhase) {
    case kStarted:
      // 125 ticks after the start, choosing begins with a fixed countdown of 10 and no random
      // part.
      if (tickDifference(tickNow, specialPhaseStart) >= kStartWait) {
        specialPhase = kChoosing;
        specialCountdown = kFirstCountdown;
      }
      break;
    case kChoosing: {
      // Waits for the running animation to end, then counts down one per tick.
      if (fighter.playOnce != 0) break;
      if (specialCountdown > 0) {
        --specialCountdown;
        break;
      }
      // The unsigned cast keeps the index within 0 to 15 even if the counter wraps.
      const std::int32_t move = kMoveTable[static_cast<std::uint32_t>(specialMoves) % 16u];
      std::int32_t foes = 0;
      for (const auto& [id, other] : world->characters) {
        // Counts every living character in the world whose name begins with 'f', not only
        // combatants.
        if (other.dead == 0 && other.removed == 0 && beginsWithF(other.name)) ++foes;
      }
      // A summon needs a summon move, fewer than 3 living foes and no pending summon; the move
      // counter then advances.
      if (move != kFireShotMove && foes < kCrowdedFoes && summonDue == 0) {
        specialPhase = kSummoning;
        summonStrong = move == kStrongSummonMove;
        specialMoves = static_cast<std::int32_t>(static_cast<std::uint32_t>(specialMoves) + 1u);
        playSlot(combatant, fighter, kSummonSlot, kCombatReady);
        break;
      }
      // A summon in a crowded room becomes a fire shot; the move comes again.
      if (move == kFireShotMove) specialMoves = static_cast<std::int32_t>(static_cast<std::uint32_t>(specialMoves) + 1u);
      // A summon move skipped here does not advance specialMoves, so the same summon move comes up
      // again at the next choice.
      specialPhase = kFireShot;
      playSlot(combatant, fighter, kFireSlot, kCombatReady);
      break;
    }
    case kFireShot:
      // The shot fires at frame 40, or once the animation has stopped.
      if (animationReached(fighter, kFireFrame)) {
        specialFighterFire(fighter, hero, 0, true);
        resumeSpecialFight();
      }
      break;
    case kVolley:
      // Each volley animation fires a left shot at frame 18 and a right shot at frame 25. Both can
      // fire in the same tick when the animation has already passed 25 or stopped.
      if (volleyShots == 0 && animationReached(fighter, kLeftShotFrame)) {
        specialFighterFire(fighter, hero, -1, false);
        volleyShots = 1;
      }
      if (volleyShots == 1 && animationReached(fighter, kRightShotFrame)) {
        specialFighterFire(fighter, hero, 1, false);
        volleyShots = 2;
      }
      // When the animation ends, one volley is used up; any volleys left replay the animation with
      // the shot count reset.
      if (fighter.playOnce == 0) {
        if (--volleyLeft <= 0) {
          resumeSpecialFight();
        } else {
          volleyShots = 0;
          playSlot(combatant, fighter, kVolleySlot, kCombatReady);
        }
      }
      break;
    case kSummoning:
      // At frame 29 the summon point is chosen. The guard makes a hit during recovery jump to the
      // repeat-hit pause.
      if (animationReached(fighter, kSummonFrame)) {
        chooseSummonPoint(hero, tickNow);
        specialPhase = kRecovering;
        specialHitGuard = true;
      }
      break;
    case kRecovering:
      if (fighter.playOnce == 0) {
        specialPhase = kRecoveringLate;
        playSlot(combatant, fighter, kRecoverSlot, kCombatReady);
      }
      break;
    case kHitReaction:
      // After the hit animation the fighter answers with two volleys.
      if (fighter.playOnce == 0) startVolley(combatant, fighter, 2);
      break;
    case kRecoveringLate:
      if (fighter.playOnce == 0) resumeSpecialFight();
      break;
    case kHitAgain:
      // The 60-tick pause restarts while any animation plays, so it is counted from the
      // animation's end; one volley follows.
      if (fighter.playOnce != 0) {
        specialPhaseStart = tickNow;
      } else if (tickDifference(tickNow, specialPhaseStart) >= kPauseBeforeVolley) {
        startVolley(combatant, fighter, 1);
      }
      break;
    default:
      break;
  }
}

}  // namespace halvex::game
