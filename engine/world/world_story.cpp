/*
 * Sends the party to a visited place on the world map through a story-state room change request.
 * The request is refused while there is no map, the index is out of range, the place is unvisited,
 * a film or room change is pending, a dialogue runs or a cut scene holds input.
 */
#include <exception>

#include "engine/core/log.h"
#include "engine/world/world.h"

namespace halvex::game {

bool World::travelToMapPlace(std::int32_t n) {
  const char* refusal = nullptr;
  // The checks run in order, and the first that fails is logged; with the map unlocked and n past
  // the list, the reason is "kein Ort".
  if (storyState.mapUnlocked == 0) {
    refusal = "keine Karte";
  } else if (n < 0 || static_cast<std::size_t>(n) >= storyState.mapPlaces().size()) {
    refusal = "kein Ort";
  } else if (!storyState.wasVisited(storyState.mapPlaces()[static_cast<std::size_t>(n)])) {
    refusal = "Ort nicht besucht";
  } else if (!storyState.filmName.empty() || storyState.gameEnded != 0 || storyState.requestPending != 0 ||
             !pendingRoomName.empty()) {
    refusal = "Raumwechsel oder Film steht an";
  } else if (dialogue_->state() != kDialogueNone) {
    refusal = "Dialog läuft";
  } else if (inputMode == kInputModeCutScene) {
    refusal = "Zwischensequenz (Eingabesystem 2)";
  }
  if (refusal != nullptr) {
    logLine("Takt %lld: Reise zu Ort %d abgelehnt: %s", static_cast<long long>(tickCount), n, refusal);
    return false;
  }
  const MapPlace& place = storyState.mapPlaces()[static_cast<std::size_t>(n)];
  RoomChangeRequest request;
  request.name = place.room;
  request.door = place.door;
  request.reason = "Weltkarte " + place.label;
  // The map panel and the autopilot have no handler: a room that could not
  // be entered is logged here, and only a room change that happened counts.
  const std::int32_t changesBefore = roomChangeCount;
  // Errors from the room change are caught here, because no caller handles them.
  try {
    storyState.execute(request);
  } catch (const std::exception& error) {
    logLine("Raumwechsel nach %s: %s", request.name.c_str(), error.what());
    return false;
  }
  // True only when the room change counter moved, so a request that execute did not carry out
  // returns false without any error.
  return roomChangeCount != changesBefore;
}

}  // namespace halvex::game
