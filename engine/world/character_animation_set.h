#pragma once
// What a character of a given name starts with: its model, its idle, walk
// and run animations with their lengths and speeds, hit points, magic and
// the base of its handles. The animation store builds one set per name.

#include <cstdint>
#include <map>
#include <string>

#include "engine/gamedata/character_folder.h"

namespace halvex::game {

struct CharacterAnimationSet {
  std::int32_t fromHeuristic = 1;              // 0 when the catalogue holds the folder
  const CharacterFolder* folderRecord = nullptr;  // that catalogue record
  std::int32_t handleBase = 0;                 // the record's handle id, 0 without
  std::string name;                            // as asked
  std::string folder;                          // the model folder the name resolves to; "" for none
  std::string modelName;                       // chars/<folder>/<folder>.chr or the record's model
  std::string idleAnimation;
  std::string walkAnimation;
  std::string runAnimation;
  std::int32_t idleLength = 1;
  std::int32_t walkLength = 1;
  std::int32_t runLength = 1;
  // False only for a chest ('b' name) whose idle animation neither loops
  // nor is shorter than 2 frames: it then holds its first frame.
  bool idleAnimates = true;
  float walkSpeed = 7.6f;  // world units per animation time unit
  float runSpeed = 15.0f;
  std::int32_t hitPoints = 0;
  std::int32_t magic = 0;
  std::map<std::int32_t, std::string> slotOverrides;  // slot → lower-case name, from the character script
};

}  // namespace halvex::game
