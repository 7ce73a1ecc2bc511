// Control flow of the script VM: if and else, while with its round limit,
// switch, break and return, script calls, the step and nesting limits, and
// the runs.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/script/engine_globals.h"
#include "tests/script/script_vm_rig.h"

namespace halvex {
namespace {

using vmtest::VmRig;

TEST(ScriptVmFlow, ElseSeesTheLatestIfOfItsOwnFrame) {
  VmRig rig(R"(
    script {
      if (0) { word(a) = 1 }
      { if (1) {} }                     # an if in a nested frame does not count here
      while (word(n) < 2) { word(n) ++ }
      else { word(b) = 1 }              # the latest if of this frame was false
      else { word(c) = 1 }              # that if is used up: stray
      if (1) {}
      else { word(d) = 1 }
      if (1) { else { word(e) = 1 } }   # a fresh frame has seen no if: stray
      while (word(m) < 2) {
        word(m) ++
        else { word(f) ++ }             # each round starts without an if: stray twice
        if (0) {}
      }
    }
    data { a: word 0  b: word 0  c: word 0  d: word 0  e: word 0  f: word 0  n: word 0  m: word 0 }
  )");
  EXPECT_EQ(rig.vm.runInit(), kRunDone);
  EXPECT_EQ(rig.words({"a", "b", "c", "d", "e", "f", "m"}), (std::vector<std::int32_t>{0, 1, 0, 0, 0, 0, 2}));
  EXPECT_EQ(rig.vm.counters().strayElses, 4u);
}

TEST(ScriptVmFlow, WhileRunsItsBodyAtMostAThousandTimesPerEntry) {
  VmRig rig(R"(
    script {
      while (1) { word(n) ++ }
      while (word(m) < 5) { word(m) ++ }
      while (call is_char_standing(0)) {}
    }
    script again { run 0 }
    data { n: word 0  m: word 0 }
  )");
  EXPECT_EQ(rig.vm.runInit(), kRunDone);
  EXPECT_EQ(rig.word("n"), 1000);
  EXPECT_EQ(rig.word("m"), 5);
  EXPECT_EQ(rig.vm.counters().whileLimitHits, 2u);
  // The condition is tested on entry and before rounds 2 to 1000, not after
  // the last.
  EXPECT_EQ(rig.vm.counters().callsMade, 1000u);

  // Every entry has its own thousand rounds.
  EXPECT_EQ(rig.vm.runScript(1), kRunDone);
  EXPECT_EQ(rig.word("n"), 2000);
  EXPECT_EQ(rig.vm.counters().whileLimitHits, 4u);
}

struct SwitchCase {
  std::int32_t selector;
  const char* reached;  // the letters of the words raised
};

TEST(ScriptVmFlow, SwitchEntersAtItsCaseAndFallsThrough) {
  const SwitchCase withDefault[] = {{1, "ab"}, {2, "b"}, {3, "cde"}, {9, "de"}, {5, "e"}, {4, ""}};
  const SwitchCase withoutDefault[] = {{1, "ab"}, {2, "ab"}, {3, ""}};
  VmRig rig(R"(
    script {
      switch (word(selector)) {
        case 1: word(a) ++
        case 2: word(b) ++; break
        case 3: word(c) ++
        default: word(d) ++
        case 5: { word(e) ++ }
        case 4:                          # the end of the block
      }
      word(after) ++
    }
    script {
      switch (word(selector)) {
        case 1: case 2: word(a) ++
        case 1: word(b) ++               # the first case of a value wins
      }
      word(after) ++
    }
    data { selector: word 0  a: word 0  b: word 0  c: word 0  d: word 0  e: word 0  after: word 0 }
  )");
  const auto check = [&rig](std::uint32_t script, const SwitchCase& test) {
    SCOPED_TRACE(std::to_string(script) + ": " + std::to_string(test.selector));
    for (const char* name : {"a", "b", "c", "d", "e", "after"}) rig.setWord(name, 0);
    rig.setWord("selector", test.selector);
    EXPECT_EQ(rig.vm.runScript(script), kRunDone);
    std::string reached;
    for (const char* name : {"a", "b", "c", "d", "e"}) {
      if (rig.word(name) != 0) reached += name;
    }
    EXPECT_EQ(reached, test.reached);
    EXPECT_EQ(rig.word("after"), 1);
  };
  for (const SwitchCase& test : withDefault) check(0, test);
  for (const SwitchCase& test : withoutDefault) check(1, test);
  EXPECT_EQ(rig.vm.counters().strayBreaks, 0u);
}

TEST(ScriptVmFlow, BreakLeavesTheInnermostLoopOrSwitchOfItsScript) {
  VmRig rig(R"(
    script {
      while (1) {
        word(n) ++
        if (word(n) == 3) { { break } }
      }
      while (word(m) < 2) {
        word(m) ++
        switch (1) { case 1: break }     # leaves the switch only
        word(inSwitchLoop) ++
        run helper
      }
      break                              # no loop: stray, the script goes on
      word(after) ++
    }
    script helper {
      break                              # the caller's loop is not its own
      word(h) ++
    }
    data { n: word 0  m: word 0  inSwitchLoop: word 0  h: word 0  after: word 0 }
  )");
  EXPECT_EQ(rig.vm.runInit(), kRunDone);
  EXPECT_EQ(rig.words({"n", "m", "inSwitchLoop", "h", "after"}), (std::vector<std::int32_t>{3, 2, 2, 2, 1}));
  EXPECT_EQ(rig.vm.counters().whileLimitHits, 0u);
  EXPECT_EQ(rig.vm.counters().strayBreaks, 3u);
}

// Every kind of statement in one program, with what it leaves in the data
// and the statements it counts: 1 + 1 for the first assignment and the
// while, 5 a round for three rounds (the assignment, the if, the else, the
// branch taken, the increment), 3 for the switch, the case and the break,
// 1 for the call, 2 for the block and the script call, 2 in the helper up
// to its return.
TEST(ScriptVmFlow, EveryKindOfStatement) {
  VmRig rig(R"(
    script {
      word(i) = 0
      while (word(i) < 3) {
        word(sum) += word(i) * 2 + 1
        if (word(i) == 1) { word(ones) ++ } else { word(others) ++ }
        word(i) ++
      }
      switch (word(sum)) {
        case 9: word(nine) ++; break
        default: word(other) ++
      }
      call is_char_standing(0)
      { run helper }
    }
    script helper {
      word(h) = word(table)[word(ones) + 1] - word(others)
      return
      word(h) = 99
    }
    data { i: word 0  sum: word 0  ones: word 0  others: word 0  nine: word 0  other: word 0  h: word 0
           table: word 10 20 30 }
  )");
  EXPECT_EQ(rig.vm.runInit(), kRunDone);
  EXPECT_EQ(rig.words({"i", "sum", "ones", "others", "nine", "other", "h"}),
            (std::vector<std::int32_t>{3, 9, 1, 2, 1, 0, 28}));
  const ScriptVmCounters& counters = rig.vm.counters();
  EXPECT_EQ(counters.statementsExecuted, 25u);
  EXPECT_EQ(counters.callsMade, 1u);
  EXPECT_EQ(counters.strayElses + counters.strayBreaks + counters.whileLimitHits + counters.dataOutside, 0u);
  EXPECT_TRUE(rig.vm.frames().empty());
}

TEST(ScriptVmFlow, ReturnLeavesTheInnermostScript) {
  VmRig rig(R"(
    script {
      run sub
      word(a) ++
      return
      word(b) ++
    }
    script sub {
      while (1) { { if (1) { return } } }
      word(c) ++
    }
    data { a: word 0  b: word 0  c: word 0 }
  )");
  EXPECT_EQ(rig.vm.runInit(), kRunDone);
  EXPECT_EQ(rig.words({"a", "b", "c"}), (std::vector<std::int32_t>{1, 0, 0}));
  EXPECT_TRUE(rig.vm.frames().empty());
}

TEST(ScriptVmFlow, ScriptCallsNestThirtyTwoDeep) {
  VmRig rig(R"(
    script self {
      word(down) ++
      run self
      word(up) ++
    }
    script { run 9; run 0xFFFFFFFF; word(after) ++ }
    data { down: word 0  up: word 0  after: word 0 }
  )");
  EXPECT_EQ(rig.vm.runInit(), kRunDone);
  EXPECT_EQ(rig.word("down"), 32);
  EXPECT_EQ(rig.word("up"), 32);
  EXPECT_EQ(rig.vm.counters().depthOverflows, 1u);

  // Script numbers are unsigned: 0xFFFFFFFF is outside like 9.
  EXPECT_EQ(rig.vm.runScript(1), kRunDone);
  EXPECT_EQ(rig.word("after"), 1);
  EXPECT_EQ(rig.vm.counters().badScriptIndexes, 2u);
  EXPECT_EQ(rig.vm.runScript(2), kRunDone);
  EXPECT_EQ(rig.vm.counters().badScriptIndexes, 3u);
  EXPECT_EQ(rig.vm.counters().runs, 3u);
}

// 999 loops of 1001 steps each (the while statement and the ends of its
// 1000 rounds) and the end of the script frame: a million steps.
std::string millionSteps(const char* extra) {
  std::string text = "script {\n";
  for (int i = 0; i < 999; ++i) text += "while (1) {}\n";
  return text + extra + "}\ndata { x: word 0 }\n";
}

TEST(ScriptVmFlow, StepLimitAbortsTheRunAfterAMillionSteps) {
  VmRig exact(millionSteps(""));
  EXPECT_EQ(exact.vm.runInit(), kRunDone);
  EXPECT_EQ(exact.vm.counters().whileLimitHits, 999u);
  EXPECT_EQ(exact.vm.counters().stepLimitAborts, 0u);

  VmRig over(millionSteps("word(x) = 1\n"));
  EXPECT_EQ(over.vm.runInit(), kRunAborted);
  EXPECT_EQ(over.vm.counters().stepLimitAborts, 1u);
  EXPECT_EQ(over.vm.counters().whileLimitHits, 999u);
  // The assignment was step 1,000,000; the end of the script frame is one
  // step too many.
  EXPECT_EQ(over.vm.counters().statementsExecuted, 1000u);
  EXPECT_EQ(over.word("x"), 1);
  EXPECT_TRUE(over.vm.frames().empty());
  EXPECT_EQ(over.vm.frames().depth, 0u);

  // Every run counts its steps afresh.
  EXPECT_EQ(exact.vm.runScript(0), kRunDone);
}

TEST(ScriptVmRuns, ResultsAndTheScriptClock) {
  NullApi api;
  GameVariables variables;
  ScriptVm vm(api, variables);
  // Without a file every run answers 3; tick still moves the clock and
  // runScript2 still stops it.
  variables.globals[kGlobalScriptTime] = 7;
  EXPECT_EQ(vm.tick(5), kRunNoScript);
  EXPECT_EQ(variables.globals[kGlobalScriptTime], 12);
  EXPECT_EQ(vm.runScript2(), kRunNoScript);
  EXPECT_EQ(variables.globals[kGlobalScriptTime], 0);
  EXPECT_EQ(vm.runScript(0), kRunNoScript);
  variables.globals[kGlobalScriptTime] = 7;
  EXPECT_EQ(vm.runInit(), kRunNoScript);
  EXPECT_EQ(variables.globals[kGlobalScriptTime], 0);
  EXPECT_EQ(vm.counters().runs, 0u);

  const SctFile one = vmtest::loadText("script { word(t) = var(script_time) }  data { t: word 0 }");
  vm.load(one, "a/b", "a");
  variables.globals[kGlobalScriptTime] = std::numeric_limits<std::int32_t>::max();
  EXPECT_EQ(vm.tick(1), kRunNoScript);
  EXPECT_EQ(variables.globals[kGlobalScriptTime], std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(vm.runScript2(), kRunNoScript);

  const SctFile three = vmtest::loadText(R"(
    script { word(s) = 0 }
    script { word(s) = var(script_time) }
    script { word(s) = 2 }
    data { s: word 9 }
  )");
  vm.load(three, "a/b", "a");
  EXPECT_EQ(vm.runInit(), kRunDone);
  EXPECT_EQ(vm.dataWord(0), 0);
  EXPECT_EQ(vm.tick(3), kRunDone);
  EXPECT_EQ(vm.tick(4), kRunDone);
  EXPECT_EQ(vm.dataWord(0), 7);
  EXPECT_EQ(vm.runScript2(), kRunDone);
  EXPECT_EQ(vm.dataWord(0), 2);
  EXPECT_EQ(variables.globals[kGlobalScriptTime], 0);
  EXPECT_EQ(vm.counters().runs, 4u);
}

}  // namespace
}  // namespace halvex
