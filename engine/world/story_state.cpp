#include "engine/world/story_state.h"

#include <utility>

#include "engine/world/world.h"

namespace halvex::game {

void StoryState::reset() {
  arrivalDoor = -1;
  visitedRooms.clear();
  history.clear();
  mapUnlocked = 0;
  openMapNow = 0;
  openSaveScreen = 0;
  gameEnded = 0;
  requestPending = 0;
  filmName.clear();
  sentCharacter = 0;
  preparedRequest = RoomChangeRequest{};
  pendingRequest = RoomChangeRequest{};
}

void StoryState::recordRoomVisit(const std::string& /*room*/, std::int32_t /*door*/) {}

RoomChangeRequest StoryState::takeRequest() {
  requestPending = 0;
  return std::exchange(pendingRequest, RoomChangeRequest{});
}

void StoryState::execute(const RoomChangeRequest& request) {
  world.pendingRoomName.clear();
  world.changeRoom(request.name, request.door, true, &request);
}

bool StoryState::onExitReached(std::int32_t /*id*/) { return false; }

}  // namespace halvex::game
