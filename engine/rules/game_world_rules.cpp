/*
 * Returns a WorldRules whose three factories each create a new CombatSystem, MagicSystem or
 * DialogueEngine for a World. The magic and dialogue systems take the World when built; the combat
 * system ignores it.
 */
#include "engine/rules/game_world_rules.h"

#include <memory>

#include "engine/rules/combat_system.h"
#include "engine/rules/dialogue_engine.h"
#include "engine/rules/magic_system.h"

namespace halvex::game {

WorldRules gameWorldRules() {
  WorldRules rules;
  rules.combat = [](World& /*world*/) -> std::unique_ptr<CombatSink> { return std::make_unique<CombatSystem>(); };
  rules.magic = [](World& world) -> std::unique_ptr<WorldMagic> { return std::make_unique<MagicSystem>(world); };
  rules.dialogue = [](World& world) -> std::unique_ptr<WorldDialogue> { return std::make_unique<DialogueEngine>(world); };
  return rules;
}

}  // namespace halvex::game
