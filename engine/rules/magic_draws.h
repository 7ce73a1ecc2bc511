#pragma once
// Where the magic draws from its generator, and a record of a draw for a
// log of them: a test that follows every roll of a spell fight in order
// lays the magic's draw log beside it. Without a log a draw costs one
// untaken branch.

#include <cstdint>

namespace halvex::game {

enum class MagicDrawSite : std::uint8_t {
  kSpellDamage,  // a ranged spell's hit
  kAreaDamage,   // an area spell's hit
  kCombatSpell,  // the fixed damage of a special fight's spell, at its launch
};

// "spell-damage", "area-damage", "combat-spell" as the draw log shows them.
const char* magicDrawSiteName(MagicDrawSite site);

struct MagicDraw {
  std::int64_t tick = 0;  // the World's tick
  MagicDrawSite site = MagicDrawSite::kSpellDamage;
  double value = 0.0;
};

}  // namespace halvex::game
