#pragma once
// The character templates of chars/chartemp.sct.
//
// character_templates_pp: pairs of words (template block, second name), at
// most 1,024, ended by a pair whose block is no data address. A block
// holds the address of its name in word 0, then its body, which runs up to
// the name (or 127 words when the name does not follow the block):
//   kind, effect A, effect B,
//   tuples (item, equipped, flags[, extra for items 0 to 7]), -1,
//   AI words: keys with values, and -1 words between them.

#include <string>

#include "engine/core/data_root.h"
#include "engine/gamedata/game_data.h"

namespace halvex {

inline constexpr const char* kCharacterTemplatesFile = "chars/chartemp.sct";

// Appends the templates and links each to the character folder named by
// templateFolderName. The errors of opening the data script propagate.
void loadCharacterTemplates(const DataRoot& dataRoot, GameData& data);

// The folder name in a template's name: the name without its kind letter
// (a name of one character is taken whole), lower-cased, with its trailing
// characters cut until one is an ASCII letter, digit or '_'.
std::string templateFolderName(const std::string& name);

}  // namespace halvex
