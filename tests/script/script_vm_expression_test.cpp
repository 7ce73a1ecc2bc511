// Expressions of the script VM: strictly left to right, no precedence,
// 32-bit wrap-around, division faults answered without trapping, logical
// terms that skip their right-hand side.

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <limits>
#include <string>

#include "tests/script/script_vm_rig.h"

namespace halvex {
namespace {

constexpr std::int32_t kWordMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kWordMin = std::numeric_limits<std::int32_t>::min();

struct ExpressionCase {
  const char* expression;
  std::int32_t value;
  std::uint64_t calls = 0;            // script-function calls made while evaluating
  std::uint64_t divisionsByZero = 0;
};

const ExpressionCase kCases[] = {
    // An operator before the first value applies to the second; a value
    // without an operator replaces the accumulator.
    {"- 5 3", 2},
    {"5 3", 3},
    {"5 - 3", 2},
    {"2 + 3 * 4", 20},
    {"1 +", 1},
    {"+ 4", 4},
    {"5 + 6 7", 7},
    // not turns an operand into 1 or 0.
    {"not word(zero)", 1},
    {"not word(seven)", 0},
    {"not call is_char_standing(0)", 0, 1},
    {"word(seven) - not word(zero)", 6},
    // Wrap-around in 32 bits.
    {"0x7FFFFFFF + 1", kWordMin},
    {"-2147483648 - 1", kWordMax},
    {"0x10000 * 0x10000", 0},
    {"0x7FFFFFFF * 2", -2},
    {"-2147483648 * -1", kWordMin},
    // Division and remainder truncate; faults give 0 or the only answer that fits.
    {"7 / 2", 3},
    {"-7 / 2", -3},
    {"-7 % 2", -1},
    {"7 % -2", 1},
    {"5 / 0", 0, 0, 1},
    {"5 % 0", 0, 0, 1},
    {"0 / 0 + 3", 3, 0, 1},
    {"-2147483648 / -1", kWordMin},
    {"-2147483648 % -1", 0},
    {"6 | 9", 15},
    {"6 & 3", 2},
    // Comparisons, signed, accumulator on the left.
    {"3 <= 3", 1},
    {"4 <= 3", 0},
    {"3 >= 4", 0},
    {"3 == 3", 1},
    {"3 != 3", 0},
    {"-1 < 0", 1},
    {"0x80000000 > 1", 0},
    {"2 > 1 + 5", 6},
    // Logical terms: and skips its side on 0, or on anything else; the
    // result is 0 or 1 and clears a pending operator.
    {"0 and (call is_char_standing(0))", 0},
    {"3 and (5)", 1},
    {"3 and (0)", 0},
    {"0 or (0)", 0},
    {"0 or (7)", 1},
    {"2 or (call is_char_standing(0))", 1},
    {"0 or (call is_char_standing(0))", 1, 1},
    {"and (1)", 0},
    {"or (0 - 5)", 1},
    {"1 and (0 or (1))", 1},
    {"1 and (1) + 4", 5},
    {"5 + and (1) 2", 2},
    {"word(seven) > 6 and (word(zero) == 0)", 1},
    // Operands.
    {"var(script_time)", 0},
    {"fnref(5)", 0x0F000005},
    {"fnref(0xFFFFFFFF)", 0x0EFFFFFF},
    {"addr(seven)", 0x0DA00000 + 4 * 2},
    {"word(table)[2]", 30},
    {"word(table)[word(zero) - 1]", 7},
    {"call randomize_int(10, 5)", 10, 1},
};

constexpr const char* kData = R"(
  data {
    result: word 0
    zero:   word 0
    seven:  word 7
    table:  word 10 20 30
  }
)";

TEST(ScriptVmExpression, TermsLeftToRight) {
  for (const ExpressionCase& test : kCases) {
    SCOPED_TRACE(test.expression);
    vmtest::VmRig rig(std::string("script { word(result) = ") + test.expression + " }\n" + kData);
    EXPECT_EQ(rig.vm.runInit(), kRunDone);
    EXPECT_EQ(rig.word("result"), test.value);
    EXPECT_EQ(rig.vm.counters().callsMade, test.calls);
    EXPECT_EQ(rig.vm.counters().divisionsByZero, test.divisionsByZero);
  }
}

// The same kinds of expression with data words for values, as most scripts
// write them: values, operators and chains of them taken in turn exactly
// as with constants, whether every term is a plain word or not.
TEST(ScriptVmExpression, DataWordsAsValues) {
  const ExpressionCase cases[] = {
      {"word(five) - word(three)", 2},
      {"- word(five) word(three)", 2},
      {"word(five) word(three)", 3},
      {"word(two) + word(three) * word(four)", 20},
      {"word(two) + 3 * word(four) - 1", 19},
      {"word(two) +", 2},
      {"+ word(four)", 4},
      {"word(five) + word(two) word(three)", 3},
      {"word(two) + word(three) word(four) * word(two)", 8},
      {"word(biggest) + 1", kWordMin},
      {"word(smallest) / word(minusOne)", kWordMin},
      {"word(smallest) % word(minusOne)", 0},
      {"word(five) / word(zero) + 3", 3, 0, 1},
      {"word(two) > word(three) + word(five)", 5},
      {"word(two) + not word(zero) * word(five)", 15},
      {"word(three) * word(table)[1] - word(two)", 58},
      {"word(three) == 3 and (word(two) < word(three))", 1},
      {"word(zero) and (call is_char_standing(0)) + word(two)", 2},
  };
  for (const ExpressionCase& test : cases) {
    SCOPED_TRACE(test.expression);
    vmtest::VmRig rig(std::string("script { word(result) = ") + test.expression + R"( }
      data {
        result: word 0  zero: word 0  two: word 2  three: word 3  four: word 4  five: word 5
        minusOne: word -1  biggest: word 0x7FFFFFFF  smallest: word 0x80000000  table: word 10 20 30
      }
    )");
    EXPECT_EQ(rig.vm.runInit(), kRunDone);
    EXPECT_EQ(rig.word("result"), test.value);
    EXPECT_EQ(rig.vm.counters().callsMade, test.calls);
    EXPECT_EQ(rig.vm.counters().divisionsByZero, test.divisionsByZero);
  }
}

struct AssignmentCase {
  const char* operation;
  std::int32_t before;
  std::int32_t after;
};

TEST(ScriptVmAssignment, OperatorsWrapOnEveryKindOfTarget) {
  const AssignmentCase cases[] = {
      {"++", kWordMax, kWordMin},   {"--", kWordMin, kWordMax},   {"+= 1", kWordMax, kWordMin}, {"-= 1", kWordMin, kWordMax},
      {"+= -3", 1, -2},     {"-= -3", 1, 4},      {"= 5", 9, 5},        {"|= 6", 9, 15},
      {"&= 3", 6, 2},       {"++", -1, 0},
  };
  const char* targets[] = {"word(x)", "word(table)[1]", "var(script_object)", "var(4, 9, 8)"};
  for (const AssignmentCase& test : cases) {
    for (std::size_t which = 0; which < std::size(targets); ++which) {
      const char* target = targets[which];
      SCOPED_TRACE(std::string(target) + " " + test.operation);
      vmtest::VmRig rig(std::string("script { ") + target + " " + test.operation + R"( }
        data { x: word 0  table: word 0 0 }
      )");
      rig.setWord("x", test.before);
      rig.vm.setDataWord(rig.module.dataLabel("table") + 1, test.before);
      rig.variables.globals[37] = test.before;
      rig.variables.setRoomWord("gebiet/raum", 8, test.before);
      EXPECT_EQ(rig.vm.runInit(), kRunDone);
      const std::int32_t results[] = {rig.word("x"), rig.vm.dataWord(rig.module.dataLabel("table") + 1),
                                      rig.variables.globals[37], rig.variables.getRoomWord("gebiet/raum", 8)};
      EXPECT_EQ(results[which], test.after);
    }
  }
}

TEST(ScriptVmAssignment, FaultyTargetsStillEvaluateTheirRightHandSide) {
  vmtest::VmRig rig(R"(
    script {
      word(table)[100] = call is_char_standing(0)   # beyond the data
      word(table)[-1] += call is_char_standing(0)   # the word before the table: x
      word(table)[-2] ++                            # before the data
      var(2, 1, 0) = call is_char_standing(0)       # globals have kind 0 only
      var(2, 0, 102) ++                             # there are 102 globals
    }
    data { x: word 9  table: word 0 0 0 }
  )",
                    "r", "l");
  EXPECT_EQ(rig.vm.runInit(), kRunDone);
  EXPECT_EQ(rig.vm.counters().callsMade, 3u);
  EXPECT_EQ(rig.word("x"), 10);
  EXPECT_EQ(rig.vm.counters().dataOutside, 2u);
  // A refused variable is missed when its old value is read and again when
  // it is written.
  EXPECT_EQ(rig.vm.counters().variableMisses, 4u);
}

}  // namespace
}  // namespace halvex
