/*
 * Names the magic's draw sites for the draw log, and makes the magic's one random draw, which is
 * recorded with its tick and site when a log is attached.
 */
#include "engine/rules/magic_draws.h"

#include "engine/rules/magic_system.h"

namespace halvex::game {

const char* magicDrawSiteName(MagicDrawSite site) {
  switch (site) {
    case MagicDrawSite::kSpellDamage:
      return "spell-damage";
    case MagicDrawSite::kAreaDamage:
      return "area-damage";
    case MagicDrawSite::kCombatSpell:
      return "combat-spell";
  }
  // Reached only for a value outside the enum's three listed sites.
  return "?";
}

double MagicSystem::draw(MagicDrawSite site) {
  const double value = random();
  if (drawLog != nullptr) [[unlikely]] {
    drawLog->push_back(MagicDraw{now(), site, value});
  }
  return value;
}

}  // namespace halvex::game
