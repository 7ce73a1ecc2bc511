#pragma once
// Routes: small text programs, each playing one stretch of the game from
// the state the one before left behind. The program carries them as
// embedded data named "ROUTE_" and the route name; a route's text is UTF-8
// with CR LF line ends, a command line per line and '#' comment lines.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace halvex {

struct Route {
  std::string name;  // two digits, '_' and a lower-case word, e.g. "01_tessival"
  std::string text;
};

// The 34 route names in the order of the play-through.
const std::vector<std::string>& routeNames();

// Strips trailing CR and blanks from the line (a tab stays) and answers
// whether what is left is a command: not empty and not a '#' line.
bool isRouteCommandLine(std::string& line);

// The command lines of the text.
std::int32_t countRouteCommands(std::string_view text);

// The lines of a route's text, split at LF (a CR before it stays in the
// line); a last line without LF counts too. Numbered from 1, every line
// counting.
class RouteLines {
 public:
  explicit RouteLines(std::string_view text) : text_(text) {}
  // The next line into line; false at the end of the text.
  bool next(std::string& line);
  std::int32_t lineNumber() const { return lineNumber_; }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
  std::int32_t lineNumber_ = 0;
};

// The route built into the program; throws "Route <name> fehlt in der Exe"
// when it is missing or damaged.
Route builtInRoute(const std::string& name);

}  // namespace halvex
