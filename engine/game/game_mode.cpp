#include "engine/game/game_mode.h"

#include "engine/core/mode_start.h"
#include "engine/game/game_mode_run.h"
#include "engine/game/game_options.h"

namespace halvex {

int runGameMode() {
  game::GameOptions options = game::parseGameOptions();
  openModeLog();
  game::SystemGameClock clock;
  game::GameMode mode(std::move(options), clock);
  return mode.run();
}

}  // namespace halvex
