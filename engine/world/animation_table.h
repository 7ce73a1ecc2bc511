#pragma once
// Animation tables in a script's data: rows of `stride` words whose word 0
// points at an animation name. Rows of kMovementOverrideRowWords words (the
// movement override tables of the character scripts,
// engine/gamedata/anim_slots.h) carry their slot in word 1; in any other
// table the row's position is its slot.

#include <cstdint>
#include <map>
#include <string>

#include "engine/script/script_vm.h"

namespace halvex::game {

inline constexpr std::int32_t kAnimationTableRows = 256;

// slot → lower-case name. Empty unless address is a data address; the table
// ends at a row whose word 0 is 0 or no data address, or after 256 rows.
// Empty names are skipped and the first row of a slot wins.
std::map<std::int32_t, std::string> readAnimationTable(ScriptVm& vm, std::int32_t address, std::int32_t stride);

}  // namespace halvex::game
