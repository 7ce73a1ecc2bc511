#pragma once
// Animation slots: one attack of chars/anims/gen_anim.sct, and one slot of a
// character folder that names an animation and the file that holds it.

#include <array>
#include <cstdint>
#include <string>

namespace halvex {

struct AttackEntry {
  std::int32_t code = 0;  // word 0
  std::string name;       // the string at word 1
  std::array<std::int32_t, 10> words{};  // words 0 to 9 as stored
  std::int32_t word4 = -1;
  std::int32_t hitFrame = 0;  // word 5: the frame at which the blow lands
  std::int32_t word6 = 0;
};

// The movement slots of the standing, walking and running animations.
inline constexpr std::int32_t kIdleSlot = 0;
inline constexpr std::int32_t kWalkSlot = 2;
inline constexpr std::int32_t kRunSlot = 8;

// Where a slot came from.
inline constexpr std::int32_t kSlotFromMovementTable = 0;
inline constexpr std::int32_t kSlotFromAttackTable = 1;
inline constexpr std::int32_t kSlotFromRoomScripts = 2;

struct AnimSlot {
  std::int32_t source = kSlotFromMovementTable;
  // Movement slot 0 to 164, attack entry 0 to 27, or the low 16 bits of an
  // override's attack code; -1 for a room-script slot.
  std::int32_t slot = -1;
  std::int32_t group = -1;  // attack group 0 to 4 of a gen_anim attack slot
  std::uint8_t kind = 0;    // movement kind 0 to 64
  std::string name;         // as the tables give it
  std::string file;         // relative path; empty when none was found
  std::string origin;       // where the slot came from, for the dump
  std::int32_t valid = 1;
  AttackEntry attack;       // the attack of an attack slot
};

}  // namespace halvex
