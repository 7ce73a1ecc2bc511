#pragma once
// The catalogue's records as short lines, so that tests compare whole
// lists of slots or variables at once and a difference shows as text.

#include <string>
#include <vector>

#include "engine/gamedata/game_data.h"

namespace halvex {

// "source slot group kind name file | origin"
std::string slotLine(const AnimSlot& slot);
std::vector<std::string> slotLines(const std::vector<AnimSlot>& slots);
// "kind offset value name"
std::vector<std::string> variableLines(const std::vector<CharacterVariable>& variables);
std::vector<std::string> folderNames(const GameData& data);
// "nodes N height H width W depth D foot F" (numbers as %g)
std::string measureLine(const CharacterFolder& folder);

}  // namespace halvex
