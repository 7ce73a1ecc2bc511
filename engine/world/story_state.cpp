#include "engine/world/story_state.h"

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

}  // namespace halvex::game
