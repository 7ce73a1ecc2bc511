#include "platform/command_line.h"

#include <gtest/gtest.h>

namespace krv::platform {
namespace {

using Words = std::vector<std::string>;

TEST(CommandLine, SplitsByTheWindowsRules) {
  struct Case {
    std::string text;
    Words words;
  };
  const Case cases[] = {
      {"", {}},
      {" \t ", {}},
      {"  a  b\tc  ", {"a", "b", "c"}},
      {"\"a b\" c", {"a b", "c"}},
      {"x\"a b\"y", {"xa by"}},
      {"\"\"", {""}},
      {"a \"\" b", {"a", "", "b"}},
      // Backslashes count only before a quote.
      {"a\\\\b c\\", {"a\\\\b", "c\\"}},
      {"a\\\"b", {"a\"b"}},                // 1: literal quote
      {"\"a\\\\\" b", {"a\\", "b"}},       // 2: one backslash, the quote closes
      {"a\\\\\\\"b", {"a\\\"b"}},          // 3: one backslash and a literal quote
      {"\"C:\\Spiele\\\\\" -mute", {"C:\\Spiele\\", "-mute"}},
      // Two quotes inside quotes: one literal quote, and the quoted part ends.
      {"\"a\"\"b c\"", {"a\"b", "c"}},
      {"\"\"\"", {"\""}},
      // An open quote runs to the end.
      {"a \"b c", {"a", "b c"}},
      // Only blanks and tabs separate.
      {"a\nb\rc", {"a\nb\rc"}},
      {"Größe \"Spiele Ö\"", {"Größe", "Spiele Ö"}},
  };
  for (const Case& c : cases) EXPECT_EQ(splitCommandLine(c.text), c.words) << c.text;
}

}  // namespace
}  // namespace krv::platform
