#pragma once
// The game-data dump's listings: the catalogue written to the log as
// readable lines. Game texts (Latin-1) are converted to UTF-8 on the way.

#include <string>

#include "engine/gamedata/game_data.h"

namespace halvex {

// The summary (counts, room-script census, set_char_lvl levels, warnings),
// then the listings that view selects: "all", or one of "figur", "items",
// "spells", "enemies" and "rules"; any other word writes the summary only.
void logGameData(const GameData& data, const std::string& view);

// One folder's report; full adds its named values and its slots.
void logCharacterFolder(const CharacterFolder& folder, bool full);

// One slot's line.
void logAnimSlot(const AnimSlot& slot);

void logItems(const GameData& data);
void logSpells(const GameData& data);
void logEnemyTypes(const GameData& data);

// The values in decimal, separated by one blank; empty for count 0.
std::string joinInts(const int* values, unsigned count);

}  // namespace halvex
