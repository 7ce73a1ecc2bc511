#pragma once

#include <string>

namespace halvex::game {

// The folder "saves" beside the program: where the game keeps its save
// files unless it is given another folder.
std::string defaultSavesDir();

}  // namespace halvex::game
