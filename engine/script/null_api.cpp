/*
 * Every function of the do-nothing GameApi ends in callGeneric. callGeneric asks plausibleResult
 * for the answer, counts the call under its function number and logs the number, arguments and
 * result until callLogLimit entries exist. plausibleResult keeps state across calls: a counter for
 * made-up handles, a handle per handle id, a random seed and a timer start that it measures
 * against the calling VM's script time. reset brings all of that back to a new object's values.
 */
#include "engine/script/null_api.h"

#include "engine/script/engine_globals.h"
#include "engine/script/game_variables.h"
#include "engine/script/script_function_table.h"
#include "engine/script/script_vm.h"

namespace halvex {

std::int32_t NullApi::callGeneric(std::uint32_t function, const std::int32_t* arguments, std::uint32_t count) {
  // The answer is worked out before counting and logging so that the log entry can carry it; with
  // callLogLimit at its default 0 calls are only counted.
  const std::int32_t result = plausibleResult(function, arguments, count);
  ++callCounts[function];
  if (callLog.size() < callLogLimit) {
    // The arguments are copied because the forwarding functions pass arrays that are locals of the
    // call.
    callLog.push_back({function, std::vector<std::int32_t>(arguments, arguments + count), result});
  }
  return result;
}

void NullApi::reset() {
  callLog.clear();
  callCounts.clear();
  handles.clear();
  // With the counter at 1 the first made-up handle is (0x1 + 0xA0000) * 16 = 0xA00010, just above
  // kHeroHandle, which counter 0 would give.
  handleCounter = 1;
  randomSeed = kFirstRandomSeed;
  timerStart = 0;
}

std::int32_t NullApi::plausibleResult(std::uint32_t function, const std::int32_t* arguments, std::uint32_t count) {
  switch (function) {
    case ScriptFn::add_item_to_char:
    case ScriptFn::create_item:
    case ScriptFn::get_char_pos:
    case ScriptFn::get_char_movement_ptr:
    case ScriptFn::load_next_dialog:
    case ScriptFn::fn_146:
    case ScriptFn::create_char:
    case ScriptFn::create_enemy_through_door:
    case ScriptFn::create_enemy:
    case ScriptFn::put_item_in_position:
    case ScriptFn::fn_157:
    case ScriptFn::play_2d_anim:
    case ScriptFn::play_loaded_sound:
    case ScriptFn::run_enemy_generator:
    case ScriptFn::run_wandering_generator:
    case ScriptFn::fn_172:
    case ScriptFn::load_anim:
    case ScriptFn::play_bgm:
    case ScriptFn::fn_236:
    case ScriptFn::play_3d_fx:
    case ScriptFn::apply_effect_on_char:
      // Functions that create or return a thing answer a new handle on each call, so two answers
      // match only once the counter wraps.
      return freshHandle();
    case ScriptFn::is_char_standing:
    case ScriptFn::is_not_force_scrolling:
    case ScriptFn::is_char_at_pos:
      // These checks answer 1 every time, so a script that waits on one of them finds it true at
      // once.
      return 1;
    case ScriptFn::get_char_handle_id:
      // Only the hero handle maps to the hero id; any other handle, and a call without arguments,
      // gets kOtherHandleId.
      return count >= 1 && arguments[0] == kHeroHandle ? kHeroHandleId : kOtherHandleId;
    case ScriptFn::get_char_handle:
      return count == 0 ? 0 : handleFor(arguments[0]);
    case ScriptFn::get_vemur_char:
    case ScriptFn::get_selected_hero:
      return kHeroHandle;
    case ScriptFn::randomize_int:
      // With fewer than two arguments the answer is 0 and the seed does not advance.
      return count >= 2 ? randomizeInt(arguments[0], arguments[1]) : 0;
    case ScriptFn::reset_local_timer:
      // The 64-bit script time is cut to 32 bits for the timer start.
      timerStart = static_cast<std::int32_t>(scriptTime());
      return 0;
    case ScriptFn::is_local_timer_greater_than:
      // The check is strict: with timerStart 100 and script time 150, argument 49 answers 1 and
      // argument 50 answers 0.
      return count >= 1 && scriptTime() - timerStart > arguments[0] ? 1 : 0;
    case ScriptFn::is_local_timer_between: {
      if (count < 2) return 0;
      const std::int64_t elapsed = scriptTime() - timerStart;
      // Both bounds count: with 50 ticks elapsed, (50, 60) and (40, 50) both answer 1.
      return arguments[0] <= elapsed && elapsed <= arguments[1] ? 1 : 0;
    }
    default:
      return 0;
  }
}

// (handleCounter + 0xA0000) * 16, then the counter rises; both wrap in 32 bits.
std::int32_t NullApi::freshHandle() {
  // Unsigned arithmetic makes the wrap defined: counter 1 gives (0xA0001 * 16) = 0xA00010 and
  // leaves the counter at 2.
  const auto counter = static_cast<std::uint32_t>(handleCounter);
  handleCounter = static_cast<std::int32_t>(counter + 1u);
  return static_cast<std::int32_t>((counter + 0xA0000u) * 16u);
}

std::int32_t NullApi::handleFor(std::int32_t id) {
  // The hero id answers the hero handle without an entry in handles.
  if (id == kHeroHandleId) return kHeroHandle;
  const auto known = handles.find(id);
  if (known != handles.end()) return known->second;
  // An unknown id gets a fresh handle that is kept, so later calls with the same id get the same
  // handle.
  const std::int32_t handle = freshHandle();
  handles.emplace(id, handle);
  return handle;
}

// A value from `from` on, below from + |to - from|, also when to < from. The
// seed advances on every call; a sum beyond the 32-bit range wraps.
std::int32_t NullApi::randomizeInt(std::int32_t from, std::int32_t to) {
  // A linear congruential step, wrapping modulo 2^32.
  randomSeed = randomSeed * 1103515245u + 12345u;
  // The difference is taken in 64 bits so that from = INT32_MIN, to = INT32_MAX cannot overflow.
  const std::int64_t difference = std::int64_t{to} - from;
  const std::int64_t span = difference < 0 ? -difference : difference;
  if (span == 0) return from;
  // The low 8 bits of the seed are dropped. For from 10, to 4, span is 6 and the answer lies in 10
  // to 15.
  const std::int64_t offset = (randomSeed >> 8) % span;
  // from + offset may pass INT32_MAX; the way through unsigned keeps that wrap defined.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(from + offset));
}

// script_time of the calling VM; 0 when no VM is calling.
std::int64_t NullApi::scriptTime() const {
  return currentVm ? currentVm->variables().globals[kGlobalScriptTime] : 0;
}

// Each forwarder copies its fixed arguments a0 to a3 into a local array; argc 255 takes any count
// and passes its pointer through unchanged.
#define KRV_FORWARD_0(n) return callGeneric(n, nullptr, 0);
#define KRV_FORWARD_1(n)                  \
  const std::int32_t forwarded[] = {a0}; \
  return callGeneric(n, forwarded, 1);
#define KRV_FORWARD_2(n)                      \
  const std::int32_t forwarded[] = {a0, a1}; \
  return callGeneric(n, forwarded, 2);
#define KRV_FORWARD_3(n)                          \
  const std::int32_t forwarded[] = {a0, a1, a2}; \
  return callGeneric(n, forwarded, 3);
#define KRV_FORWARD_4(n)                              \
  const std::int32_t forwarded[] = {a0, a1, a2, a3}; \
  return callGeneric(n, forwarded, 4);
#define KRV_FORWARD_255(n) return callGeneric(n, arguments, count);

// One definition per entry of the function table. KRV_SCRIPT_PARAMS_argc supplies the parameter
// list whose names the forwarders use.
#define KRV_SCRIPT_FUNCTION(n, name, argc, ...) \
  std::int32_t NullApi::name KRV_SCRIPT_PARAMS_##argc { KRV_FORWARD_##argc(n) }
#include "engine/script/script_functions.def"

}  // namespace halvex
