#include "engine/world/room_memory.h"

namespace halvex::game {

void RoomMemory::reset() {
  rooms.clear();
  companionValues.clear();
  pending.clear();
}

}  // namespace halvex::game
