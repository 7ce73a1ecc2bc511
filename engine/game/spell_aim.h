#pragma once
// Spell aiming: magic input turned into the commands that choose the held
// element and its level (kind 14) and cast it (kind 15), and the spell
// cursor. F1 to F3 set the level of the held element in both layouts.
// The classic layout casts with Ctrl and a left click: on the hero an area
// spell around it, on another character at that one, elsewhere at the
// ground point under the pointer; '8' takes the element held before. The
// modern layout chooses the element with '1' to '8', casts with Q at the
// nearest enemy in front of the hero and with E an area spell.

#include <cstdint>
#include <vector>

#include "engine/world/character.h"
#include "engine/world/input_frame.h"
#include "engine/world/player_command.h"

namespace halvex::game {

class PointerTargets;
class World;

// Cursor images of the spell cursor.
inline constexpr std::int32_t kCursorSpellOnHero = 33;
inline constexpr std::int32_t kCursorSpellElsewhere = 34;

class SpellAim {
 public:
  // With modern, the modern layout.
  explicit SpellAim(bool modern) : modern(modern) {}

  // Appends the magic commands of one tick, aimed at what the pointer's
  // targets find; true when the frame's left click was used for a cast,
  // so that the input scheme leaves it alone.
  bool update(const InputFrame& frame, PointerTargets& targets, World& world, std::vector<PlayerCommand>& commands);

  bool modern = false;
  std::int32_t cursor = -1;  // replaces the input scheme's cursor when 0 or more

 private:
  void updateModern(const InputFrame& frame, World& world, const Character& hero,
                    std::vector<PlayerCommand>& commands) const;
  bool updateClassic(const InputFrame& frame, PointerTargets& targets, World& world, const Character& hero,
                     std::vector<PlayerCommand>& commands);
};

}  // namespace halvex::game
