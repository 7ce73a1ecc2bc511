#pragma once
// The World's record of the game's progress outside the rooms: visited
// rooms and the arrival door, the world map, room changes asked for by
// scripts, the film the game logic waits for, the end of the game, a
// character sent to another scene and the history list of characters that
// left the party.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/world/room_change_request.h"

namespace halvex::game {

class World;

// A place of the world map, read from levels/map.sct.
struct MapPlace {
  std::string room;  // "area/room", lower case
  std::string label;
  std::int32_t door = 0;  // where the party arrives
  std::int32_t x = 0;     // for the world map screen
  std::int32_t y = 0;
};

// A character that left the party: handle 0 waits to join again, any
// other handle is a companion sent to the camp.
struct HistoryEntry {
  std::string name;
  std::int32_t handle = 0;
};

class StoryState {
 public:
  explicit StoryState(World& world) : world(world) {}

  // Back to the state of a new game; the map places stay.
  void reset();
  // Every room entry reports the room and the door it was entered by
  // (-1 for none).
  void recordRoomVisit(const std::string& room, std::int32_t door);

  World& world;
  std::int32_t arrivalDoor = -1;
  std::set<std::string> visitedRooms;
  std::uint8_t mapUnlocked = 0;
  std::uint8_t openMapNow = 0;     // one-shot request to open the world map
  std::uint8_t openSaveScreen = 0;  // one-shot request to open the save screen
  std::string filmName;            // not empty: the logic waits for this film
  std::uint8_t gameEnded = 0;
  std::int32_t sentCharacter = 0;  // walks to an exit before the prepared request runs
  std::vector<HistoryEntry> history;
  RoomChangeRequest preparedRequest;
  std::uint8_t requestPending = 0;
  RoomChangeRequest pendingRequest;
  std::vector<MapPlace> mapPlaces;
  std::uint8_t placesRead = 0;
};

}  // namespace halvex::game
