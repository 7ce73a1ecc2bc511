#pragma once
// The measures of a character's model in its rest pose.

#include <string>

#include "engine/core/data_root.h"
#include "engine/gamedata/character_folder.h"

namespace halvex {

// Sets the record's nodeCount and, when the model has a vertex, its
// height, width, depth and footY. A node stands at its rest position plus
// its ancestors' (at most 256 nodes added); a mesh moves with the node of
// the last group that names it. Throws the errors of readFile and parseChr.
void measureModel(const DataRoot& dataRoot, const std::string& path, CharacterFolder& record);

}  // namespace halvex
