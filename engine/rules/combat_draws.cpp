/*
 * Gives each draw site the text name that the draw log prints, and appends one logged draw stamped
 * with the World's tick. A site value outside the listed ones prints as "?".
 */
#include "engine/rules/combat_draws.h"

#include "engine/rules/combat_system.h"
#include "engine/world/world.h"

namespace halvex::game {

const char* drawSiteName(DrawSite site) {
  switch (site) {
    case DrawSite::kHitChance:
      return "hit-chance";
    case DrawSite::kWeaponDamage:
      return "weapon-damage";
    case DrawSite::kMissileDamage:
      return "missile-damage";
    case DrawSite::kMissileFallback:
      return "missile-fallback";
    case DrawSite::kBlockChance:
      return "block-chance";
    case DrawSite::kStrikeCode:
      return "strike-code";
    case DrawSite::kTeleportChance:
      return "teleport-chance";
    case DrawSite::kSpecialCountdown:
      return "special-countdown";
    case DrawSite::kSummonFacing:
      return "summon-facing";
  }
  return "?";
}

void CombatSystem::logDraw(DrawSite site, double value) {
  // A draw taken while no World is attached is stamped with tick 0.
  drawLog->push_back(CombatDraw{world == nullptr ? 0 : world->tickCount, site, value});
}

}  // namespace halvex::game
