#pragma once
// The game-data dump: builds the catalogue of the game folder, writes it to
// the log, and for the item page or a character folder with a model shows
// it in a window (the folder's animations played one after another, or
// posed on a sheet).

#include <cstddef>
#include <string>

namespace halvex {

// The game-data dump's main function; returns the exit code.
int runGameDataMode();

// The name of numbered screenshot n: the pattern with its first "%d"
// replaced by n in decimal, everything else as written.
std::string numberedShotName(const std::string& pattern, std::size_t number);

}  // namespace halvex
