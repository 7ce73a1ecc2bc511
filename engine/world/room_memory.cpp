#include "engine/world/room_memory.h"

namespace halvex::game {

void RoomMemory::reset() {
  rooms.clear();
  companionValues.clear();
  pending.clear();
}

void RoomMemory::leave(const Room& /*room*/) {}

void RoomMemory::enter(const Room& /*room*/) {}

}  // namespace halvex::game
