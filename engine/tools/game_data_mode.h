#pragma once

namespace halvex {

// The game-data dump's main function; returns the exit code.
int runGameDataMode();

}  // namespace halvex
