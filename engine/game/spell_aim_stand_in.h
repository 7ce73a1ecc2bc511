#pragma once
// A stand-in for spell aiming until it is built: it never takes a click,
// gives no commands and asks for no cursor of its own. Spell aiming
// replaces this file.

#include <cstdint>
#include <vector>

#include "engine/world/input_frame.h"
#include "engine/world/player_command.h"

namespace halvex::game {

class World;

class SpellAim {
 public:
  // With modern, the modern magic keys.
  explicit SpellAim(bool modern) : modern(modern) {}

  // Whether it took the frame's left click.
  bool update(const InputFrame& /*frame*/, World& /*world*/, std::vector<PlayerCommand>& /*commands*/) {
    return false;
  }

  bool modern = false;
  std::int32_t cursor = -1;  // replaces the input scheme's cursor when 0 or more
};

}  // namespace halvex::game
