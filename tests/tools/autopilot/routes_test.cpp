// Route texts: their lines, which of them are commands, and the first
// route as the program carries it.

#include "engine/tools/autopilot/routes.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "common/files.h"

namespace halvex {
namespace {

// (line number, stripped line, is a command)
using RouteLine = std::tuple<std::int32_t, std::string, bool>;

std::vector<RouteLine> readLines(const std::string& text) {
  std::vector<RouteLine> lines;
  RouteLines reader(text);
  std::string line;
  while (reader.next(line)) {
    const bool command = isRouteCommandLine(line);
    lines.emplace_back(reader.lineNumber(), line, command);
  }
  return lines;
}

TEST(RouteLinesTest, LinesAndCommands) {
  struct Case {
    std::string text;
    std::vector<RouteLine> lines;
  };
  const std::vector<Case> cases = {
      {"new\nfree", {{1, "new", true}, {2, "free", true}}},  // the last line without LF
      {"new\r\nfree\r\n", {{1, "new", true}, {2, "free", true}}},
      {"go a/b  \r \r\n", {{1, "go a/b", true}}},  // trailing blanks and CRs, mixed
      {"go a/b\t\r\n", {{1, "go a/b\t", true}}},   // a tab stays
      {"  go a/b\r\n", {{1, "  go a/b", true}}},   // leading blanks stay
      {"  # Kommentar\r\n", {{1, "  # Kommentar", true}}},  // '#' after blanks is a command word
      {"\t\r\n", {{1, "\t", true}}},                         // an empty command word
      {"\r\n# Kommentar\r\n  \r\nwait 3\r\n\n",
       {{1, "", false}, {2, "# Kommentar", false}, {3, "", false}, {4, "wait 3", true}, {5, "", false}}},
      {"", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(readLines(c.text), c.lines) << c.text;
    std::int32_t commands = 0;
    for (const RouteLine& line : c.lines) commands += std::get<2>(line) ? 1 : 0;
    EXPECT_EQ(countRouteCommands(c.text), commands) << c.text;
  }
}

TEST(RouteLinesTest, RouteNamesInPlayOrder) {
  const std::vector<std::string>& names = routeNames();
  ASSERT_EQ(names.size(), 34u);
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string number = std::to_string(i + 1);
    EXPECT_EQ(names[i].substr(0, 3), std::string(2 - number.size(), '0') + number + "_") << names[i];
  }
  EXPECT_EQ(names.front(), "01_tessival");
  EXPECT_EQ(names[17], "18_muehle");
  EXPECT_EQ(names.back(), "34_finale");
  EXPECT_EQ(&routeNames(), &names);
}

// The program's first route is the route file byte for byte: sixteen
// commands, the 16th line the wait for the house's third state.
TEST(BuiltInRouteTest, TheFirstRouteIsTheShippedFile) {
  const Route route = builtInRoute("01_tessival");
  const ByteBuffer file = readFile(KORVEL_ROUTES_DIR "/01_tessival.route");
  EXPECT_EQ(route.name, "01_tessival");
  EXPECT_EQ(route.text, std::string(file.begin(), file.end()));
  EXPECT_EQ(countRouteCommands(route.text), 16);

  // CR LF after every line, the last one too.
  EXPECT_TRUE(route.text.ends_with("\r\n"));
  RouteLines lines(route.text);
  std::string line;
  std::string sixteenth;
  while (lines.next(line)) {
    EXPECT_TRUE(line.ends_with("\r")) << lines.lineNumber();
    if (lines.lineNumber() == 16) sixteenth = line;
  }
  EXPECT_EQ(sixteenth, "state tessival/vemhouse 3 60000\r");

  EXPECT_THROW(
      {
        try {
          builtInRoute("02_dorf");
        } catch (const std::runtime_error& error) {
          EXPECT_STREQ(error.what(), "Route 02_dorf fehlt in der Exe");
          throw;
        }
      },
      std::runtime_error);
}

}  // namespace
}  // namespace halvex
