#pragma once
// A stand-in for the conversation panel until the user interface is built:
// it takes no input, gives no commands and draws nothing. The conversation
// panel replaces this file.

#include <vector>

#include "engine/render/surface.h"
#include "engine/world/input_frame.h"
#include "engine/world/player_command.h"
#include "engine/world/world.h"

namespace halvex {

class ConversationPanel {
 public:
  // Whether the panel took the frame; it appends dialogue commands.
  bool handleInput(const game::InputFrame& /*frame*/, game::World& /*world*/,
                   std::vector<game::PlayerCommand>& /*commands*/) {
    return false;
  }
  void draw(Surface& /*surface*/, game::World& /*world*/) const {}
};

}  // namespace halvex
