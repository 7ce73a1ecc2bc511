#pragma once
// Building the game-data catalogue from a game folder in one pass, and the
// catalogues kept per game folder.

#include "engine/core/data_root.h"
#include "engine/gamedata/game_data.h"

namespace halvex {

// Reads gen_anim.sct, every character folder below chars/ (one that holds
// a model or a character script named like itself), the hero list, the
// item tables and the templates, walks the room scripts and measures the
// walk and run animations. Throws what the data scripts' loaders throw;
// faults of one character folder land in its errors.
GameData buildGameData(const DataRoot& dataRoot);

// The catalogue of the data root's game folder (compared byte by byte),
// built on first request and kept until the program ends or the cache is
// cleared. A build that throws stores nothing; the next request tries
// again.
const GameData* gameDataFor(const DataRoot& dataRoot);

// Forgets every cached catalogue (for tests).
void clearGameDataCache();

}  // namespace halvex
