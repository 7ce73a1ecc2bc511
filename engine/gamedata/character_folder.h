#pragma once
// The catalogue's record of one character folder below chars/: its model's
// measures, what its character script left, and its animation slots.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/gamedata/anim_slot.h"
#include "engine/script/character_stats.h"

namespace halvex {

// A non-zero word of the character object that the character script wrote.
struct CharacterVariable {
  std::int32_t kind = 0;    // typed pointer kind of the game variables
  std::int32_t offset = 0;  // byte offset in that kind's block
  std::int32_t value = 0;
  std::string name;         // the trace name of (4, kind, offset)
};

struct CharacterFolder {
  std::string name;        // folder name, lower case
  std::string modelPath;   // the folder's model, empty without one
  std::string scriptPath;  // the folder's character script, empty without one
  // Failure texts, each ended by "; " except the text of a script that
  // could not be loaded.
  std::string errors;
  bool hasStats = false;  // LEVEL, STRENGTH or HP is non-zero
  std::array<std::int32_t, kStatCount> stats{};
  std::vector<CharacterVariable> variables;
  std::vector<std::int32_t> inventory;  // item words of global_inventory_p
  std::int32_t selectedWeapon = -1;     // global_selected_weapon; -1 when unset
  // The rest-pose model: nodes, extents along y, x and z, lowest y.
  std::int32_t nodeCount = 0;
  float height = 0.0f;
  float width = 0.0f;
  float depth = 0.0f;
  float footY = 0.0f;
  // From the handle names of chars/charstat.sct: the handle of the first
  // name that lower-cases to this folder's name (negative while none has),
  // that name as written, its display name, and whether the handle is in
  // the hero list.
  std::int32_t handleId = -1;
  std::string handleName;
  std::string displayName;
  bool isHero = false;
  std::vector<std::string> animationFiles;  // every .anm and .an2 file of the folder
  std::vector<AnimSlot> movementSlots;      // 165
  std::vector<AnimSlot> attackSlots;
  std::vector<AnimSlot> extraSlots;         // animations the room scripts name
  // How far the walk and run animations (movement slots 2 and 8) carry
  // the character along z, and their last frames.
  float walkDistance = 0.0f;
  float runDistance = 0.0f;
  std::int32_t walkFrames = 0;
  std::int32_t runFrames = 0;
};

}  // namespace halvex
