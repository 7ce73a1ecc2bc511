#pragma once

#include "engine/game/session_tools.h"

namespace halvex {

// The game mode's main function: reads its own options from the command
// line and returns the exit code. Every game session it runs gets the
// developer tools that the maker makes.
int runGameMode(const game::SessionToolsMaker& sessionTools);

}  // namespace halvex
