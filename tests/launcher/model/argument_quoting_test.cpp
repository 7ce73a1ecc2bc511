/*
 * Checks two ways of quoting one argument, checks that krv::platform::splitCommandLine gives each
 * quoted argument back unchanged, and checks how filterExtraSwitches drops switches from the typed
 * extra text. quoteArgument always adds quotes. quoteIfNeeded adds them only when the word holds
 * more than the characters the plain cases show.
 */
#include "launcher/model/argument_quoting.h"

#include <gtest/gtest.h>

#include "launcher/model/extra_switches.h"
#include "platform/command_line.h"

namespace halvex::launcher {
namespace {

// The plain cases stay bare under quoteIfNeeded: letters, digits, '/', ',', '_', '.', ':' and '-'.
// A space, '=', a backslash, a quote or non-ASCII bytes force quotes. Backslashes are doubled only
// before a quote or the closing quote, so "C:\Spiele\" ends in four backslashes and then the
// quote.
TEST(ArgumentQuoting, QuotesForTheWindowsRules) {
  struct Case {
    std::string argument;
    std::string quoted;
    std::string ifNeeded;
  };
  const Case cases[] = {
      {"", "\"\"", ""},
      {"abc", "\"abc\"", "abc"},
      {"pyk/boilarea", "\"pyk/boilarea\"", "pyk/boilarea"},
      {"0,0,640,480", "\"0,0,640,480\"", "0,0,640,480"},
      {"-x_1.5:a", "\"-x_1.5:a\"", "-x_1.5:a"},
      {"a b", "\"a b\"", "\"a b\""},
      {"a=b", "\"a=b\"", "\"a=b\""},
      {"a\\b", "\"a\\b\"", "\"a\\b\""},
      {"C:\\Spiele\\", "\"C:\\Spiele\\\\\"", "\"C:\\Spiele\\\\\""},
      {"a\"b", "\"a\\\"b\"", "\"a\\\"b\""},
      {"a\\\"b", "\"a\\\\\\\"b\"", "\"a\\\\\\\"b\""},
      {"Größe", "\"Größe\"", "\"Größe\""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(quoteArgument(c.argument), c.quoted) << c.argument;
    EXPECT_EQ(quoteIfNeeded(c.argument), c.ifNeeded) << c.argument;
  }
}

TEST(ArgumentQuoting, SplitterGivesEveryArgumentBack) {
  const std::vector<std::string> arguments = {
      "", "plain", "two words", " lead", "trail ", "\"", "\"quoted\"", "a\"b", "\\", "\\\\", "a\\b", "a\\\\\"b",
      "C:\\Spiele\\", "end\\\\", "\\\"", "tab\there", "line\nbreak", "Größe/Ü", "a=b", "'single'",
  };
  std::string line;
  std::string lineIfNeeded;
  // Each argument must survive alone, and also inside a line of all of them.
  for (const std::string& argument : arguments) {
    EXPECT_EQ(krv::platform::splitCommandLine(quoteArgument(argument)), std::vector<std::string>{argument})
        << argument;
    line += quoteArgument(argument) + " ";
    // An empty argument given by quoteIfNeeded is nothing at all and would vanish from the split
    // line, so it keeps its quotes here.
    lineIfNeeded += (argument.empty() ? quoteArgument(argument) : quoteIfNeeded(argument)) + "\t";
  }
  EXPECT_EQ(krv::platform::splitCommandLine(line), arguments);
  // Tabs separate the words as well as spaces do.
  EXPECT_EQ(krv::platform::splitCommandLine(lineIfNeeded), arguments);
}

// The dropped switches are -shot, -headless, -input, -quit, -combat-bot and -showcase-speed, with
// a value where they take one. For "-quit 5 -combat-bot -hero anna", -quit eats 5 and -combat-bot
// eats nothing, which leaves "-hero anna". Matching is case-sensitive. Text with nothing dropped
// comes back as typed. Otherwise the kept words are joined again and quoted where needed, so a=b
// becomes "a=b".
TEST(ExtraSwitches, TransientSwitchesAreDropped) {
  struct Case {
    std::string text;
    std::string kept;
  };
  const Case cases[] = {
      {"", ""},
      {"-shot a.bmp -mute", "-mute"},
      {"-headless", ""},
      {"-scale  2", "-scale  2"},
      {"-mute \"quoted\"  x", "-mute \"quoted\"  x"},
      {"-mute -input", "-mute"},
      {"-quit 5 -combat-bot -hero anna", "-hero anna"},
      {"-shot \"my shot.bmp\" -saves \"C:\\My Saves\\\\\" -ini a=b", "-saves \"C:\\My Saves\\\\\" -ini \"a=b\""},
      {"-Shot x", "-Shot x"},
      {"-showcase-speed 4 \"\" -gold 1", "\"\" -gold 1"},
  };
  for (const Case& c : cases) EXPECT_EQ(filterExtraSwitches(c.text), c.kept) << c.text;
}

}  // namespace
}  // namespace halvex::launcher
