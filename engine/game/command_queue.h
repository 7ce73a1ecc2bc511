#pragma once
// How the player's commands reach the World: every command of an update
// passes here, in one list, and is queued for the World's next tick.

#include <vector>

#include "engine/world/player_command.h"

namespace halvex::game {

class World;

// The commands of one update. The quiet ones are queued first and without
// a line: a portrait clicked on the party bar and the walk to an item or
// chest clicked in the room. They come from the HUD and the party bar,
// which are offered the input before anything that adds logged commands
// and never after the conversation panel has added some.
struct TurnCommands {
  std::vector<PlayerCommand> quiet;
  std::vector<PlayerCommand> logged;
};

// Queues the quiet commands, then the logged ones, each written to the log
// with the World's tick, so that a run's log shows what the player asked
// for and when.
void queueCommands(World& world, const TurnCommands& commands);

}  // namespace halvex::game
