/*
 * Checks NullApi, a GameApi that sends every typed script function into one generic call. That
 * call counts each function, hands out handles from 0xA00010 in steps of 0x10, answers some
 * functions with 1 or the hero handle, rolls random numbers from a seed, and reads a local timer
 * from the calling VM's script_time global. Calls go either through dispatchScriptCall with a
 * vector of words or through the typed methods generated from script_functions.def. reset() clears
 * counts, handles, the log, the seed and the timer start, but keeps currentVm and callLogLimit.
 */
#include "engine/script/null_api.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <vector>

#include "engine/script/engine_globals.h"
#include "engine/script/game_variables.h"
#include "engine/script/script_dispatch.h"
#include "engine/script/script_function_table.h"
#include "engine/script/script_vm.h"

namespace halvex {
namespace {

// The ends of a 32-bit word, for the random and timer edge cases.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// The count passed is the vector's size, so a case can give too few or too many words on purpose.
std::int32_t call(NullApi& api, std::uint32_t function, std::vector<std::int32_t> arguments) {
  return dispatchScriptCall(api, function, arguments.data(), static_cast<std::uint32_t>(arguments.size()));
}

// A calling VM without a file: the timer functions read its variables.
class CallingVm {
 public:
  // vm is built on variables, which is declared first and therefore constructed first.
  explicit CallingVm(NullApi& api) : vm(api, variables) {}
  GameVariables variables;
  ScriptVm vm;
  // The timer functions read this slot of the VM's globals through currentVm.
  void setScriptTime(std::int32_t time) { variables.globals[kGlobalScriptTime] = time; }
};

// Records what reaches the generic call.
class NullGenericRecorder : public NullApi {
 public:
  struct Seen {
    std::uint32_t function;
    std::vector<std::int32_t> values;
    // The array pointer itself is kept so a test can see that an any-count call passes on the
    // caller's own array and that a zero-count call passes null.
    const std::int32_t* array;
  };
  std::vector<Seen> seen;
  std::int32_t callGeneric(std::uint32_t function, const std::int32_t* arguments, std::uint32_t count) override {
    seen.push_back({function, {arguments, arguments + count}, arguments});
    // Answering number + 1 lets each typed call's return be checked against its own number.
    return static_cast<std::int32_t>(function) + 1;
  }
};

// Argument k of function n is n*10+k, so function 7 with three words gets 71, 72 and 73; count 255
// gets the three-word array words.
#define KRV_CALL_0(api, name, n) api.name()
#define KRV_CALL_1(api, name, n) api.name(n * 10 + 1)
#define KRV_CALL_2(api, name, n) api.name(n * 10 + 1, n * 10 + 2)
#define KRV_CALL_3(api, name, n) api.name(n * 10 + 1, n * 10 + 2, n * 10 + 3)
#define KRV_CALL_4(api, name, n) api.name(n * 10 + 1, n * 10 + 2, n * 10 + 3, n * 10 + 4)
#define KRV_CALL_255(api, name, n) api.name(words, 3)

TEST(NullApi, EveryFunctionForwardsToTheOverriddenGenericCall) {
  NullGenericRecorder recorder;
  GameApi& api = recorder;
  const std::int32_t words[] = {-1, -2, -3};
  std::vector<std::uint32_t> numbers;
// Each row of script_functions.def expands to one typed call and records its number, so numbers
// lists the functions in the file's order and matches recorder.seen index by index.
#define KRV_SCRIPT_FUNCTION(n, name, argc, ...)          \
  EXPECT_EQ(KRV_CALL_##argc(api, name, n), n + 1) << #name; \
  numbers.push_back(n);
#include "engine/script/script_functions.def"

  // The recorder saw exactly one generic call per function in the table.
  ASSERT_EQ(recorder.seen.size(), kScriptFunctionCount);
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    const std::uint32_t n = numbers[i];
    const ScriptFunctionInfo& row = *scriptFunctionInfo(n);
    const NullGenericRecorder::Seen& seen = recorder.seen[i];
    SCOPED_TRACE(row.name);
    EXPECT_EQ(seen.function, n);
    // 255 marks a function of any count.
    if (row.argumentCount == 255) {
      EXPECT_EQ(seen.array, words);
      EXPECT_EQ(seen.values, (std::vector<std::int32_t>{-1, -2, -3}));
    } else if (row.argumentCount == 0) {
      EXPECT_EQ(seen.array, nullptr);
      EXPECT_TRUE(seen.values.empty());
    } else {
      std::vector<std::int32_t> expected;
      for (int k = 1; k <= row.argumentCount; ++k) expected.push_back(static_cast<std::int32_t>(n * 10 + k));
      EXPECT_EQ(seen.values, expected);
    }
  }
  // A function of any count passes a count of 0 on as well.
  api.fn_5(words, 0);
  EXPECT_EQ(recorder.seen.back().function, 5u);
  EXPECT_TRUE(recorder.seen.back().values.empty());
}

TEST(NullApi, AnswersByFunction) {
  // Every function called with its own count of zero words on a fresh
  // object: the handle makers give handles one after another, a few give 1
  // or the hero, the rest 0.
  const std::vector<std::uint32_t> handleMakers = {6,   48,  103, 106, 110, 146, 147, 150, 151, 154, 157,
                                                   160, 162, 164, 165, 172, 183, 200, 236, 244, 246};
  const std::set<std::uint32_t> answerOne = {37, 94, 168};
  const std::set<std::uint32_t> answerHero = {112, 114};
  // These functions have answers of their own and are left out of the loop, which is why
  // callCounts ends up six short of the function count.
  const std::set<std::uint32_t> ownRules = {102, 105, 211, 213, 297, 298};
  NullApi api;
  std::int32_t nextHandle = 0xA00010;
  for (std::uint32_t n = 0; n < kScriptFunctionCount; ++n) {
    const ScriptFunctionInfo& row = *scriptFunctionInfo(n);
    if (ownRules.count(n)) continue;
    SCOPED_TRACE(row.name);
    // Any-count functions are called with no words, the rest with exactly their own count of
    // zeros.
    const std::uint32_t count = row.argumentCount == 255 ? 0 : row.argumentCount;
    const std::vector<std::int32_t> zeros(count, 0);
    const std::int32_t result = dispatchScriptCall(api, n, zeros.data(), count);
    bool makesHandle = false;
    for (std::uint32_t maker : handleMakers) makesHandle = makesHandle || maker == n;
    if (makesHandle) {
      EXPECT_EQ(result, nextHandle);
      nextHandle += 0x10;
    } else if (answerOne.count(n)) {
      EXPECT_EQ(result, 1);
    } else if (answerHero.count(n)) {
      EXPECT_EQ(result, 0xA00000);
    } else {
      EXPECT_EQ(result, 0);
    }
  }
  // 21 handle makers each took the next handle, so the counter ends 21 steps of 0x10 past the
  // first.
  EXPECT_EQ(nextHandle, 0xA00010 + 0x10 * 21);
  EXPECT_EQ(api.callCounts.size(), kScriptFunctionCount - ownRules.size());
}

TEST(NullApi, ResetStartsHandlesCountsAndRandomAgain) {
  NullApi api;
  // Handles, a count for each function, a moved seed and a timer start of 55 are set up so that
  // reset has something to undo.
  call(api, ScriptFn::create_char, {1, 2, 3, 4});
  call(api, ScriptFn::get_char_handle, {7});
  call(api, ScriptFn::randomize_int, {0, 100});
  CallingVm caller(api);
  caller.setScriptTime(55);
  api.currentVm = &caller.vm;
  call(api, ScriptFn::reset_local_timer, {});
  EXPECT_EQ(api.timerStart, 55);

  api.reset();
  EXPECT_TRUE(api.callCounts.empty());
  EXPECT_TRUE(api.handles.empty());
  EXPECT_EQ(api.handleCounter, 1);
  EXPECT_EQ(api.randomSeed, 0x5EED1999u);
  EXPECT_EQ(api.timerStart, 0);
  // reset leaves currentVm pointing at the calling VM.
  EXPECT_EQ(api.currentVm, &caller.vm);

  EXPECT_EQ(call(api, ScriptFn::create_char, {1, 2, 3, 4}), 0xA00010);
  EXPECT_EQ(call(api, ScriptFn::create_item, {5}), 0xA00020);
  // Handles start again at 0xA00010, and create_char and create_item share the counter. The counts
  // are keyed by function number, 147 and 48.
  EXPECT_EQ(api.callCounts, (std::map<std::uint32_t, std::uint64_t>{{147, 1}, {48, 1}}));
}

TEST(NullApi, CharacterHandles) {
  NullApi api;
  EXPECT_EQ(call(api, ScriptFn::get_char_handle, {7}), 0xA00010);
  EXPECT_EQ(call(api, ScriptFn::get_char_handle, {7}), 0xA00010);
  // A repeated id gets its handle again; id 0x10000 gives the hero handle and takes no new one, so
  // id 8 gets the next handle, 0xA00020.
  EXPECT_EQ(call(api, ScriptFn::get_char_handle, {0x10000}), 0xA00000);  // the hero, no new handle
  EXPECT_EQ(call(api, ScriptFn::get_char_handle, {8}), 0xA00020);
  EXPECT_EQ(call(api, ScriptFn::get_char_handle, {}), 0);  // wrong count: generic call, no word
  EXPECT_EQ(api.handles, (std::map<std::int32_t, std::int32_t>{{7, 0xA00010}, {8, 0xA00020}}));
  // All five calls are counted, the wrong-count one included.
  EXPECT_EQ(api.callCounts[ScriptFn::get_char_handle], 5u);

  struct IdCase {
    std::vector<std::int32_t> arguments;
    std::int32_t id;
  };
  // The reverse lookup: the hero handle gives 0x10000 even with an extra word. Every other single
  // word, 0 included, gives 0x20000, and so does a call without words.
  const IdCase ids[] = {{{0xA00000}, 0x10000}, {{0xA00010}, 0x20000}, {{0}, 0x20000}, {{}, 0x20000},
                        {{0xA00000, 1}, 0x10000}};
  for (const IdCase& test : ids) {
    EXPECT_EQ(call(api, ScriptFn::get_char_handle_id, test.arguments), test.id) << test.arguments.size();
  }
}

TEST(NullApi, WrongCountIsCountedAndAnsweredAllTheSame) {
  NullApi api;
  // Wrong counts still reach the fixed answers, and each call is counted under its number.
  EXPECT_EQ(call(api, ScriptFn::create_char, {1, 2}), 0xA00010);
  EXPECT_EQ(call(api, ScriptFn::get_vemur_char, {3}), 0xA00000);
  EXPECT_EQ(call(api, ScriptFn::is_char_standing, {}), 1);
  EXPECT_EQ(api.callCounts,
            (std::map<std::uint32_t, std::uint64_t>{{147, 1}, {112, 1}, {37, 1}}));
  EXPECT_EQ(call(api, 400, {1}), 0);  // beyond the table
  // It is still counted, under 400.
  EXPECT_EQ(api.callCounts[400], 1u);
}

TEST(NullApi, RandomNumbersOfAFreshObject) {
  // seed' = seed * 1103515245 + 12345 (mod 2^32), the value from seed' >> 8:
  //   0x5EED1999 -> 0x4E16B45E, >> 8 = 5117620
  //   0x4E16B45E -> 0x8953A03F, >> 8 = 8999840
  //   0x8953A03F -> 0xE3289D0C, >> 8 = 14887069
  NullApi api;
  // The roll is a + (seed' >> 8) % |b - a|, with the span taken without 32-bit overflow and the
  // sum wrapped to 32 bits; a span of 0 gives a.
  EXPECT_EQ(call(api, ScriptFn::randomize_int, {0, 100}), 20);  // 5117620 % 100
  EXPECT_EQ(api.randomSeed, 0x4E16B45Eu);
  EXPECT_EQ(call(api, ScriptFn::randomize_int, {0, 100}), 40);  // 8999840 % 100
  EXPECT_EQ(call(api, ScriptFn::randomize_int, {-50, 50}), 19);  // -50 + 14887069 % 100

  struct Case {
    std::vector<std::int32_t> arguments;
    std::vector<std::int32_t> results;  // of the first calls on a fresh object
    std::uint32_t seedAfter;
  };
  // For {kMax, kMin} the span is 2^32 - 1, so 5117620 stays whole and kMax + 5117620 wraps to kMin
  // + 5117620 - 1. For {10, 5} the span is 5: 5117620 % 5 and 8999840 % 5 are 0 and 14887069 % 5
  // is 4.
  const Case cases[] = {
      // A span of 0 answers the start but still moves the seed.
      {{5, 5}, {5, 5}, 0x8953A03F},
      // Below the start: from 10 up to 14.
      {{10, 5}, {10, 10, 14}, 0xE3289D0C},
      {{-3, 3}, {-3 + 5117620 % 6, -3 + 8999840 % 6}, 0x8953A03F},
      // Fewer than two words: 0, and the seed stays.
      {{}, {0}, 0x5EED1999},
      {{100}, {0, 0}, 0x5EED1999},
      // Spans beyond 32 bits; a sum beyond the top wraps around.
      {{kMin, kMax}, {kMin + 5117620}, 0x4E16B45E},
      {{kMax, kMin}, {kMin + 5117620 - 1}, 0x4E16B45E},
      {{kMax - 10, kMax}, {kMax - 10 + 5117620 % 10}, 0x4E16B45E},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.arguments.size() > 1 ? test.arguments[0] : -1);
    // Each case starts from a fresh object, so its results follow from the seed 0x5EED1999.
    NullApi fresh;
    for (std::int32_t expected : test.results) EXPECT_EQ(call(fresh, ScriptFn::randomize_int, test.arguments), expected);
    EXPECT_EQ(fresh.randomSeed, test.seedAfter);
  }
  // Three words are a wrong count: the generic call still rolls.
  NullApi three;
  EXPECT_EQ(call(three, ScriptFn::randomize_int, {0, 100, 7}), 20);
}

TEST(NullApi, LocalTimerReadsTheCallingVmsClock) {
  NullApi api;
  CallingVm vm(api);
  api.currentVm = &vm.vm;
  vm.setScriptTime(100);
  // reset_local_timer answers 0 and stores the VM's current script_time as the start.
  EXPECT_EQ(call(api, ScriptFn::reset_local_timer, {}), 0);
  EXPECT_EQ(api.timerStart, 100);
  vm.setScriptTime(150);  // 50 elapsed

  struct Case {
    std::uint32_t function;
    std::vector<std::int32_t> arguments;
    std::int32_t result;
  };
  // greater_than is strict, so elapsed 50 passes 49 but not 50. between includes both ends and is
  // false for a reversed pair. Too few words give 0, and a third word is ignored.
  const Case elapsed50[] = {
      {ScriptFn::is_local_timer_greater_than, {49}, 1},
      {ScriptFn::is_local_timer_greater_than, {50}, 0},
      {ScriptFn::is_local_timer_greater_than, {}, 0},
      {ScriptFn::is_local_timer_between, {50, 60}, 1},
      {ScriptFn::is_local_timer_between, {40, 50}, 1},
      {ScriptFn::is_local_timer_between, {51, 60}, 0},
      {ScriptFn::is_local_timer_between, {40, 49}, 0},
      {ScriptFn::is_local_timer_between, {60, 40}, 0},
      {ScriptFn::is_local_timer_between, {50}, 0},
      {ScriptFn::is_local_timer_between, {50, 50, 0}, 1},  // wrong count, answered all the same
  };
  for (const Case& test : elapsed50) {
    EXPECT_EQ(call(api, test.function, test.arguments), test.result)
        << test.function << " " << test.arguments.size();
  }

  // Without a calling VM the clock stands at 0.
  api.currentVm = nullptr;
  // Without a VM the clock reads 0, so elapsed against the old start of 100 is -100: greater than
  // -101, but not greater than -100.
  EXPECT_EQ(call(api, ScriptFn::is_local_timer_greater_than, {-101}), 1);
  EXPECT_EQ(call(api, ScriptFn::is_local_timer_greater_than, {-100}), 0);
  EXPECT_EQ(call(api, ScriptFn::is_local_timer_between, {-100, -100}), 1);
  EXPECT_EQ(call(api, ScriptFn::reset_local_timer, {}), 0);
  // Resetting now takes the clock's 0 as the start, so elapsed becomes 0.
  EXPECT_EQ(api.timerStart, 0);
  EXPECT_EQ(call(api, ScriptFn::is_local_timer_greater_than, {-1}), 1);
  EXPECT_EQ(call(api, ScriptFn::is_local_timer_greater_than, {0}), 0);
  EXPECT_EQ(call(api, ScriptFn::is_local_timer_between, {0, 0}), 1);
}

TEST(NullApi, LocalTimerDifferenceDoesNotWrap) {
  NullApi api;
  CallingVm vm(api);
  api.currentVm = &vm.vm;
  vm.setScriptTime(kMax);
  call(api, ScriptFn::reset_local_timer, {});
  vm.setScriptTime(kMin);  // kMin - kMax is far below any 32-bit word
  // Elapsed is kMin - kMax, about -2^32 and below every argument, so both checks fail; kept in 32
  // bits it would wrap to 1.
  EXPECT_EQ(call(api, ScriptFn::is_local_timer_greater_than, {kMin}), 0);
  EXPECT_EQ(call(api, ScriptFn::is_local_timer_between, {kMin, kMax}), 0);

  vm.setScriptTime(kMin);
  call(api, ScriptFn::reset_local_timer, {});
  vm.setScriptTime(kMax);
  // Elapsed is 2^32 - 1, above kMax, so greater_than holds, while between fails because the value
  // lies past kMax.
  EXPECT_EQ(call(api, ScriptFn::is_local_timer_greater_than, {kMax}), 1);
  EXPECT_EQ(call(api, ScriptFn::is_local_timer_between, {kMin, kMax}), 0);
}

TEST(NullApi, CallLogKeepsUpToItsLimit) {
  NullApi api;
  call(api, ScriptFn::create_char, {1, 2, 3, 4});
  EXPECT_TRUE(api.callLog.empty());  // limit 0

  api.callLogLimit = 2;
  call(api, ScriptFn::get_vemur_char, {});
  call(api, ScriptFn::randomize_int, {5, 5});
  call(api, ScriptFn::create_item, {9});
  // With a limit of 2 only the next two calls are kept; create_item is counted but not logged.
  // Each entry holds the function, its words and its result, and randomize_int(5, 5) logs 5.
  ASSERT_EQ(api.callLog.size(), 2u);
  EXPECT_EQ(api.callLog[0].function, ScriptFn::get_vemur_char);
  EXPECT_TRUE(api.callLog[0].arguments.empty());
  EXPECT_EQ(api.callLog[0].result, 0xA00000);
  EXPECT_EQ(api.callLog[1].function, ScriptFn::randomize_int);
  EXPECT_EQ(api.callLog[1].arguments, (std::vector<std::int32_t>{5, 5}));
  EXPECT_EQ(api.callLog[1].result, 5);
  EXPECT_EQ(api.callCounts[ScriptFn::create_item], 1u);
  api.reset();
  EXPECT_TRUE(api.callLog.empty());
  // reset empties the log but keeps the limit.
  EXPECT_EQ(api.callLogLimit, 2u);
}

}  // namespace
}  // namespace halvex
