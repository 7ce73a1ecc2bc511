#pragma once
// The eleven numbers of a figure that the game's rule formulas read.

#include <cstdint>

#include "engine/gamedata/character_folder.h"

namespace halvex {

// Levels run from 1 to this.
inline constexpr std::int32_t kMaxLevel = 16;

struct CharacterStats {
  std::int32_t level = 0;
  std::int32_t strength = 0;
  std::int32_t dexterity = 0;
  std::int32_t ranged = 0;
  std::int32_t wisdom = 0;
  std::int32_t constitution = 0;
  std::int32_t hitPoints = 0;
  std::int32_t magic = 0;
  std::int32_t armourClass = 0;
  std::int32_t height = 0;
  std::int32_t hitRadius = 0;

  bool operator==(const CharacterStats&) const = default;
};

// A character folder's stat block, all eleven words.
CharacterStats folderStats(const CharacterFolder& folder);

}  // namespace halvex
