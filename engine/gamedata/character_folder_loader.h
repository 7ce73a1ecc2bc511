#pragma once
// One character folder of the catalogue: its model's measures, what its
// character script leaves in the character object, and its slots.
//
// The character script runs as a data image whose script_object is the
// character; its words are read from these blocks (kind, bytes): (1, 24),
// (2, 256), (3, 220), (4, 60), (5, 252), (6, 64), (7, 32), (10, 64),
// (11, 32), (12, 64). Kind 3 is the stats block.

#include <string>

#include "engine/core/data_root.h"
#include "engine/gamedata/anim_slots.h"
#include "engine/gamedata/game_data.h"

namespace halvex {

// Fills the record of folder `name`. modelPath and scriptPath are the data
// paths of the folder's model and character script, empty when it has
// none. A model or script that cannot be read is noted in the record's
// errors ("Modell: <error>; ", or the script's error text alone), as are a
// script run that hit the step limit ("Skript abgebrochen; ") and data
// accesses outside its memory ("Datenzugriff außerhalb; "); the values the
// script wrote are used all the same.
void loadCharacterFolder(const DataRoot& dataRoot, const AnimationFiles& files, const GameData& data,
                         const std::string& name, const std::string& modelPath, const std::string& scriptPath,
                         CharacterFolder& record);

}  // namespace halvex
