#pragma once
// A stand-in for the game's program file halvex.exe. The game-folder check
// only hashes it, so its bytes need only be its own: "MZ" and noise.

#include <cstdint>
#include <string>
#include <vector>

namespace kit {

std::vector<std::uint8_t> gameExeBytes();

// Writes folder/halvex.exe and returns its path.
std::string writeGameExe(const std::string& folder);

}  // namespace kit
