#pragma once
// One update's input on its way through the game session's consumers (the
// world map, the room's click zones, the conversation panel, the HUD, the
// party bar, spell aiming and the input scheme, in this order): what each
// does with the frame, what lies under its pointer, the commands they ask
// of the World, and what one tells those after it.

#include <cstdint>

#include "engine/game/command_queue.h"
#include "engine/world/input_frame.h"
#include "engine/world/pointer_targets.h"

namespace halvex::game {

// What a consumer did with the turn.
enum class InputOutcome : std::uint8_t {
  passOn,     // the next consumer is offered the frame
  taken,      // no later consumer sees the frame; the commands are queued and the World ticks
  worldHeld,  // taken, and the update ends: nothing is queued and the World does not tick
};

struct InputTurn {
  // Of the frame's pointer; the World and the frame must outlive the turn.
  InputTurn(World& world, const InputFrame& frame) : targets(world, frame) {}

  PointerTargets targets;  // what lies under the pointer, for every consumer alike
  TurnCommands commands;
  bool shopOpen = false;  // the HUD's trade panel had the input when the conversation was offered it
};

}  // namespace halvex::game
