#include "engine/world/world.h"

namespace halvex::game {

void World::toolGoto(const std::string& name, std::int32_t state) {
  RoomChangeRequest request;
  request.name = name;
  request.setState = state > 0 ? 1 : 0;
  request.stateValue = state;
  request.reason = "Werkzeug -goto";
  // Carried out at once, as the story state carries out its requests.
  pendingRoomName.clear();
  changeRoom(request.name, request.door, true, &request);
}

}  // namespace halvex::game
