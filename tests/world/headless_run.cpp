/*
 * Implements the headless-run helpers: adding party members, entering a room with the kit hero,
 * the tick loop that logs and queues commands, and builders for player commands. runHeadless wraps
 * enterWithKitHero and runTicks in a captured log, so the lines it returns are only those written
 * during the run.
 */
#include "tests/world/headless_run.h"

#include "engine/core/log.h"
#include "tests/world/captured_log.h"

namespace halvex::game::test {

Character& addPartyMember(World& world, const std::string& name, Vec3 position) {
  Character& character = *world.createCharacter(name, position, 0.0f, -1);
  character.inParty = 1;
  const bool first = world.party.empty();
  // The first member is marked with 1 and later ones with 0; the first also becomes the hero and
  // selected index 0.
  world.party.push_back({character.id, static_cast<std::uint8_t>(first ? 1 : 0)});
  if (first) {
    world.selectedIndex = 0;
    world.heroId = character.id;
  }
  return character;
}

void enterWithKitHero(World& world, const std::string& room, std::int32_t door) {
  // The reset comes before the party is built and the room change after it, so the hero enters the
  // room as the party.
  world.reset();
  addPartyMember(world, kit::kitGame().hero.name, {});
  world.changeRoom(room, door, true);
}

void runTicks(World& world, const std::vector<TimedCommand>& commands, std::int64_t ticks) {
  for (std::int64_t i = 0; i < ticks; ++i) {
    for (const TimedCommand& timed : commands) {
      // A command's tick is matched against tickCount before world.tick(), so one listed for tick
      // 0 is queued before the first tick; commands for ticks never reached are never queued.
      if (timed.tick != world.tickCount) continue;
      logLine("Takt %lld: Befehl %s", static_cast<long long>(world.tickCount), describePlayerCommand(timed.command).c_str());
      world.queueCommand(timed.command);
    }
    world.tick();
  }
}

std::vector<std::string> runHeadless(World& world, const HeadlessRun& run) {
  // The log capture lives through the whole run, and its lines are taken before it goes out of
  // scope.
  CapturedLog log;
  enterWithKitHero(world, run.room, run.door);
  runTicks(world, run.commands, run.ticks);
  return log.lines();
}

PlayerCommand walkCommand(Vec3 point, bool running) { return makeWalkCommand(point, running); }

PlayerCommand exitCommand(std::int32_t door, bool running) {
  PlayerCommand command;
  command.kind = kCommandExit;
  command.exit = door;
  command.running = running;
  return command;
}

PlayerCommand selectCommand(std::int32_t heroIndex, bool addToSelection) {
  PlayerCommand command;
  command.kind = kCommandSelectHero;
  command.heroIndex = heroIndex;
  command.addToSelection = addToSelection;
  return command;
}

PlayerCommand haltCommand() {
  PlayerCommand command;
  command.kind = kCommandHalt;
  return command;
}

}  // namespace halvex::game::test
