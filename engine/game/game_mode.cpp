/*
 * Parses the game options, opens the mode log, then builds a GameMode on a system clock and runs
 * it to get the exit code.
 */
#include "engine/game/game_mode.h"

#include "engine/core/mode_start.h"
#include "engine/game/game_mode_run.h"
#include "engine/game/game_options.h"

namespace halvex {

int runGameMode(const game::SessionToolsMaker& sessionTools) {
  game::GameOptions options = game::parseGameOptions();
  openModeLog();
  game::SystemGameClock clock;
  game::GameModeParts parts;
  parts.sessionTools = sessionTools;
  // The mode keeps a reference to this stack clock, so it must stay in place until run() returns.
  game::GameMode mode(std::move(options), clock, std::move(parts));
  return mode.run();
}

}  // namespace halvex
