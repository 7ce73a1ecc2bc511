// Entrance sequences: bosses that fly or sink into the room, speak and
// only then attack, the guard's short sequence, the fleeting figure's
// vanishing and the final boss's one revival. One sequence runs at a
// time, step by step from a built-in table; its figure takes no damage.

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/text_encoding.h"
#include "engine/core/tick_sum.h"
#include "engine/rules/combat_system.h"
#include "engine/world/heading.h"
#include "engine/world/world.h"

namespace halvex::game {
namespace {

// The kinds of step in an entrance table. Each EntranceStep carries a kind, an integer argument (a
// slot, a stage, a tick count, a height or an input mode) and, for kMove only, a target point.
enum StepKind : std::uint8_t {
  kStage = 0,
  kAnimation = 1,
  kBaseAnimation = 2,
  kMove = 3,
  kRaise = 4,
  kSink = 5,
  kWait = 6,
  kWaitStill = 7,
  kResumeDialogue = 8,
  kWaitDialogue = 9,
  kInput = 10,
  kAnimationWithBlow = 11,
  kEnd = 12,
};

// The template class that isEntranceClass, resumeAggression and reviveOnce treat as the final
// boss. Any other class except kSinkingBossClass gets no entrance.
constexpr std::int32_t kFinalBossClass = 19;
// The distance covered on each tick of a kMove step. A point 100 away takes three steps of 32, and
// on the fourth tick the remaining 4 is at most 32, so the figure snaps onto the point.
constexpr float kMoveStep = 32.0f;
constexpr float kFacingDistance = 0.5f;
// The height lost on each tick of a kSink step after its first tick. With step(kSink, 600) run
// once a tick, the ticks at elapsed 1 through 600 each lower the figure by 2, 1200 in all, which
// matches the table's step(kRaise, 1200).
constexpr float kSinkStep = 2.0f;
// Characters whose handle equals this value, other than the figure itself, take the damage of a
// kAnimationWithBlow step.
constexpr std::int32_t kBlowHandle = 0x2F0000;
constexpr std::int32_t kBlowDamage = 100000;
// The animation frame at which the blow lands, lowered to the last frame for short animations: an
// animation 20 frames long lands it at frame 19.
constexpr float kBlowFrame = 32.0f;
// The animation name that a kBaseAnimation step with argument 1 loads from the figure's own
// animation folder as its idle animation.
constexpr const char* kFlyingBase = "apocfly";

// Builds a step without a point. moveTo builds a kMove step whose argument is unused.
constexpr EntranceStep step(std::uint8_t kind, std::int32_t argument = 0) { return {kind, argument, {}}; }
constexpr EntranceStep moveTo(float x, float y, float z) { return {kMove, 0, {x, y, z}}; }

// The final boss flies in, speaks, flies its round and lands.
constexpr EntranceStep kFinalBossEntrance[] = {
    step(kBaseAnimation, 1),    step(kAnimation, 57),       moveTo(60, 1912, 7017),      moveTo(-672, 1141, 2400),
    moveTo(-2571, 556, -1440),  moveTo(-3072, 472, -2697),  moveTo(-3438, 376, -3930),   moveTo(-2868, 358, -4668),
    moveTo(-1947, 300, -4392),  moveTo(-1587, 444, -3609),  step(kAnimation, 58),        step(kBaseAnimation, 0),
    step(kResumeDialogue),      step(kWaitDialogue),        step(kInput, 1),             step(kBaseAnimation, 1),
    step(kAnimation, 57),       moveTo(-786, 423, -2532),   moveTo(-303, -414, -762),    moveTo(-36, 579, 1392),
    moveTo(180, 1470, 3177),    moveTo(282, 2184, 5379),    moveTo(-402, 843, 3144),     moveTo(126, 90, 1741),
    step(kAnimation, 58),       step(kBaseAnimation, 0),    step(kEnd)};

// Its revival after the first death.
constexpr EntranceStep kRevival[] = {
    step(kWait, 2),      step(kAnimation, 38),      step(kBaseAnimation, 1), step(kAnimation, 57),
    moveTo(101, 100, 113), step(kWait, 90),         moveTo(126, 90, 1741),   step(kAnimation, 58),
    step(kBaseAnimation, 0), step(kEnd)};

// The sinking boss: raised out of sight, it sinks in, speaks and strikes.
constexpr EntranceStep kSinkingBossEntrance[] = {
    step(kRaise, 1200), step(kStage, 1),       step(kSink, 600),      step(kStage, 2),
    step(kAnimation, 58), step(kStage, 6),     step(kWaitDialogue),   step(kInput, 2),
    step(kStage, 3),    step(kAnimation, 59),  step(kStage, 4),       step(kAnimation, 57),
    step(kStage, 7),    step(kAnimationWithBlow, 131), step(kStage, 8), step(kInput, 1),
    step(kEnd)};

// Stages 1 to 4 with waits of 101 and 200 ticks between them, so a script can follow the stage
// while the figure plays its two animations.
constexpr EntranceStep kFleetingSequence[] = {
    step(kStage, 1), step(kWait, 101), step(kStage, 2), step(kAnimation, 34), step(kAnimation, 33),
    step(kStage, 3), step(kWait, 200), step(kStage, 4), step(kEnd)};

// kWaitStill holds stage 1 until the guard has stopped walking.
constexpr EntranceStep kGuardSequence[] = {step(kStage, 1), step(kWaitStill), step(kStage, 2), step(kAnimation, 57),
                                           step(kStage, 3), step(kEnd)};

// Waits keeps the current step for the next tick. Done moves to the next step and runs it in the
// same tick. DoneNextTick moves on but runs the next step only on the next tick.
enum class StepResult { Waits, Done, DoneNextTick };

}  // namespace

// Null when no game data is attached or the record has a negative template index. The class and
// type lookups below answer -1 in both cases.
const CharacterTemplate* CombatSystem::templateOfRecord(const Combatant& combatant) const {
  return gameData == nullptr || combatant.templateIndex < 0 ? nullptr
                                                            : gameData->characterTemplate(combatant.templateIndex);
}

std::int32_t CombatSystem::templateClassOf(const Combatant& combatant) const {
  const CharacterTemplate* found = templateOfRecord(combatant);
  return found == nullptr ? -1 : found->kind;
}

std::int32_t CombatSystem::templateTypeOf(const Combatant& combatant) const {
  const CharacterTemplate* found = templateOfRecord(combatant);
  return found == nullptr ? -1 : found->effectA;
}

// Returns the class itself rather than a flag, so resumeAggression can pick the final boss's or
// the sinking boss's table from it. Every other class gives 0.
std::int32_t CombatSystem::isEntranceClass(const Combatant& combatant) const {
  const std::int32_t found = templateClassOf(combatant);
  return found == kFinalBossClass || found == kSinkingBossClass ? found : 0;
}

// Fails when the slot is missing or empty (see animSlot) or its file is not in the animation
// store. The entrance then treats the animation step as already finished.
bool CombatSystem::playSlot(Combatant& combatant, Character& character, std::int32_t slot, std::uint8_t state) {
  const AnimSlot* found = animSlot(combatant, slot);
  const AnimationInfo* animation = found == nullptr ? nullptr : world->animationStore.findAnimation(found->file);
  if (animation == nullptr) return false;
  startAnimation(combatant, character, animation->name, animation->frames, state, false);
  return true;
}

// A step start of -1 marks the current step as not yet begun, and a subject id of 0 makes
// runBossEntrance do nothing.
void CombatSystem::clearEntrance() {
  entranceSubjectId = 0;
  entranceStep = nullptr;
  entranceStepStart = -1;
  entranceStage = 0;
}

// The figure calms down and runs the table from its first step.
void CombatSystem::beginSequence(Combatant& combatant, const Character& character, const EntranceStep* table,
                                 std::int32_t stage) {
  // The figure stays passive for the whole sequence. Only the kEnd step makes it aggressive and
  // engaged again.
  combatant.aggressive = false;
  combatant.engaged = false;
  entranceSubjectId = character.id;
  entranceStep = table;
  entranceStepStart = -1;
  entranceStage = stage;
}

// Clears every target and the path so the figure neither fights nor walks while the table moves
// it.
void CombatSystem::startEntrance(Combatant& combatant, Character& character, const EntranceStep* table) {
  combatant.opponentId = 0;
  combatant.targetId = 0;
  combatant.state = kCombatReady;
  character.targetId = 0;
  character.clearPath();
  beginSequence(combatant, character, table, 0);
}

// Targets, state and path stay.
void CombatSystem::startGuardSequence(Combatant& combatant, Character& character) {
  beginSequence(combatant, character, kGuardSequence, 1);
}

void CombatSystem::startFleetingSequence(Combatant& combatant, Character& character) {
  // The role is set before the sequence starts and is not reset when the sequence ends.
  combatant.role = kFleetingRole;
  startEntrance(combatant, character, kFleetingSequence);
}

// The entrance of an entrance figure roused by a script: the final boss's
// or the sinking boss's.
void CombatSystem::resumeAggression(Combatant& combatant, Character& character) {
  // A living entrance figure that is already running its sequence is left alone, and one that is
  // not yet aggressive starts its entrance instead of attacking. Every other case, dead figures
  // included, turns aggressive at once.
  const std::int32_t entranceClass = isEntranceClass(combatant);
  if (entranceClass != 0 && character.dead == 0) {
    if (character.id == entranceSubjectId) return;
    if (!combatant.aggressive) {
      startEntrance(combatant, character, entranceClass == kFinalBossClass ? kFinalBossEntrance : kSinkingBossEntrance);
      return;
    }
  }
  combatant.aggressive = true;
  combatant.engaged = true;
}

bool CombatSystem::reviveOnce(Combatant& combatant, Character& character) {
  // The revived flag makes this succeed at most once per record. die calls it before anything
  // else, so the final boss's first death becomes the revival sequence with 1 hit point, and
  // dealDamage ignores the figure while that sequence runs.
  if (combatant.revived || templateClassOf(combatant) != kFinalBossClass) return false;
  combatant.revived = true;
  setHitPoints(character, 1);
  startEntrance(combatant, character, kRevival);
  logLine("Takt %lld: %s steht noch einmal auf", static_cast<long long>(now()),
          krv::latin1ToUtf8(character.name).c_str());
  return true;
}

void CombatSystem::runBossEntrance() {
  if (world == nullptr || entranceSubjectId == 0) return;
  Combatant* combatant = findCombatant(entranceSubjectId);
  Character* character = characterOf(entranceSubjectId);
  // A subject that has vanished or died drops the sequence without running its kEnd step, so the
  // figure is not made aggressive again.
  if (combatant == nullptr || character == nullptr || character->dead != 0 || entranceStep == nullptr) {
    clearEntrance();
    return;
  }
  const std::int64_t tickNow = now();
  // Steps that finish at once (stage, raise, input and the like) run one after another in the same
  // tick. Only a waiting step, a DoneNextTick step or kEnd leaves the loop.
  for (;;) {
    const bool first = entranceStepStart == -1;
    if (first) entranceStepStart = tickNow;
    const EntranceStep& current = *entranceStep;
    if (current.kind == kEnd) {
      combatant->aggressive = true;
      combatant->engaged = true;
      logLine("Takt %lld: Auftritt des Endgegners vorbei", static_cast<long long>(tickNow));
      clearEntrance();
      return;
    }
    StepResult result = StepResult::Done;
    // The ticks since the current step began. This is 0 on the step's first tick, so step(kWait,
    // 90) waits until 90 ticks have passed.
    const std::int64_t elapsed = tickDifference(tickNow, entranceStepStart);
    switch (current.kind) {
      case kStage:
        entranceStage = current.argument;
        break;
      case kAnimation:
      case kAnimationWithBlow:
        if (first) {
          if (!playSlot(*combatant, *character, current.argument, kCombatReady)) break;
          result = StepResult::Waits;
          break;
        }
        // Deals the blow on every tick from the blow frame on while the animation plays, and once
        // more on the tick that finds it stopped. Characters killed by an earlier blow are skipped
        // by the dead check.
        if (current.kind == kAnimationWithBlow) {
          const float blowFrame = std::min(static_cast<float>(character->animationLength - 1), kBlowFrame);
          if (character->playOnce == 0 || character->animationTime >= blowFrame) {
            for (auto& [id, other] : world->characters) {
              if (other.handle == kBlowHandle && other.dead == 0 && id != character->id) {
                damage(id, character->id, kBlowDamage);
              }
            }
          }
        }
        if (character->playOnce != 0) result = StepResult::Waits;
        break;
      case kBaseAnimation: {
        const CharacterAnimationSet* set = character->animationSet;
        // Argument 1 tries the flying idle animation. If it cannot be loaded, or the argument is
        // 0, the set's own idle animation is restored, and without a set the idle animation stays
        // as it is.
        const AnimationInfo* flying = current.argument == 1 && set != nullptr && !set->folder.empty()
                                          ? world->animationStore.loadAnimation(set->folder, kFlyingBase)
                                          : nullptr;
        if (flying != nullptr) {
          character->idleAnimation = flying->name;
          // The idle length is kept at least 1 even if the loaded animation reports no frames.
          character->idleLength = std::max(flying->frames, 1);
        } else if (set != nullptr) {
          character->idleAnimation = set->idleAnimation;
          character->idleLength = set->idleLength;
        }
        break;
      }
      case kMove: {
        const Vec3 to = current.point;
        const float dx = to.x - character->position.x;
        const float dy = to.y - character->position.y;
        const float dz = to.z - character->position.z;
        const float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
        if (distance <= kMoveStep) {
          character->position = to;
          // Arriving costs the rest of the tick, so each point of a path takes at least one tick
          // of its own.
          result = StepResult::DoneNextTick;
          break;
        }
        if (distance > kFacingDistance) character->facing = headingDegrees(character->position, to, character->facing);
        const float scale = kMoveStep / distance;
        character->position.x += dx * scale;
        character->position.y += dy * scale;
        character->position.z += dz * scale;
        result = StepResult::Waits;
        break;
      }
      case kRaise:
        // The rise is instant and finishes in the same tick, so the next step runs from the new
        // height.
        character->position.y += static_cast<float>(current.argument);
        break;
      case kSink:
        if (!first) character->position.y -= kSinkStep;
        if (elapsed < current.argument) result = StepResult::Waits;
        break;
      case kWait:
        if (elapsed < current.argument) result = StepResult::Waits;
        break;
      case kWaitStill:
        if (character->isMoving()) result = StepResult::Waits;
        break;
      case kResumeDialogue:
        world->dialogue().resume();
        break;
      case kWaitDialogue:
        // Holds the sequence until the World's dialogue has ended.
        if (world->dialogue().state() != kDialogueNone) result = StepResult::Waits;
        break;
      case kInput:
        world->inputMode = current.argument;
        break;
      default:
        break;
    }
    if (result == StepResult::Waits) return;
    // The blow may have ended the sequence's figure or a new sequence began.
    if (entranceStep != &current) return;
    ++entranceStep;
    // Resetting the start to -1 makes the next step count its elapsed ticks from its own first
    // tick.
    entranceStepStart = -1;
    if (result == StepResult::DoneNextTick) return;
  }
}

}  // namespace halvex::game
