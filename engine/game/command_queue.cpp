#include "engine/game/command_queue.h"

#include "engine/core/log.h"
#include "engine/world/world.h"

namespace halvex::game {

void queueLoggedCommands(World& world, const std::vector<PlayerCommand>& commands) {
  for (const PlayerCommand& command : commands) {
    logLine("Takt %lld: Befehl %s", static_cast<long long>(world.tickCount), describePlayerCommand(command).c_str());
    world.queueCommand(command);
  }
}

}  // namespace halvex::game
