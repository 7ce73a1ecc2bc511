#pragma once
// The World's record of the game's progress outside the rooms: visited
// rooms and the arrival door, the world map, room changes asked for by
// scripts, the film the game logic waits for, the end of the game, a
// character sent to another scene and the history list of characters that
// left the party. Its part of the saved game is written by save and read
// by load (story_state_save.cpp).

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/core/byte_view.h"
#include "engine/world/map_places.h"
#include "engine/world/room_change_request.h"

namespace halvex::game {

class World;

// A character that left the party: handle 0 waits to join again, any
// other handle is a companion sent to the camp.
struct HistoryEntry {
  std::string name;
  std::int32_t handle = 0;

  bool operator==(const HistoryEntry&) const = default;
};

class StoryState {
 public:
  explicit StoryState(World& world) : world(world) {}

  // Back to the state of a new game; the map places stay.
  void reset();

  // Room changes. request keeps the request for the end of the tick; a
  // second one while one is pending is logged and dropped.
  void request(const RoomChangeRequest& change);
  // The pending request, which is then no longer pending.
  RoomChangeRequest takeRequest();
  // Carries the request out at once: the room change to its room and door,
  // any change through an exit dropped. The room change's errors pass
  // through.
  void execute(const RoomChangeRequest& change);
  // Every room entry reports the room and the door it was entered by
  // (-1 for none).
  void recordRoomVisit(const std::string& room, std::int32_t door);
  // A character reached the exit it walked to: true when it was the one
  // sent to another scene, whose prepared request is then asked for.
  bool onExitReached(std::int32_t id);
  // Sends the character to the room with that room_state (its low 16 bits;
  // 0 keeps the room's): a character walking out goes when it reaches its
  // exit, a party member at once, anyone else is removed.
  void sendCharToScene(std::int32_t id, const std::string& room, std::int32_t state);

  // Films and the end of the game: the tick waits while either holds.
  void playFilm(const std::string& name);
  // Only the first call counts.
  void endGame();

  // The world map: showMap unlocks it and asks once to open it.
  void showMap();
  std::uint8_t takeShowMap();
  // The places, read from levels/map.sct on first use; a file that cannot
  // be read is logged and gives no places for the rest of the game.
  const std::vector<MapPlace>& mapPlaces();
  bool wasVisited(const MapPlace& place) const;
  // Bit n set when place n was visited.
  std::vector<bool> knownMapPlaces();

  // The click zone under the mouse, for the room script.
  void setClickedZone(std::int32_t zone);

  // The history list.
  bool listHasHandle(std::int32_t handle) const;
  // Removes every entry with the handle; the others keep their order.
  void dropListEntries(std::int32_t handle);
  // The names of the entries that wait to join (handle 0), which leave the
  // list.
  std::vector<std::string> takeWaitingNames();

  // Appends the saved part to the bytes.
  void save(std::vector<std::uint8_t>& bytes) const;
  // Reads a saved part whole. It throws "ByteView::read außerhalb des
  // Bereichs" or one of the "Handlung im Spielstand: " errors and then
  // changes nothing; without apply it only checks. With apply the state is
  // reset and takes the part's values.
  void load(ByteView bytes, bool apply);

  World& world;
  std::int32_t arrivalDoor = -1;
  std::set<std::string> visitedRooms;
  std::uint8_t mapUnlocked = 0;
  std::uint8_t openMapNow = 0;      // one-shot request to open the world map
  std::uint8_t openSaveScreen = 0;  // one-shot request to open the save screen
  std::string filmName;             // not empty: the logic waits for this film
  std::uint8_t gameEnded = 0;
  std::int32_t sentCharacter = 0;  // walks to an exit before the prepared request runs
  std::vector<HistoryEntry> history;
  RoomChangeRequest preparedRequest;
  std::uint8_t requestPending = 0;
  RoomChangeRequest pendingRequest;
  std::vector<MapPlace> places;  // see mapPlaces
  std::uint8_t placesRead = 0;
};

}  // namespace halvex::game
