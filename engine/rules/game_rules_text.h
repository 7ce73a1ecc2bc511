#pragma once
// The rules worked through on the catalogue's own figures, items and
// spells, as text for the game-data dump.

#include <string>
#include <vector>

#include "engine/gamedata/game_data.h"

namespace halvex {

// UTF-8 lines of at most 511 bytes: the hero's speeds, an example blow of
// the hero against "sgrunt" with item 16 and the hero's magic recovery
// (each only when those records exist), the costs and damage rows of every
// spell, and the experience of levels 2 to 5.
std::vector<std::string> describeGameRules(const GameData& gameData);

}  // namespace halvex
