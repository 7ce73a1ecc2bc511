/*
 * Carries out the story state's work against the World. A room change waits in pendingRequest
 * until takeRequest hands it out and execute runs it; only one can wait, and later ones are logged
 * and dropped. sendCharToScene either prepares a request that onExitReached fires once the
 * character reaches its exit, asks at once for a party member, or marks any other character
 * removed. Films and the clicked zone are reported through engine globals, and the map places file
 * is read once on first use.
 */
#include "engine/world/story_state.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "common/files.h"
#include "engine/core/log.h"
#include "engine/world/engine_global_slot.h"
#include "engine/world/world.h"

namespace halvex::game {
namespace {

struct StoryGlobalSlots {
  // The slots are looked up by name once, on the first call to storyGlobals, and reused after
  // that.
  std::int32_t movieActive = engineGlobalSlot("MovieActive");
  std::int32_t zoneType = engineGlobalSlot("global_zone_type");
};

const StoryGlobalSlots& storyGlobals() {
  static const StoryGlobalSlots slots;
  return slots;
}

long long tickOf(const World& world) { return static_cast<long long>(world.tickCount); }

}  // namespace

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
  // places and placesRead are left as they are, so the map places stay loaded across a new game.
  pendingRequest = RoomChangeRequest{};
}

void StoryState::request(const RoomChangeRequest& change) {
  // The first request wins until takeRequest clears requestPending.
  if (requestPending != 0) {
    logLine("Takt %lld: Raumwechsel nach %s übergangen, %s steht schon an", tickOf(world), change.name.c_str(),
            pendingRequest.name.c_str());
    return;
  }
  pendingRequest = change;
  requestPending = 1;
  // Only setState equal to 1 counts as setting the room state in the log line.
  const bool setsState = change.setState == 1;
  logLine("Takt %lld: Raumwechsel nach %s angestoßen (%s), Zustand %s%d", tickOf(world), change.name.c_str(),
          change.reason.c_str(), setsState ? "" : "bleibt ", setsState ? change.stateValue : 0);
}

RoomChangeRequest StoryState::takeRequest() {
  requestPending = 0;
  // Leaves pendingRequest empty, so a request that has been taken is not handed out again.
  return std::exchange(pendingRequest, RoomChangeRequest{});
}

void StoryState::execute(const RoomChangeRequest& change) {
  world.pendingRoomName.clear();
  // The name is lowered to match the lower-case "area/room" keys rooms are entered under; the
  // request itself goes along for its position, arrival door and state.
  world.changeRoom(toLower(change.name), change.door, true, &change);
}

void StoryState::recordRoomVisit(const std::string& room, std::int32_t door) {
  arrivalDoor = door;
  visitedRooms.insert(room);
}

bool StoryState::onExitReached(std::int32_t id) {
  // Id 0 never matches, since sentCharacter 0 means that no character was sent.
  if (sentCharacter == 0 || sentCharacter != id) return false;
  sentCharacter = 0;
  request(preparedRequest);
  return true;
}

void StoryState::sendCharToScene(std::int32_t id, const std::string& room, std::int32_t state) {
  Character* character = world.findCharacter(id);
  if (character == nullptr) return;
  RoomChangeRequest change;
  change.name = room;
  // Only the low 16 bits count: state 0x10003 gives 3 with setState 1, while 0x10000 gives 0, so
  // the room keeps its state.
  change.stateValue = static_cast<std::int32_t>(static_cast<std::uint32_t>(state) & 0xFFFFu);
  change.setState = change.stateValue != 0 ? 1 : 0;
  change.reason = "193 send_char_to_scene (n " + std::to_string(state) + ")";
  // A character with an exit to take defers the change and replaces any earlier prepared request;
  // a party member without one triggers it now; any other character only leaves the scene.
  if (character->exitToTake >= 0) {
    sentCharacter = id;
    preparedRequest = std::move(change);
  } else if (character->inParty != 0) {
    request(change);
  } else {
    character->removed = 1;
  }
}

void StoryState::playFilm(const std::string& name) {
  filmName = name;
  // MovieActive stays 1 until World::finishFilm clears it.
  world.setEngineGlobal(storyGlobals().movieActive, 1);
  logLine("Takt %lld: Film %s (Logik wartet)", tickOf(world), name.c_str());
  world.movieSink().playFilm(name);
}

void World::finishFilm() {
  // Without a film in progress nothing happens, so a repeated call changes nothing.
  if (storyState.filmName.empty()) return;
  logLine("Takt %lld: Film %s zu Ende", static_cast<long long>(tickCount), storyState.filmName.c_str());
  storyState.filmName.clear();
  setEngineGlobal(storyGlobals().movieActive, 0);
}

void StoryState::endGame() {
  // Only the first end_game is logged and reaches the movie sink.
  if (gameEnded != 0) return;
  gameEnded = 1;
  logLine("Takt %lld: Spielende (end_game) in %s", tickOf(world),
          world.room != nullptr ? world.room->name.c_str() : "-");
  world.movieSink().endGame();
}

void StoryState::showMap() {
  mapUnlocked = 1;
  openMapNow = 1;
  logLine("Takt %lld: Weltkarte frei (show_map)", tickOf(world));
}

// Returns the flag and clears it, so each show_map opens the map once.
std::uint8_t StoryState::takeShowMap() { return std::exchange(openMapNow, std::uint8_t{0}); }

const std::vector<MapPlace>& StoryState::mapPlaces() {
  if (placesRead == 0) {
    placesRead = 1;
    // A failed read is logged and leaves an empty list; placesRead is already 1, so the file is
    // not read again.
    try {
      places = readMapPlaces(world.dataRoot);
    } catch (const std::exception& error) {
      places.clear();
      logLine("%s: %s", kMapPlacesFile, error.what());
    }
  }
  return places;
}

bool StoryState::wasVisited(const MapPlace& place) const { return visitedRooms.contains(place.room); }

std::vector<bool> StoryState::knownMapPlaces() {
  std::vector<bool> known;
  for (const MapPlace& place : mapPlaces()) known.push_back(wasVisited(place));
  return known;
}

void StoryState::setClickedZone(std::int32_t zone) {
  world.setEngineGlobal(storyGlobals().zoneType, zone);
  logLine("Takt %lld: Klickfläche %d (global_zone_type)", tickOf(world), zone);
}

bool StoryState::listHasHandle(std::int32_t handle) const {
  return std::any_of(history.begin(), history.end(), [&](const HistoryEntry& entry) { return entry.handle == handle; });
}

void StoryState::dropListEntries(std::int32_t handle) {
  std::erase_if(history, [&](const HistoryEntry& entry) { return entry.handle == handle; });
}

std::vector<std::string> StoryState::takeWaitingNames() {
  std::vector<std::string> names;
  for (const HistoryEntry& entry : history) {
    // Entries with handle 0 are returned in list order and then dropped from the history.
    if (entry.handle == 0) names.push_back(entry.name);
  }
  dropListEntries(0);
  return names;
}

}  // namespace halvex::game
