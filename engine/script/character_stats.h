#pragma once
// A character's stats: typed words of its object (its handle) that the
// character scripts write and the catalogue, the World and the rules read.

#include <array>
#include <cstddef>
#include <cstdint>

namespace halvex {

// Positions in kStatWords (and in CharacterFolder::stats).
enum CharacterStat : std::size_t {
  kStatLevel,
  kStatStrength,
  kStatDexterity,
  kStatRanged,
  kStatWisdom,
  kStatConstitution,
  kStatHp,
  kStatMagic,
  kStatArmourClass,
  kStatWord48,
  kStatWord52,
  kStatCount
};

// The stats are the typed words of this kind, at these byte offsets, in the
// order of CharacterStat.
inline constexpr std::uint32_t kStatsKind = 3;
inline constexpr std::array<std::uint32_t, kStatCount> kStatWords = {4, 8, 12, 16, 20, 24, 28, 32, 44, 48, 52};

}  // namespace halvex
