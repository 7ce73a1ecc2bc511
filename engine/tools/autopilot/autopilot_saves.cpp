// The autopilot's play-through saves: session states kept in memory by
// route name, each applied again as soon as it is made.

#include "engine/game/saving.h"
#include "engine/game/session_state.h"
#include "engine/tools/autopilot/autopilot.h"
#include "engine/world/world.h"

namespace halvex {

bool Autopilot::savePlaythrough(const std::string& route) {
  if (!waitUntil(canSaveCondition(), kPlaythroughSaveLimit)) return fail("Speichern nicht möglich");
  playthroughSaves[route] = game::buildSaveGame(world, kPlaythroughSaveName).sessionState;
  return loadPlaythrough(route);
}

bool Autopilot::loadPlaythrough(const std::string& name) {
  const auto saved = playthroughSaves.find(name);
  if (saved == playthroughSaves.end()) return fail("Spielstand " + name + " fehlt");
  if (beforeLoad) beforeLoad();
  const std::vector<std::uint8_t>& state = saved->second;
  game::loadSessionState(world, state.data(), static_cast<std::uint32_t>(state.size()));
  lastRoom = world.room != nullptr ? world.room->name : std::string();
  return true;
}

}  // namespace halvex
