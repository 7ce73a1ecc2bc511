/*
 * Routes each of the session tools' hooks to its helper. attach gives the bot the item system and
 * installs the combat callbacks without a game-over flag. Each update's play step goes to the bot.
 * A room entry logs the room listing. The run's end logs the combat counts and three
 * script-function groups. The overlay draws the health bars.
 */
#include "engine/tools/session/developer_session_tools.h"

#include "engine/core/log.h"
#include "engine/tools/session/combat_reports.h"
#include "engine/tools/session/health_bars.h"
#include "engine/tools/session/run_reports.h"
#include "engine/world/world.h"

namespace halvex {

void DeveloperSessionTools::attach(game::World& world, game::ItemSystem& items) {
  bot_.items = &items;
  // No flag is passed here, so a dead party is only logged, and the run is not told to end.
  installCombatCallbacks(world);
}

void DeveloperSessionTools::playStep(game::World& world, std::vector<game::PlayerCommand>& commands) {
  bot_.step(world, commands);
}

void DeveloperSessionTools::roomEntered(game::World& world) { logRoomListing(world); }

void DeveloperSessionTools::runEnded(const game::World& world) {
  logLine("%s", logCombatStatistics(world).c_str());
  logScriptFunctionGroup("Skriptfunktionen bedient", world.handledCalls);
  logScriptFunctionGroup("Skriptfunktionen an Platzhalter", world.forwardedCalls);
  logScriptFunctionGroup("Skriptfunktionen ohne Umsetzung (NullApi)", world.scriptCallCounts());
}

void DeveloperSessionTools::drawOverlay(Surface& surface, game::World& world) { drawHealthBars(surface, world); }

std::unique_ptr<game::SessionTools> makeDeveloperSessionTools() { return std::make_unique<DeveloperSessionTools>(); }

}  // namespace halvex
