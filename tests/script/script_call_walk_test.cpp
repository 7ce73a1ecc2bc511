// The reference walk: every script-function call of a parsed file, found
// without running it, with a summary of its arguments.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/script/script_call_walk.h"
#include "tests/kit/messages.h"
#include "tests/script/script_vm_rig.h"

namespace halvex {
namespace {

// Gathers calls in the order the walker reports them, pushing each one from the callback.
std::vector<ScriptCallRef> callsOf(const SctFile& file) {
  std::vector<ScriptCallRef> calls;
  walkScriptCalls(file, [&](const ScriptCallRef& call) { calls.push_back(call); });
  return calls;
}

std::vector<std::uint32_t> functionsOf(const std::vector<ScriptCallRef>& calls) {
  std::vector<std::uint32_t> functions;
  for (const ScriptCallRef& call : calls) functions.push_back(call.function);
  return functions;
}

// The expected order shows a call reported before the calls in its arguments, and arguments taken
// left to right. Conditions come before bodies, a subscript before the assigned value, and an
// inner script's calls after its enclosing script's calls but before the next script's. Neither
// run nor plain assignment adds anything.
TEST(ScriptCallWalk, ReportsCallsInCodeOrderOuterCallsFirst) {
  const SctFile file = vmtest::loadText(R"(
    script first {
      call 10(call 11(call 12()), call 13())
      if (call 14() == call 15()) { call 16() }
      while (word(x) < 3 and (call 17())) { word(x) += call 18() }
      word(t)[call 19()] = call 20()
      switch (call 21()) { case 1: call 22() }
      run 1
      word(x) = 5
      script inner { call 23() }
    }
    script second { call 24() }
    data { x: word 0  t: word 0 0 }
  )");
  ASSERT_EQ(file.scripts.size(), 3u);  // inner is a script of its own, reached through first
  EXPECT_EQ(functionsOf(callsOf(file)),
            (std::vector<std::uint32_t>{10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24}));
}

TEST(ScriptCallWalk, ScriptCallsAndPlainAssignmentsReportNothing) {
  // Neither run, return nor a plain assignment counts as a call, so both scripts report nothing.
  const SctFile file = vmtest::loadText("script { run 1  word(x) = 2 }  script { return }  data { x: word 0 }");
  EXPECT_TRUE(callsOf(file).empty());
}

TEST(ScriptCallWalk, SummarisesEachArgument) {
  const SctFile file = vmtest::loadText(R"(
    script {
      call 30(-1, 1 + 2, addr(sword), not addr(sword), addr(sword) + 0, word(n), var(time), call 31(), 0x7FFFFFFF)
    }
    data { n: word 5  sword: string "Schwert" }
  )");
  const std::vector<ScriptCallRef> calls = callsOf(file);
  // The two calls are 30 and the 31 nested in its arguments. Call 31 takes no arguments.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_TRUE(calls[1].arguments.empty());

  struct Expected {
    ScriptCallArgKind kind;
    std::int32_t value;
    const char* text;
  };
  using Kind = ScriptCallArgKind;
  // Only bare literals summarise as Constant with their value, including -1 and 0x7FFFFFFF. A
  // plain addr of a string becomes DataString with its data word index and text: sword is word 1
  // because n occupies word 0. Arithmetic, negation, word and var reads, and nested calls all
  // become Other with value 0 and no text.
  const Expected expected[] = {
      {Kind::Constant, -1, ""},       {Kind::Other, 0, ""},    {Kind::DataString, 1, "Schwert"},
      {Kind::Other, 0, ""},           {Kind::Other, 0, ""},    {Kind::Other, 0, ""},
      {Kind::Other, 0, ""},           {Kind::Other, 0, ""},    {Kind::Constant, 0x7FFFFFFF, ""},
  };
  const std::vector<ScriptCallArg>& arguments = calls[0].arguments;
  ASSERT_EQ(arguments.size(), std::size(expected));
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(arguments[i].kind, expected[i].kind);
    EXPECT_EQ(arguments[i].value, expected[i].value);
    EXPECT_EQ(arguments[i].text, expected[i].text);
  }
}

TEST(ScriptCallWalk, AStringArgumentOutsideTheDataOrWithoutItsEndThrows) {
  // The last word of the data holds four letters and no NUL.
  const SctFile open = vmtest::loadText("script { call 40(addr(text)) }  data { word 0  text: chars \"abcd\" }");
  // The walk reads each string argument's text as it goes. A string with no NUL inside the data
  // therefore throws, and the message names its starting word.
  EXPECT_EQ(kit::messageOf([&] { callsOf(open); }), "SCT: Zeichenkette ab Datenwort 1 ohne Nullbyte");

  // loadSct keeps data indexes inside the data; a file cut short after
  // loading is the only way to point outside.
  SctFile cut = vmtest::loadText("script { call 40(addr(text)) }  data { word 0  text: string \"ab\" }");
  // Cuts the data so that word 1 no longer lies inside it.
  cut.data.resize(4);
  EXPECT_EQ(kit::messageOf([&] { callsOf(cut); }), "SCT: Datenwort 1 außerhalb der Daten");
}

}  // namespace
}  // namespace halvex
