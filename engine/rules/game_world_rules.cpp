#include "engine/rules/game_world_rules.h"

#include <memory>

#include "engine/rules/combat_system.h"

namespace halvex::game {

WorldRules gameWorldRules() {
  WorldRules rules;
  rules.combat = [](World& /*world*/) -> std::unique_ptr<CombatSink> { return std::make_unique<CombatSystem>(); };
  return rules;
}

}  // namespace halvex::game
