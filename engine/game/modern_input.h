#pragma once
// The keyboard-oriented input scheme: everything the classic scheme does
// with the mouse and keys, and besides W, A, S and D move the hero as the
// room camera looks (W away from the camera, D to the picture's right),
// walking towards a near exit takes it, Shift runs, a combat target is
// kept (the nearest enemy in front, or the next one by distance with T)
// and the letter keys fight it: J, U, O, I, K, L, F and Space strike,
// E held guards.

#include <cstdint>
#include <vector>

#include "engine/game/classic_input.h"
#include "engine/world/character.h"

namespace halvex::game {

class ModernInput : public ClassicInput {
 public:
  void update(const InputFrame& frame, PointerTargets& targets, World& world,
              std::vector<PlayerCommand>& commands) override;

  // The nearest living enemy of the hero within 700 units in the ground
  // plane and 70 degrees of its heading; with cycle, within 1400 units in
  // every direction, the one after the current target in the order of
  // distance (then id), round to the first. 0 for none, without a hero or
  // without a combat system.
  std::int32_t pickTarget(World& world, bool cycle) const;

  std::int32_t currentTarget = 0;  // character id, 0 none

 private:
  void keepTarget(const InputFrame& frame, World& world, const Character& hero);
  void move(const InputFrame& frame, World& world, const Character& hero, std::vector<PlayerCommand>& commands) const;
  void fight(const InputFrame& frame, std::vector<PlayerCommand>& commands) const;
};

}  // namespace halvex::game
