#pragma once

namespace halvex {

// The game mode's main function: reads its own options from the command
// line and returns the exit code.
int runGameMode();

}  // namespace halvex
