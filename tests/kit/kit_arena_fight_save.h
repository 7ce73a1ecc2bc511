#pragma once
// A save of a fight in the kit game's arena (kit_arena.h), written field by
// field with the session-state and combat-part writers: at tick 300 the
// hero HVEMUR stands at the arena's exit, the foe (fsgrunt, the arena's
// template) beside it holds its shield up, the archer's arrow flies at the
// hero, a fighter of style 0 is dying and the teleporting figure is
// vanishing towards the farthest of its three waypoints. Every fighter
// carries its stat words (kind 3, 4 to 44) and the room script its 13 data
// words, so the save loads as a game would have written it.

#include <cstdint>

#include "tests/kit/save_file_writer.h"
#include "tests/kit/session_state_writer.h"

namespace kit {

struct KitArenaFight {
  std::int64_t tick = 300;
  std::int32_t hero = 0xC00010;
  std::int32_t foe = 0xC00020;         // shield raised until blockUntil
  std::int32_t archer = 0xC00030;      // its arrow in flight
  std::int32_t dying = 0xC00040;       // state 6 since tick 295, 15 ticks long
  std::int32_t teleporter = 0xC00050;  // mode 7 since tick 292
  std::int64_t blockUntil = 310;
};

const KitArenaFight& kitArenaFight();
KitSessionState kitArenaFightState();
// The save file's parts: INFO "Kampf in der Arena", the room and the tick,
// no picture, the session state above, no item records.
KitSave kitArenaFightSave();

}  // namespace kit
