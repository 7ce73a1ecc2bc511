#pragma once
// Headless runs of a World on the kit game (tests/kit/kit_game.h), as the
// game session drives one: the World enters a room with the kit hero as its
// party, then ticks; before each tick the commands listed for it are logged
// ("Takt %lld: Befehl %s") and queued. runHeadless opens the log in a
// temporary folder for the run and answers its lines.
//
// The World is the caller's, with whatever sinks and systems it was given,
// and stays as the run leaves it.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/vec3.h"
#include "engine/world/player_command.h"
#include "engine/world/world.h"
#include "tests/kit/kit_game.h"

namespace halvex::game::test {

// A command queued before the tick with that number runs.
struct TimedCommand {
  std::int64_t tick = 0;
  PlayerCommand command;
};

struct HeadlessRun {
  std::string room = kit::kKitStartRoom;
  std::int32_t door = -1;              // -1: at the room's first exit, nobody walking in
  std::vector<TimedCommand> commands;  // those of one tick in this order
  std::int64_t ticks = 0;
};

// Creates the character at the position and appends it to the party; the
// first member is the selected hero.
Character& addPartyMember(World& world, const std::string& name, Vec3 position);
// Resets the World (as for a new game), makes the kit hero its party and
// enters the room at the door.
void enterWithKitHero(World& world, const std::string& room, std::int32_t door);
// Runs that many ticks, queuing the commands of each before it.
void runTicks(World& world, const std::vector<TimedCommand>& commands, std::int64_t ticks);
// enterWithKitHero, then runTicks; the lines logged meanwhile.
std::vector<std::string> runHeadless(World& world, const HeadlessRun& run);

// Commands for the tables of runs.
PlayerCommand walkCommand(Vec3 point, bool running = false);
PlayerCommand exitCommand(std::int32_t door, bool running = false);
PlayerCommand selectCommand(std::int32_t heroIndex, bool addToSelection = false);
PlayerCommand haltCommand();

}  // namespace halvex::game::test
