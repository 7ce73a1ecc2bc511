#pragma once
// One of the eight spells, built from the item of its number, the damage
// table, the magic upgrades and the sound files of its element.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace halvex {

// Damage rows below this one belong to ranged spells, the rows from it on
// to area spells.
inline constexpr std::int32_t kFirstAreaRow = 16;

struct SpellDef {
  std::int32_t index = -1;  // spell number 0 to 7, the item number of its orb
  std::int32_t itemNumber = -1;
  std::string name;
  std::string key;
  std::string displayName;
  std::int32_t element = 0;
  std::array<std::int32_t, 3> rangedCost{};
  std::array<std::int32_t, 3> areaCost{};
  std::array<std::array<std::int32_t, 3>, 3> levelValues{};
  std::string orbSprite;     // "sprites/<orb>.spr"
  std::int32_t pMainIcon = -1;  // the item's icon when it lies in p_main
  std::vector<std::string> projectiles;
  std::array<float, 3> factors{};  // magic_upgrade_data words 2, 6 and 10
  std::vector<std::int32_t> damageRows;  // every damage row of its element
  std::array<std::int32_t, 3> rangedRows{-1, -1, -1};
  std::array<std::int32_t, 3> areaRows{-1, -1, -1};
  std::vector<std::string> sounds;  // "sound/<name>.wav"
};

}  // namespace halvex
