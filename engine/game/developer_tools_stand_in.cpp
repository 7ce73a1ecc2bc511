#include "engine/game/developer_tools_stand_in.h"

namespace halvex::game {

void installCombatCallbacks(World& /*world*/) {}

void drawHealthBars(Surface& /*surface*/, World& /*world*/) {}

void logRoomListing(World& /*world*/) {}

}  // namespace halvex::game
