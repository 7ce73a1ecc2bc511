#pragma once
// A table of command lines for a mode's option parser: each case either
// throws its error or reads as the defaults with the case's changes; the
// options are compared by their description, so that a failure shows every
// field.

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace halvex::test {

template <typename Options>
struct OptionCase {
  std::vector<std::string> args;               // after the program's name
  std::function<void(Options&)> expect;        // changes to the defaults
  std::string error;                           // empty: accepted
};

// parse(args) reads the arguments after the program's name; describe gives
// every field as text.
template <typename Options, typename Parse, typename Describe>
void checkOptionTable(const std::vector<OptionCase<Options>>& cases, Parse parse, Describe describe) {
  for (const OptionCase<Options>& c : cases) {
    std::string args;
    for (const std::string& arg : c.args) args += arg + " ";
    if (!c.error.empty()) {
      try {
        parse(c.args);
        ADD_FAILURE() << args << "parsed";
      } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), c.error) << args;
      }
      continue;
    }
    Options expected = parse({});
    c.expect(expected);
    EXPECT_EQ(describe(parse(c.args)), describe(expected)) << args;
  }
}

}  // namespace halvex::test
