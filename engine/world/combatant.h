#pragma once
// What the World's own code reads of a character's combat record: the
// command lists pause while it has a target, fights or is frozen; the
// input schemes ask whether it carries a ranged weapon. The combat system
// keeps one per registered character.

#include <cstdint>

namespace halvex::game {

// Combat states; 0 is ready.
inline constexpr std::uint8_t kCombatReady = 0;
inline constexpr std::uint8_t kCombatDead = 7;

struct Combatant {
  std::int32_t targetId = 0;        // the character it attacks, 0 none
  std::uint8_t state = kCombatReady;
  bool frozen = false;  // its command list does not run
  std::int32_t rangedWeapon = -1;  // the item in the ranged-weapon slot, -1 none
};

}  // namespace halvex::game
