/*
 * Tests the low-level text helpers that the settings reader builds on: blank trimming, yes/no
 * words and whole 32-bit integers. The two parsers report whether the whole text matched and must
 * leave their output untouched when it did not.
 */
#include "common/text_values.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace halvex {
namespace {

using namespace std::string_literals;

// Only space, tab and CR are trimmed from the ends; vertical tab, form feed, NUL and any inner CR
// LF stay.
TEST(TextValues, TrimBlanksDropsBlanksTabsAndCarriageReturnsOnly) {
  EXPECT_EQ(trimBlanks(" \t a b \r\r"), "a b");
  EXPECT_EQ(trimBlanks("\va\f"), "\va\f");
  EXPECT_EQ(trimBlanks("x\r\ny"), "x\r\ny");
  EXPECT_EQ(trimBlanks(" \t\r "), "");
  EXPECT_EQ(trimBlanks(" \0 "s), "\0"s);
}

// The yes and no words match in any case, but only as the whole text: a leading blank, a trailing
// NUL or an extra letter refuses them.
TEST(TextValues, ParseYesNo) {
  struct Case {
    std::string text;
    bool matches;
    bool value;
  };
  const Case cases[] = {
      {"1", true, true},       {"ja", true, true},          {"ein", true, true},   {"an", true, true},
      {"true", true, true},    {"on", true, true},          {"yes", true, true},   {"JA", true, true},
      {"On", true, true},      {"0", true, false},          {"nein", true, false}, {"aus", true, false},
      {"false", true, false},  {"off", true, false},        {"no", true, false},   {"NEIN", true, false},
      {"", false, false},      {"jein", false, false},      {" ja", false, false}, {"2", false, false},
      {"ja\0"s, false, false}, {"j\xC3\xA4", false, false},
  };
  for (const Case& c : cases) {
    // Each text is tried with both starting values, so a refusal must be shown to leave the output
    // unchanged rather than set it to false.
    for (const bool before : {false, true}) {
      bool out = before;
      EXPECT_EQ(parseYesNo(c.text, out), c.matches) << c.text;
      EXPECT_EQ(out, c.matches ? c.value : before) << c.text;
    }
  }
}

// Leading white space of any kind is skipped, trailing text of any kind refuses the number, and
// values beyond 32 bits saturate, so "2147483648" reads as INT_MAX.
TEST(TextValues, ParseWholeInt) {
  struct Case {
    std::string text;
    bool whole;
    std::int32_t value;
  };
  const Case cases[] = {
      {"0", true, 0},
      {"42", true, 42},
      {"-7", true, -7},
      {"+5", true, 5},
      {"007", true, 7},
      {" \t\n12", true, 12},  // leading white space of every kind, as the C library skips it
      {"2147483647", true, INT_MAX},
      {"2147483648", true, INT_MAX},
      {"-2147483649", true, INT_MIN},
      {"99999999999999999999999999", true, INT_MAX},  // beyond 64 bits as well
      {"-99999999999999999999999999", true, INT_MIN},
      {"", false, 0},
      {" ", false, 0},
      {"-", false, 0},
      {"12 ", false, 0},
      {"30%", false, 0},
      {"1e3", false, 0},
      {"0x10", false, 0},
      {"--1", false, 0},
      {"3\0"s
       "0",
       false, 0},  // a NUL byte is not the end of the text
  };
  for (const Case& c : cases) {
    // The odd starting value shows that a refused text leaves the output exactly as it was.
    std::int32_t out = -12345;
    EXPECT_EQ(parseWholeInt(c.text, out), c.whole) << c.text;
    EXPECT_EQ(out, c.whole ? c.value : -12345) << c.text;
  }
}

}  // namespace
}  // namespace halvex
