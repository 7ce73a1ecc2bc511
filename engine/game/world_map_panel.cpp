/*
 * Wraps the world map screen for a running game. The constructor tries to build the screen and
 * logs any failure, leaving it null. handleInput opens the map on a story request or the map key,
 * then gives it every frame until a close or a successful travel. draw paints it only while it is
 * open.
 */
#include "engine/game/world_map_panel.h"

#include <exception>

#include "engine/core/log.h"

namespace halvex::game {

WorldMapPanel::WorldMapPanel(AssetCache& assets) {
  try {
    screen = std::make_unique<WorldMapScreen>(assets);
  } catch (const std::exception& e) {
    logLine("Weltkarte: %s", e.what());
  }
}

bool WorldMapPanel::handleInput(const InputFrame& frame, World& world) {
  if (screen == nullptr || world.room == nullptr) return false;
  if (open) {
    const WorldMapChoice choice = screen->handleInput(frame);
    // Travel closes the map only when travelToMapPlace succeeds; if the travel fails, the map
    // stays open.
    if (choice.action == kWorldMapClose || (choice.action == kWorldMapTravel && world.travelToMapPlace(choice.place))) {
      open = false;
    }
    return true;
  }
  const bool asked = world.storyState.takeShowMap() != 0;
  if (!asked && !(frame.pressed(kMapKey) && world.storyState.mapUnlocked != 0 &&
                  world.dialogue().state() == kDialogueNone)) {
    return false;
  }
  // The visible places are set again at each opening, so places learned since the last opening
  // show.
  screen->setVisiblePlaces(world.storyState.knownMapPlaces());
  open = true;
  logLine("Takt %lld: Weltkarte offen", static_cast<long long>(world.tickCount));
  return true;
}

void WorldMapPanel::draw(Surface& surface) const {
  if (open && screen != nullptr) screen->draw(surface);
}

}  // namespace halvex::game
