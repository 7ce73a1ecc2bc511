#pragma once
// The hero list and the handle names of chars/charstat.sct.
//
// valid_hero_list_p: records of 7 words (handle id, words 1 to 4 kept in a
// HeroRow, two words not read), at most 64, ended by a handle id 0.
// handle_names_p: records of 7 words, at most 512, ended by a record whose
// word 0 is no data address; record k names handle (k + 1) × 0x10000 by the
// string at word 0, with the display name at word 4.

#include "engine/core/data_root.h"
#include "engine/gamedata/game_data.h"

namespace halvex {

inline constexpr const char* kHeroListFile = "chars/charstat.sct";
// Character handles are multiples of this: handle (k + 1) × kHandleStep
// is the one that record k of the handle names names.
inline constexpr std::int32_t kHandleStep = 0x10000;

// Appends the hero rows and gives each character folder whose name a
// handle name lower-cases to that handle (the first such name wins). The
// errors of opening the data script propagate.
void loadHeroList(const DataRoot& dataRoot, GameData& data);

}  // namespace halvex
