// Stands in for the command words whose handlers come later (talk, answer,
// heal, take, loot, equip, use, buy, fight, attack, cast, shoot, bot,
// travel, have, ended, look): they fail as an unknown word does.

#include "engine/tools/autopilot.h"
#include "engine/tools/route_step.h"

namespace halvex {

bool Autopilot::commandToCome(const RouteStep& step) { return fail("unbekannter Befehl " + step.word); }

}  // namespace halvex
