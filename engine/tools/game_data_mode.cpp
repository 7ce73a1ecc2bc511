/*
 * Opens the mode log, then calls throwModeNotBuilt with the mode's name.
 */
#include "engine/tools/game_data_mode.h"

#include "engine/core/mode_start.h"

namespace halvex {

int runGameDataMode() {
  openModeLog();
  throwModeNotBuilt("Spieldaten");
}

}  // namespace halvex
