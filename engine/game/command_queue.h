#pragma once
// How the player's commands reach the World: each logged with the World's
// tick, then queued for the World's next tick.

#include <vector>

#include "engine/world/player_command.h"

namespace halvex::game {

class World;

// Logs "Takt %lld: Befehl %s" for each command in order and queues a copy.
void queueLoggedCommands(World& world, const std::vector<PlayerCommand>& commands);

}  // namespace halvex::game
