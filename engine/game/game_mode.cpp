#include "engine/game/game_mode.h"

#include "engine/core/mode_start.h"

namespace halvex {

int runGameMode() {
  openModeLog();
  throwModeNotBuilt("Spiel");
}

}  // namespace halvex
