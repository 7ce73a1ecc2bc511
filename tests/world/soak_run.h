#pragma once
// The soak run of the kit game (tests/kit/kit_game.h): a new game from
// World::startNewGame, played headless for kSoakTicks ticks by a table of
// player commands, with every call of the World's sinks, combat, magic and
// dialogue written into the engine log between the World's own lines
// (recording_sinks.h), and every kSoakStateTicks ticks a line for each
// character, command list and generator. In the dockside the hero walks,
// the companion is selected, walks and is halted, the hero acts on the
// chest and leaves through the exit; in the market the generators send
// their wave and wake their sleepers near the hero, the trader and the maid
// walk their command lists and hold their idle conversation; at
// kSoakLeaveTick the market's script is told to send the party back to the
// dockside by fn_230, and the hero runs into the market once more, where
// the living enemies bar the exit.
//
// The story, command-list and generator parts can be written, read back
// to check and then applied to the same World meanwhile; that must change
// neither the World nor the log.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/data_root.h"
#include "engine/world/world.h"
#include "tests/world/headless_run.h"

namespace halvex::game::test {

inline constexpr std::int64_t kSoakTicks = 600;
inline constexpr std::int64_t kSoakPartsTick = 300;
inline constexpr std::int64_t kSoakLeaveTick = 400;
inline constexpr std::int64_t kSoakStateTicks = 10;

// When the parts are read back: never, once when the World's tick count
// reaches kSoakPartsTick, or after every tick.
enum class PartsReadBack { never, atPartsTick, everyTick };

// The parts of a World that are read back.
struct SoakParts {
  std::vector<std::uint8_t> story;
  std::vector<std::uint8_t> lists;
  std::vector<std::uint8_t> generators;

  bool operator==(const SoakParts&) const = default;
};

struct SoakResult {
  std::vector<std::string> log;      // every line the run logged
  SoakParts atPartsTick;             // written at kSoakPartsTick, when read back then
  // Tick counts at which the World wrote other parts after they were read
  // back (to check or into it).
  std::vector<std::int64_t> changed;
};

// The World's parts as a saved game holds them.
SoakParts writeSoakParts(const World& world);
// Reads each part back, only to check it or, with apply, into the World;
// throws the readers' errors.
void readSoakParts(World& world, const SoakParts& parts, bool apply);

// The player commands of the run, for the ids the new game made.
std::vector<TimedCommand> soakCommands(const World& world);

// The whole run on the game folder of the root, in a fresh World, the
// process's caches cleared first.
SoakResult runSoak(const DataRoot& root, PartsReadBack readBack);

// The lines, each ended by "\n".
std::string soakLogText(const std::vector<std::string>& lines);

}  // namespace halvex::game::test
