#pragma once
// A room change asked for by a script, the world map or a developer tool;
// the story state carries it out at the end of the tick.

#include <cstdint>
#include <string>

#include "engine/core/vec3.h"

namespace halvex::game {

struct RoomChangeRequest {
  std::string name;  // "area/room"
  std::uint8_t hasPosition = 0;
  Vec3 position;              // where the travellers arrive when hasPosition is set
  std::int32_t door = -1;     // else the door they arrive at
  std::int32_t arrivalDoor = -1;  // recorded as the room's arrival door
  std::uint8_t setState = 0;
  std::int32_t stateValue = 0;  // the room's room_state when setState is 1
  std::string reason;           // for the log
};

}  // namespace halvex::game
