// The instructions of a command list: what each does when it is executed
// (phase 1) and when it completes (phase 2). Execute reports true when the
// list goes on to the completion; false leaves it in phase 1, so the
// instruction at the program counter (the next one after a skip) runs in
// the next tick. Completion reports true when the list goes back to
// execute; "wait" reports false.

#include <algorithm>
#include <limits>

#include "engine/core/log.h"
#include "engine/script/script_function_table.h"
#include "engine/world/command_lists.h"
#include "engine/world/command_opcodes.h"
#include "engine/world/heading.h"
#include "engine/world/world.h"

namespace halvex::game {
namespace {

using Op = CommandOpcode;

// A walk counts as arrived this near its target (x and z).
constexpr float kArrivalDistance = 40.0f;
// Goto counts at most this many instructions.
constexpr std::int32_t kGotoLimit = 100000;
// Points of a table are three words each.
constexpr std::int64_t kTablePointBytes = 12;

// Opcode 12 passes this range to script function 226.
constexpr std::int32_t kFn226Range = 10000;

// The script value of point i of a table: table + 12 · i. One beyond the
// int32 range lies outside every script's data: 0, which is no address.
std::int32_t tablePointAddress(std::int32_t table, std::int32_t index) {
  // Table 1000 and index 3 give 1036; the sum is formed in 64 bits so that a large table or index
  // cannot wrap.
  const std::int64_t at = std::int64_t{table} + kTablePointBytes * index;
  return at <= std::numeric_limits<std::int32_t>::max() ? static_cast<std::int32_t>(at) : 0;
}

}  // namespace

// Logs the opcode and the program counter and sets stopped, leaving phase and program counter as
// they are.
void CommandLists::stop(CommandListState& state, std::int32_t opcode) {
  logLine("Befehlsliste %d: unbekannter Opcode %d bei Wort %d, Figur bleibt stehen", state.characterId, opcode,
          state.programCounter);
  state.stopped = 1;
}

std::int32_t CommandLists::nextTableIndex(const CommandListState& state, std::int32_t count, std::int32_t order) const {
  // A count below 1 is treated as a table of one point.
  const std::int64_t n = std::max(count, 1);
  if (order == 0) return random(state, 0, n);
  // A restored cycle index may be any value: the remainder is taken
  // non-negative, so no point before the table is read.
  const std::int64_t next = (std::int64_t{state.cycleIndex} + 1) % n;
  // With count 4, cycle index 3 gives 0; a restored -6 gives -5 % 4 = -1, which is moved up to 3.
  return static_cast<std::int32_t>(next < 0 ? next + n : next);
}

// Goto's operand counts instructions, not words: from word 0 it steps over each opcode and its
// operands, so number 2 after a 3-operand and then a 1-operand opcode lands on word 6.
void CommandLists::jumpToInstruction(CommandListState& state, std::int32_t number) {
  std::int64_t index = 0;
  // A number of 0 or less jumps to word 0; more than 100000 steps are not taken.
  for (std::int32_t i = 0; i < std::min(number, kGotoLimit); ++i) {
    const std::int32_t opcode = listWord(state, index);
    if (!isCommandOpcode(opcode)) break;  // it becomes the current instruction
    index += 1 + commandOperandCount(opcode);
  }
  state.programCounter = static_cast<std::int32_t>(index);
}

bool CommandLists::converseWith(CommandListState& state) {
  // The rounds are drawn before the partner is checked, so they are set even when no conversation
  // starts.
  state.rounds = random(state, 3, 9);
  const std::int32_t partnerId = variable(state, 0);
  const Character* partner = world.findCharacter(partnerId);
  const auto partnerList = states.find(partnerId);
  // A missing, dead or list-less partner, or the character itself, sends the list on to
  // completion, where Converse just advances.
  if (partner == nullptr || partner->dead != 0 || partnerList == states.end() || partnerId == state.characterId) {
    return true;
  }
  // The partner walks over and waits; both talk for the same rounds.
  partnerList->second.phase = kTalkApproach;
  partnerList->second.partner = state.characterId;
  partnerList->second.rounds = state.rounds;
  state.partner = partnerId;
  state.phase = kTalkOpen;
  return advance(state);
}

// Acts on the instruction at the program counter; an opcode outside the table stops the list and
// keeps it in phase 1.
bool CommandLists::execute(CommandListState& state, Character& character) {
  const std::int32_t opcode = opcodeAt(state);
  const std::int32_t id = state.characterId;
  if (!isCommandOpcode(opcode)) {
    stop(state, opcode);
    return false;
  }
  switch (static_cast<Op>(opcode)) {
    case Op::WalkTo:
      return walk(state, character, point(state, 0), false);
    case Op::FaceCharacter:
      if (const Character* other = world.findCharacter(variable(state, 0))) {
        character.facing = headingDegrees(character.position, other->position, character.facing);
      }
      return true;
    case Op::FacePoint:
      character.facing = headingDegrees(character.position, point(state, 0), character.facing);
      return true;
    case Op::PlayAnimation:
      // When the animation cannot be played, the instruction is skipped instead.
      return playAnimation(character, text(immediate(state, 0))) || skip(state);
    case Op::WaitForFlag:
    case Op::Goto:
    case Op::Restart:
    case Op::Halt:
      // These do their work only in the completion phase.
      return true;
    case Op::Wait:
      // The wait length is loaded here and counted down in completion.
      state.counter = immediate(state, 0);
      return true;
    case Op::Converse:
      return converseWith(state);
    case Op::MoveTo:
      return walk(state, character, point(state, 0), true);
    case Op::WaitRandom:
      // The upper operand plus one is formed in 64 bits, so an operand of INT32_MAX cannot
      // overflow; operands 5 and 10 pass 5 and 11 to random.
      state.counter = random(state, immediate(state, 0), std::int64_t{immediate(state, 1)} + 1);
      return true;
    case Op::Call226:
      callScriptFunction(ScriptFn::fn_226, {id, immediate(state, 0), kFn226Range});
      return true;
    case Op::MoveToTablePoint:
    case Op::WalkToTablePoint: {
      const std::int32_t table = immediate(state, 1);
      // The index moves on even when the table is no data address, so a bad table still advances
      // the cycle.
      state.cycleIndex = nextTableIndex(state, immediate(state, 0), immediate(state, 2));
      if (!world.scriptVm->isDataAddress(table)) return skip(state);
      const std::int32_t at = tablePointAddress(table, state.cycleIndex);
      // Each point is three integer words, turned into float x, y and z.
      const Vec3 target{static_cast<float>(world.scriptVm->wordAt(at, 0)),
                        static_cast<float>(world.scriptVm->wordAt(at, 1)),
                        static_cast<float>(world.scriptVm->wordAt(at, 2))};
      return walk(state, character, target, static_cast<Op>(opcode) == Op::MoveToTablePoint);
    }
    case Op::SetWalking:
      character.running = 0;
      return true;
    case Op::SetRunning:
      character.running = 1;
      return true;
    case Op::Store: {
      const std::int32_t address = immediate(state, 0);
      // A store to a non-data address is dropped, and the instruction still completes.
      if (world.scriptVm->isDataAddress(address)) world.scriptVm->setWordAt(address, 0, immediate(state, 1));
      return true;
    }
    case Op::CastAt:
      callScriptFunction(ScriptFn::fn_30, {id, variable(state, 0)});
      return true;
    case Op::SetInvisible:
    case Op::SetVisible: {
      // Only the invisible bit of the character's flag word changes: SetInvisible ORs 0x400000 in
      // and SetVisible clears it, keeping the other bits.
      const std::int32_t flags = world.variables.getObjectWord(id, kCharacterWordKind, kCharacterFlagsWord);
      world.variables.setObjectWord(
          id, kCharacterWordKind, kCharacterFlagsWord,
          static_cast<Op>(opcode) == Op::SetInvisible ? flags | kInvisibleFlag : flags & ~kInvisibleFlag);
      return true;
    }
    case Op::UseItem:
      callScriptFunction(ScriptFn::toggle_or_use_char_item, {id, variable(state, 0)});
      return true;
    case Op::Call253:
      callScriptFunction(ScriptFn::fn_253, {id, variable(state, 0)});
      return true;
    case Op::CastAtTarget:
    case Op::ShootAtTarget: {
      const Combatant* combatant = world.combatSystem() != nullptr ? world.combatSystem()->findCombatant(id) : nullptr;
      if (combatant == nullptr || combatant->targetId == 0) return false;  // tried again next tick
      const std::int32_t target = combatant->targetId;
      callScriptFunction(static_cast<Op>(opcode) == Op::CastAtTarget ? ScriptFn::fn_30 : ScriptFn::char_shoot_char,
                         {id, target});
      return true;
    }
    case Op::Call80:
      callScriptFunction(ScriptFn::fn_80, {id, immediate(state, 0)});
      return true;
    case Op::Call71:
      callScriptFunction(ScriptFn::fn_71, {id, immediate(state, 0)});
      return true;
    case Op::Call260:
      callScriptFunction(ScriptFn::fn_260, {id, immediate(state, 0), immediate(state, 1)});
      return true;
    case Op::Call41:
      callScriptFunction(ScriptFn::fn_41, {id});
      return true;
    case Op::PlayAnimationTimes:
      if (!isIdle(character)) return false;  // tried again next tick
      // A count below 1 is taken as 1.
      state.counter = std::max(immediate(state, 1), 1);
      return playAnimation(character, text(immediate(state, 0))) || skip(state);
    case Op::WalkToCharacter:
      if (const Character* other = world.findCharacter(variable(state, 0))) {
        return walk(state, character, other->position, false);
      }
      // A missing character skips the instruction instead of waiting for it.
      return skip(state);
    case Op::SetTemplate:
      callScriptFunction(ScriptFn::set_char_template, {id, immediate(state, 0)});
      return true;
    case Op::ShootAtTablePoint: {
      const std::int32_t table = immediate(state, 1);
      state.cycleIndex = nextTableIndex(state, immediate(state, 0), immediate(state, 2));
      if (!world.scriptVm->isDataAddress(table)) return skip(state);
      callScriptFunction(ScriptFn::char_shoot_bow, {id, tablePointAddress(table, state.cycleIndex)});
      return true;
    }
    case Op::StartDialog:
      callScriptFunction(ScriptFn::start_dialog, {immediate(state, 0), immediate(state, 1)});
      return true;
    case Op::Call236:
      callScriptFunction(ScriptFn::fn_236,
                         {immediate(state, 0), immediate(state, 1), immediate(state, 2), immediate(state, 3)});
      return true;
    case Op::Call149:
      callScriptFunction(ScriptFn::fn_149, {id, immediate(state, 0), immediate(state, 1)});
      return true;
    case Op::Remove:
      // Party members ignore Remove.
      if (character.inParty == 0) character.removed = 1;
      return true;
    case Op::Call202:
      callScriptFunction(ScriptFn::fn_202, {id, variable(state, 0), 0});
      return true;
    case Op::Call20:
      callScriptFunction(ScriptFn::fn_20, {id, immediate(state, 0)});
      return true;
  }
  return true;
}

bool CommandLists::complete(CommandListState& state, Character& character) {
  const std::int32_t opcode = opcodeAt(state);
  // Runs every tick in phase 2 for the instruction still at the program counter.
  if (!isCommandOpcode(opcode)) {
    // Only a restored list can wait on one.
    stop(state, opcode);
    return false;
  }
  switch (static_cast<Op>(opcode)) {
    case Op::WalkTo:
    case Op::WalkToTablePoint:
    case Op::WalkToCharacter: {
      // A character still on its way keeps the list waiting in this phase.
      if (!isStanding(character)) return false;
      const Vec3 target{state.targetX, state.targetY, state.targetZ};
      // Within 40 units on x and z the walk is done; a character that stopped farther off, for
      // example 60 units short, returns to execute, which issues the same walk again.
      if (horizontalDistance(target, character.position) <= kArrivalDistance) return advance(state);
      return true;  // the walk is repeated
    }
    case Op::FaceCharacter:
    case Op::FacePoint:
    case Op::Call226:
    case Op::CastAt:
    case Op::CastAtTarget:
    case Op::Call41:
    case Op::ShootAtTablePoint:
    case Op::ShootAtTarget:
      // The && keeps advance from running until the character is idle.
      return isIdle(character) && advance(state);
    case Op::PlayAnimation:
      return character.playOnce == 0 && advance(state);
    case Op::WaitForFlag: {
      const std::int32_t address = immediate(state, 0);
      // Waits each tick until the script word at the address is non-zero; an address that is no
      // data address keeps the list waiting.
      return world.scriptVm->isDataAddress(address) && world.scriptVm->wordAt(address, 0) != 0 && advance(state);
    }
    case Op::Wait:
    case Op::WaitRandom:
      // The counter set in execute drops each tick, and the list advances only once it is below 1.
      state.counter = countedDown(state.counter);
      return state.counter < 1 && advance(state);
    case Op::Goto:
      // Goto and Restart return true without advancing, so execute next runs the instruction they
      // moved to.
      jumpToInstruction(state, immediate(state, 0));
      return true;
    case Op::Restart:
      // Restart also leaves any list the program moved to and returns to the start list.
      state.listAddress = state.startAddress;
      state.programCounter = 0;
      return true;
    case Op::Halt:
      // Halt never completes, so the list stays on this instruction.
      return false;
    case Op::MoveTo:
    case Op::MoveToTablePoint:
      return isStanding(character) && advance(state);
    case Op::PlayAnimationTimes:
      // Each finished play counts down once; while plays remain the animation starts again and the
      // list stays in phase 2, and if it cannot start the list advances.
      if (character.playOnce != 0) return false;
      state.counter = countedDown(state.counter);
      if (state.counter < 1) return advance(state);
      return !playAnimation(character, text(immediate(state, 0))) && advance(state);
    // A conversation that found no partner goes on with the list.
    case Op::Converse:
    case Op::SetWalking:
    case Op::SetRunning:
    case Op::Store:
    case Op::SetInvisible:
    case Op::SetVisible:
    case Op::UseItem:
    case Op::Call253:
    case Op::Call80:
    case Op::Call71:
    case Op::Call260:
    case Op::SetTemplate:
    case Op::StartDialog:
    case Op::Call236:
    case Op::Call149:
    case Op::Remove:
    case Op::Call202:
    case Op::Call20:
      return advance(state);
  }
  // A value that passes the opcode check but has no case above just advances.
  return advance(state);
}

}  // namespace halvex::game
