#pragma once
// The general animation tables of chars/anims/gen_anim.sct.
//
// general_movement_anims_table_p: 165 rows of 5 words, one per movement
// slot; word 0 points at the slot's animation name (words 1 to 4 are not
// read), and the word after the last row is 0.
// attack_anims_table_pp: 140 words, 5 groups of 28; each word points at an
// attack entry of 10 words (code, name, …, word 5 the hit frame) or is 0.

#include <cstdint>

#include "engine/core/data_root.h"
#include "engine/gamedata/game_data.h"
#include "engine/gamedata/table_reader.h"

namespace halvex {

inline constexpr const char* kGenAnimFile = "chars/anims/gen_anim.sct";
// Words a row of general_movement_anims_table_p.
inline constexpr std::int32_t kMovementRowWords = 5;
inline constexpr std::uint32_t kAttackGroupCount = 5;
inline constexpr std::uint32_t kAttackGroupSize = 28;

// Fills GameData::movementNames and GameData::attackGroups; a faulty table
// adds warnings. The errors of opening the data script propagate.
void loadGenAnim(const DataRoot& dataRoot, GameData& data);

// The attack entry of 10 words at the address, read as it lies.
AttackEntry readAttackEntry(TableReader& table, std::int64_t address);

}  // namespace halvex
