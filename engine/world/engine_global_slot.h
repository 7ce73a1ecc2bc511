#pragma once
// Engine globals looked up by name once, then read and written by index.

#include <cstdint>
#include <string_view>

namespace halvex::game {

// The index 0 to 101 of the engine global with exactly that name; 102 when
// none has it. An index of 102 or more names no global: reading it gives 0
// and writing it does nothing.
std::int32_t engineGlobalSlot(std::string_view name);

// The engine globals the World itself reads and writes.
struct WorldGlobalSlots {
  std::int32_t clickedDoor = engineGlobalSlot("CLICKED_DOOR");
  std::int32_t clickedCharacter = engineGlobalSlot("clicked_character");
  std::int32_t openAllDoors = engineGlobalSlot("open_all_doors");
  std::int32_t doorRestriction = engineGlobalSlot("door_restriction_p");
  std::int32_t controlChar = engineGlobalSlot("control_char_p");
  std::int32_t collisionType = engineGlobalSlot("global_collision_type");
  std::int32_t sceneCounter = engineGlobalSlot("scene_counter");
  std::int32_t time = engineGlobalSlot("time");
  std::int32_t smackerX = engineGlobalSlot("SMACKER_X");  // where play_2d_anim puts a film
  std::int32_t smackerY = engineGlobalSlot("SMACKER_Y");
};

// Looked up on first use.
const WorldGlobalSlots& worldGlobalSlots();

}  // namespace halvex::game
