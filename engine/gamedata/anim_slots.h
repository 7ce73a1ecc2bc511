#pragma once
// The animation slots of a character folder: the 165 movement slots of
// gen_anim.sct, the attack slots (the character script's own attacks, else
// gen_anim's five groups), the character script's movement overrides and
// the extra slots for animations the room scripts name.
//
// A character script may set
//   override_movement_anims_table: the address of a word that points at
//     rows of 6 words (name, movement slot, four words not read), at most
//     200, ended by a row whose name is no data address;
//   override_attack_anims_table: rows of 10 words laid out like gen_anim's
//     attack entries, at most 100, ended by a row whose code is 0 or that
//     leaves the data.

#include <set>
#include <string>

#include "engine/gamedata/game_data.h"
#include "engine/gamedata/table_reader.h"

namespace halvex {

// Words a row of override_movement_anims_table.
inline constexpr std::int32_t kMovementOverrideRowWords = 6;

// Every .anm and .an2 file of the data folder (data paths, sorted).
using AnimationFiles = std::set<std::string>;

// The file of an animation for a folder: chars/<folder>/<name>.anm, then
// .an2 (only when the folder is not empty), then chars/anims/<name>.anm;
// the name is lowered; empty when none is in files or the name is empty.
std::string findAnimationFile(const AnimationFiles& files, const std::string& folder, const std::string& name);

// Slot i names gen_anim's movement name i.
void buildMovementSlots(const AnimationFiles& files, const std::string& folder, const GameData& data,
                        CharacterFolder& record);

// Every gen_anim attack entry with a name, group by group.
void buildAttackSlots(const AnimationFiles& files, const std::string& folder, const GameData& data,
                      CharacterFolder& record);

// The character script's movement and attack overrides. A movement slot
// above 164 is reported in the folder's errors.
void applySlotOverrides(TableReader& script, const AnimationFiles& files, const std::string& folder,
                        CharacterFolder& record);

// An extra slot for each animation name of the census that the folder has
// a file of its own for and that no movement slot names already.
void addRoomScriptSlots(const AnimationFiles& files, const RoomScriptCensus& census, CharacterFolder& record);

}  // namespace halvex
