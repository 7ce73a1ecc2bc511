#pragma once
// The items of chars/items/weapons.sct and the spells built from them.
//
// item_table: records of 24 words, at most 512, ended by a record whose
// word 0 is -1. Word 0 holds the major and minor category, word 1 the kind
// code, words 8, 9 and 18 strings (name, text key, a further text), word 11
// a list of extra-template numbers ended by -1 (the projectiles), word 13
// the icon code, word 20 a value or the address of a block (damage of hand
// and magic weapons; costs and level values of the spell orbs).

#include "engine/core/data_root.h"
#include "engine/gamedata/game_data.h"

namespace halvex {

inline constexpr const char* kItemTableFile = "chars/items/weapons.sct";

// Reads, in turn, the global names, the extra templates, the damage table,
// the item table and the sound names, and builds a spell from each of the
// first eight items. A global.eng that cannot be read adds the warning
// "global.eng: " + the error and leaves the items without display names;
// the errors of opening the three data scripts propagate.
void loadItemTables(const DataRoot& dataRoot, GameData& data);

}  // namespace halvex
