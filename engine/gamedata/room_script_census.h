#pragma once
// The census of the room scripts: every script below the levels folder is
// parsed (not run), and the script-function calls written in it are counted
// by what they name: items, enemy types, characters, animations and the
// levels that set_char_lvl gives.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/data_root.h"
#include "engine/script/script_call_walk.h"

namespace halvex {

struct GameData;

struct RoomScriptCensus {
  std::map<std::int32_t, std::int32_t> itemNumbers;   // constant item number → calls
  std::map<std::int32_t, std::int32_t> enemyTypes;    // constant enemy type → creating calls
  std::map<std::string, std::int32_t> characterNames;  // lower case → calls
  std::map<std::string, std::int32_t> animationNames;  // lower case → calls
  std::map<std::int32_t, std::int32_t> levels;        // constant set_char_lvl level → calls
  // Room paths of the scripts that call set_char_lvl, each once, in the
  // order first seen.
  std::vector<std::string> levelFiles;
  std::int32_t itemCalls = 0;
  std::int32_t unfixedItemCalls = 0;  // item calls whose item is no constant
  std::int32_t files = 0;             // room scripts walked
};

// Counts one call of the room script at roomPath. Calls of other functions
// change nothing.
void countCensusCall(RoomScriptCensus& census, const std::string& roomPath, const ScriptCallRef& call);

// The room path of a script from its path below the data folder (lower
// case, '/'-separated, with a leading '/'): what follows the first
// "/levels/" up to the last '/' ("tessival/vemhouse"), or all of it when
// no '/' follows ("map.sct"). Nothing when the path holds no "/levels/".
std::optional<std::string> censusRoomPath(const std::string& dataPath);

// Walks every .sct file below a levels folder of the data folder into
// GameData::census, then sets each template's roomUses. A file that cannot
// be read, parsed or walked adds the warning "<path>: <error>" (the path
// lower case and '/'-separated) and counts nothing; nothing is thrown for a
// bad script file.
void runRoomScriptCensus(const DataRoot& dataRoot, GameData& data);

}  // namespace halvex
