#pragma once
// Where the combat draws its rolls from its one generator, and a record of
// a draw for a log of them: a test that follows every roll of a fight in
// order lays the combat's draw log beside it. Without a log a draw costs
// one untaken branch.

#include <cstdint>

namespace halvex::game {

enum class DrawSite : std::uint8_t {
  kHitChance,        // a blow's roll against the hit chance
  kWeaponDamage,     // the damage of a blow that hit
  kMissileDamage,    // a missile's damage row
  kMissileFallback,  // a missile's fallback roll, when the row gives none
  kBlockChance,      // a fighter's block or dodge against a coming blow
  kStrikeCode,       // the strike a fighter starts
  kTeleportChance,   // a teleporting figure's decision
  kSpecialCountdown, // the flying fighter's pause before its next move
  kSummonFacing,     // the heading of a figure it summons
};

// "hit-chance", "weapon-damage", … as the draw log's text shows them.
const char* drawSiteName(DrawSite site);

struct CombatDraw {
  std::int64_t tick = 0;  // the World's tick
  DrawSite site = DrawSite::kHitChance;
  double value = 0.0;
};

}  // namespace halvex::game
