#pragma once
// What the HUD and the party bar show in one frame: a row per hero of the
// party and the selection. The game session fills the hero rows, the HUD
// controller the rest.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace halvex {

struct HudHeroRow {
  std::string name;               // as shown
  std::int32_t portrait = 0;      // portrait index
  std::int32_t hitPoints = 0;
  std::int32_t maxHitPoints = 1;  // at least 1
  std::int32_t magicPoints = 0;
  std::int32_t maxMagicPoints = 1;  // at least 1
  std::array<std::int32_t, 2> words{};  // two further words of the character
  bool selected = false;
  bool current = false;  // the leading hero
};

struct HudModel {
  std::vector<HudHeroRow> heroes;  // in party order
  std::int32_t selectedIndex = 0;  // of the leading hero
  bool displayFlag = true;
};

}  // namespace halvex
