#pragma once
// The extra templates of chars/extra.sct and the damage table of
// chars/damage.sct.
//
// extra_templates: records of 3 words, at most 64, ended by a record whose
// word 0 is no data address; only the name at word 0 is read.
// damage_table_pp: row addresses, at most 256, ended by one that is no
// data address; each row is 12 words.

#include "engine/core/data_root.h"
#include "engine/gamedata/game_data.h"

namespace halvex {

inline constexpr const char* kExtraTemplatesFile = "chars/extra.sct";
inline constexpr const char* kDamageTableFile = "chars/damage.sct";

// Append to GameData::extraNames and GameData::damageRows; the errors of
// opening the data script propagate.
void loadExtraTemplates(const DataRoot& dataRoot, GameData& data);
void loadDamageTable(const DataRoot& dataRoot, GameData& data);

}  // namespace halvex
