#include "engine/world/world.h"

namespace halvex::game {

void World::toolGoto(const std::string& name, std::int32_t state) {
  RoomChangeRequest request;
  request.name = name;
  request.setState = state > 0 ? 1 : 0;
  request.stateValue = state;
  request.reason = "Werkzeug -goto";
  storyState.execute(request);
}

}  // namespace halvex::game
