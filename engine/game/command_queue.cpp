/*
 * Hands one update's commands to the World in order: the quiet list first and unlogged, then each
 * logged command after a log line with its tick.
 */
#include "engine/game/command_queue.h"

#include "engine/core/log.h"
#include "engine/world/world.h"

namespace halvex::game {

void queueCommands(World& world, const TurnCommands& commands) {
  for (const PlayerCommand& command : commands.quiet) world.queueCommand(command);
  for (const PlayerCommand& command : commands.logged) {
    logLine("Takt %lld: Befehl %s", static_cast<long long>(world.tickCount), describePlayerCommand(command).c_str());
    world.queueCommand(command);
  }
}

}  // namespace halvex::game
