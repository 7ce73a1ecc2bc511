// The script functions the combat answers: the fight flags and tempers of
// figures, their attacks, dodges and shields, questions about their state,
// the staged fights' starts, deaths ordered by scripts, holding the foes,
// waypoints, the level-up and the scripts' timer.

#include "engine/core/tick_sum.h"
#include "engine/rules/combat_system.h"
#include "engine/script/script_function_table.h"
#include "engine/world/world.h"

namespace halvex::game {
namespace {

// handleScriptCall returns false for functions the combat does not take. For the functions it does
// take it returns true, with result set to 0 unless the call yields an answer; with no world it
// takes nothing and leaves result untouched. The first switch answers calls that name no figure or
// accept any character. It passes fn_83 and fn_262 to figureCallWithRefusal, whose return value
// decides whether they count as handled. All other figure calls go to a second switch, which runs
// only after resolveScriptCharacter finds both a combat record and a character for the first
// argument. A figure call that names an unknown figure still counts as handled there, with result
// 0.
constexpr std::int32_t kCalmFlag = 0x2;
constexpr std::int32_t kEntranceCalmFlag = 0x10;
constexpr std::int32_t kHighestFlagBit = 13;
constexpr std::int32_t kScriptShieldTicks = 30;
constexpr std::int32_t kScriptAnimationSlot = 34;
constexpr std::int32_t kSpecialFightMode = 2;
constexpr std::int32_t kGuardMode = 6;
constexpr std::int32_t kFleetingMode = 11;  // not kFleetingRole, though that is 11 too
constexpr std::int32_t kEntranceQuery = 2;
constexpr std::int32_t kWaypointMode = 2;

// fn_55's questions.
constexpr std::int32_t kAsksAttacking = 3;
constexpr std::int32_t kAsksDead = 6;
constexpr std::int32_t kAsksReady = 13;
constexpr std::int32_t kAsksBlocking = 24;
constexpr std::int32_t kAsksDodging = 26;

// Unknown questions answer 0. The ready answer also needs a living character and a teleport mode
// other than 7 or 9.
std::int32_t stateAnswer(const Combatant& combatant, const Character& character, std::int32_t query) {
  switch (query) {
    case kAsksAttacking:
      return combatant.state == kCombatAttack || combatant.state == kCombatShot ? 1 : 0;
    case kAsksDead:
      return character.dead != 0 ? 1 : 0;
    case kAsksReady:
      return character.dead == 0 && combatant.state == kCombatReady && combatant.teleportMode != 7 &&
                     combatant.teleportMode != 9
                 ? 1
                 : 0;
    case kAsksBlocking:
      return combatant.state == kCombatBlock ? 1 : 0;
    case kAsksDodging:
      return combatant.state == kCombatDodge ? 1 : 0;
    default:
      return 0;
  }
}

// Ends aggression and hands the combat record's target to the character. applyFightFlags does the
// same when its aggression bit is cleared.
void calmDown(Combatant& combatant, Character& character) {
  combatant.aggressive = false;
  combatant.engaged = false;
  character.targetId = combatant.targetId;
}

}  // namespace

// The record and character of the first argument; 0 when the call names
// none.
std::int32_t CombatSystem::resolveScriptCharacter(const std::int32_t* arguments, std::uint32_t count,
                                                  Combatant*& combatant, Character*& character) {
  // Both out pointers are cleared first, so a caller never sees values from an earlier call.
  combatant = nullptr;
  character = nullptr;
  if (count < 1) return 0;
  combatant = findCombatant(arguments[0]);
  character = characterOf(arguments[0]);
  // When only one of the two records exists, the result is 0 but the one found pointer stays set.
  return combatant != nullptr && character != nullptr ? arguments[0] : 0;
}

bool CombatSystem::handleScriptCall(std::uint32_t function, const std::int32_t* a, std::uint32_t count,
                                    std::int32_t& result) {
  if (world == nullptr) return false;
  result = 0;
  // The calls that name no figure, or ask of any character.
  switch (function) {
    case ScriptFn::fn_92: {
      // With no argument the call is handled and answers 0.
      if (count < 1) return true;
      const Character* character = characterOf(a[0]);
      const Combatant* combatant = findCombatant(a[0]);
      // Busy means a play-once animation is running, or the combat state is neither ready nor
      // dead. An unknown character is not busy and answers 1; a character with no combat record is
      // busy only through playOnce.
      const bool busy = character != nullptr &&
                        (character->playOnce != 0 || (combatant != nullptr && combatant->state != kCombatReady &&
                                                      combatant->state != kCombatDead));
      result = busy ? 0 : 1;
      return true;
    }
    case ScriptFn::fn_133:
      fireDemonWindow = kFireDemonWindow;
      fireDemonCountdown = kFireDemonInterval;
      return true;
    case ScriptFn::fn_201:
    case ScriptFn::fn_218:
      // fn_201 holds every combatant whose character name begins with 'f', and fn_218 releases
      // them. Holding also clears the path and turns an attack or shot back to ready; releasing
      // only clears the flag.
      for (auto& [id, combatant] : combatants) {
        Character* character = characterOf(id);
        if (character == nullptr || !beginsWithF(character->name)) continue;
        combatant.held = function == ScriptFn::fn_201;
        if (!combatant.held) continue;
        character->clearPath();
        if (combatant.state == kCombatAttack || combatant.state == kCombatShot) combatant.state = kCombatReady;
      }
      return true;
    case ScriptFn::fn_301:
      if (count > 0) startSpecialFight(a[0]);
      return true;
    case ScriptFn::fn_308:
      // tickSum gives the end tick kScriptTimerSpan after now.
      scriptTimerEnd = tickSum(now(), kScriptTimerSpan);
      return true;
    case ScriptFn::fn_1:
    case ScriptFn::fn_2:
    case ScriptFn::char_play_attack_anim:
    case ScriptFn::set_char_type:
    case ScriptFn::fn_19:
    case ScriptFn::fn_41:
    case ScriptFn::fn_47:
    case ScriptFn::fn_55:
    case ScriptFn::fn_70:
    case ScriptFn::set_char_init_state:
    case ScriptFn::fn_71:
    case ScriptFn::fn_80:
    case ScriptFn::freeze_enemy:
    case ScriptFn::set_char_template:
    case ScriptFn::fn_101:
    case ScriptFn::get_char_item_if_equiped:
    case ScriptFn::fn_179:
    case ScriptFn::fn_234:
    case ScriptFn::fn_214:
    case ScriptFn::fn_226:
    case ScriptFn::set_char_lvl:
      // Falls out of the switch to resolve the named figure.
      break;
    case ScriptFn::fn_83:
    case ScriptFn::fn_262:
      return figureCallWithRefusal(function, a, count);
    default:
      return false;
  }

  Combatant* combatant = nullptr;
  Character* character = nullptr;
  // A figure call whose first argument names no complete figure is handled and leaves result 0.
  if (resolveScriptCharacter(a, count, combatant, character) == 0) return true;
  switch (function) {
    case ScriptFn::fn_1:
      if (count < 2) break;
      // The frozen bit can only set frozen here; fn_2 is what clears it. Calming follows from the
      // calm bit, or from the entrance bit on an entrance-class figure.
      if ((a[1] & kFrozenFlag) != 0) combatant->frozen = true;
      if ((a[1] & kCalmFlag) != 0 || ((a[1] & kEntranceCalmFlag) != 0 && isEntranceClass(*combatant) != 0)) {
        calmDown(*combatant, *character);
      }
      break;
    case ScriptFn::fn_2:
      combatant->frozen = false;
      resumeAggression(*combatant, *character);
      break;
    case ScriptFn::char_play_attack_anim: {
      if (count < 2) break;
      Vec3 point;
      // An aim point is used only when a third argument exists and resolves to a position;
      // otherwise startAttack gets aim false.
      const bool aim = count > 2 && world->api.positionArg(a[2], point);
      startAttack(*combatant, *character, a[1], 0, aim, point);
      break;
    }
    case ScriptFn::set_char_type:
      if (count < 2) break;
      // The whole type word is replaced. Setting the foe-side bit also makes the world reset its
      // exit flags.
      combatant->typeFlags = a[1];
      if ((a[1] & kTypeFoeSide) != 0) world->resetExitFlags();
      break;
    case ScriptFn::fn_19:
      startDodge(*combatant, *character, kDodgeSlot);
      break;
    case ScriptFn::fn_41: {
      // Plays the file behind animation slot 34 through the world; a missing slot or animation
      // does nothing.
      const AnimSlot* slot = animSlot(*combatant, kScriptAnimationSlot);
      const AnimationInfo* animation = slot == nullptr ? nullptr : world->animationStore.findAnimation(slot->file);
      if (animation != nullptr) world->setCharacterAnimation(*character, animation->name, animation->frames, true);
      break;
    }
    case ScriptFn::fn_47:
      raiseShield(*combatant, *character, kScriptShieldTicks);
      break;
    case ScriptFn::fn_55:
      if (count > 1) result = stateAnswer(*combatant, *character, a[1]);
      break;
    case ScriptFn::fn_70:
    case ScriptFn::set_char_init_state:
      // These calls take a bit number from 0 to 13 rather than a mask, so 3 becomes the mask 8.
      // set_char_init_state turns the bits on and fn_70 turns them off; numbers out of range are
      // ignored.
      if (count > 1 && a[1] >= 0 && a[1] <= kHighestFlagBit) {
        applyFightFlags(*combatant, *character, 1 << a[1], function == ScriptFn::set_char_init_state);
      }
      break;
    case ScriptFn::fn_71:
    case ScriptFn::fn_80:
      // These take the mask directly; fn_80 turns the bits on and fn_71 turns them off.
      if (count > 1) applyFightFlags(*combatant, *character, a[1], function == ScriptFn::fn_80);
      break;
    case ScriptFn::freeze_enemy:
      combatant->frozen = true;
      calmDown(*combatant, *character);
      break;
    case ScriptFn::set_char_template:
      // Marks the figure as fighting without calling resumeAggression, unlike fn_2.
      combatant->aggressive = true;
      combatant->engaged = true;
      break;
    case ScriptFn::fn_101:
      // Any question other than kEntranceQuery is refused, even though the figure exists; the
      // stage query may refuse too.
      if (count < 2 || a[1] != kEntranceQuery) return false;
      return queryEntranceStage(*combatant, *character, result);
    case ScriptFn::get_char_item_if_equiped:
      if (count > 1) {
        // Answers 1 when the item id matches the hand weapon, the shield or the ranged weapon.
        result = a[1] == combatant->handWeapon || a[1] == combatant->shieldItem || a[1] == combatant->rangedWeapon
                     ? 1
                     : 0;
      }
      break;
    case ScriptFn::fn_179:
    case ScriptFn::fn_234:
      // A figure that is already dead is not killed again.
      if (character->dead == 0) {
        setHitPoints(*character, 0);
        die(*combatant, *character);
      }
      break;
    case ScriptFn::fn_214:
      // Forgets the opponent, targets and pending action on both records.
      combatant->opponentId = 0;
      combatant->targetId = 0;
      combatant->pendingAction = 0;
      character->targetId = 0;
      break;
    case ScriptFn::fn_226:
      if (count > 1) startAttack(*combatant, *character, a[1], 0, false, Vec3{});
      break;
    case ScriptFn::set_char_lvl:
      if (count > 1) levelUp(*combatant, *character, a[1]);
      break;
    default:
      break;
  }
  return true;
}

// fn_83 and fn_262: handled only when the figure exists and the mode is
// one they know (for fn_262, when the waypoints could be set).
bool CombatSystem::figureCallWithRefusal(std::uint32_t function, const std::int32_t* a, std::uint32_t count) {
  Combatant* combatant = nullptr;
  Character* character = nullptr;
  // Unlike the second switch in handleScriptCall, an unknown figure here makes the call unhandled.
  if (resolveScriptCharacter(a, count, combatant, character) == 0) return false;
  if (function == ScriptFn::fn_262) {
    // fn_262 needs four arguments, with mode 2; the third and fourth become setWaypoints' type and
    // count or address.
    return count > 3 && a[1] == kWaypointMode && setWaypoints(*combatant, a[2], a[3]);
  }
  if (count < 2) return false;
  // The second argument picks the sequence; any other mode is refused.
  switch (a[1]) {
    case kSpecialFightMode:
      armSpecialFight(*character);
      return true;
    case kGuardMode:
      startGuardSequence(*combatant, *character);
      return true;
    case kFleetingMode:
      startFleetingSequence(*combatant, *character);
      return true;
    default:
      return false;
  }
}

}  // namespace halvex::game
