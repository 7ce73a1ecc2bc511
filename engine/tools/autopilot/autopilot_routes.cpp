// The autopilot runs a route: its command lines one after the other, and
// at its end the route's play-through save.

#include "engine/tools/autopilot/autopilot.h"
#include "engine/tools/autopilot/routes.h"
#include "engine/world/world.h"

namespace halvex {

bool Autopilot::runRoute(const std::string& name, const std::string& text) {
  routeName = name;
  routeMessage.clear();
  RouteLines lines(text);
  std::string line;
  while (lines.next(line)) {
    if (!isRouteCommandLine(line)) continue;
    ++stepCount;
    currentLine = line;
    failureReason.clear();
    if (!runCommand(line)) {
      dumpStatus();
      routeMessage = name + ".route Zeile " + std::to_string(lines.lineNumber()) + " (" + line + "): " + failureReason;
      return false;
    }
  }
  if (world.storyState.gameEnded != 0) return true;
  if (savePlaythrough(name)) return true;
  dumpStatus();
  return false;
}

}  // namespace halvex
