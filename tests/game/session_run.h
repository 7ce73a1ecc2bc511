#pragma once
// A game-mode command line played on a game session the way the game
// mode's deterministic headless run plays it: the session made on the
// -data folder with the rules a test gives, the controls and the autopilot
// set from the options, the game started from them, then one update of
// one tick for each tick of the run, its frame filled by the -input
// sequence, until the sequence's quit or -quit-tick (that tick still
// runs). The sequence's World events are applied before the update of
// their tick; its snapshots, -snapshot (at -snapshot-tick or at the end)
// and -snapshot-dir are written with a fixed time, as in a deterministic
// run. Its other events (shots, die, end, chronicler) are left out.

#include <memory>

#include "engine/game/game_session.h"
#include "engine/world/world_rules.h"
#include "platform/process.h"

namespace halvex::game::test {

// The arguments start with the program; their errors pass on. The session
// as the run leaves it.
std::unique_ptr<GameSession> playCommandLine(const krv::platform::ArgList& args, WorldRules rules = {});

}  // namespace halvex::game::test
