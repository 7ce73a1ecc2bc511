#pragma once
// The movement kinds (0 to 64) that give each animation slot its meaning.

#include <cstdint>
#include <string>

namespace halvex {

inline constexpr std::uint32_t kMovementSlotCount = 165;
inline constexpr std::uint8_t kKindGesture = 51;

// "stehen", "gehen", …; "?" for a value above 64.
std::string movementKindName(std::int64_t kind);

// The kind of movement slot n; 0 for every slot without one and every
// number above 164.
std::uint8_t movementSlotKind(std::int64_t slot);

// The kind of an attack by its entry index (or the low 16 bits of an
// override's code); 0 for every value without one.
std::uint8_t attackSlotKind(std::int64_t index);

}  // namespace halvex
