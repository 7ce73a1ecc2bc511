// Stand-ins for the combat's parts that are not built yet: the fighter AI
// (the hero's waiting action, teleporting figures, every other fighter's
// decisions, walking up to a target), the missiles' launch and flight, the
// special fight, the fire-demon watch, the one revival and the entrance
// figures. They do nothing and answer no.

#include "engine/rules/combat_system.h"

namespace halvex::game {

void CombatSystem::heroStep(Combatant& /*combatant*/, Character& /*character*/) {}
void CombatSystem::teleportAi(Combatant& /*combatant*/, Character& /*character*/) {}
void CombatSystem::evaluateFighter(Combatant& /*combatant*/, Character& /*character*/) {}
void CombatSystem::approach(Combatant& /*combatant*/, Character& /*character*/, std::int32_t /*target*/,
                            float /*standOff*/) {}
void CombatSystem::launchShot(Combatant& /*combatant*/, Character& /*character*/) {}
void CombatSystem::missileTick() {}
void CombatSystem::specialFightTick() {}
void CombatSystem::fireDemonTick() {}
void CombatSystem::runBossEntrance() {}
bool CombatSystem::reviveOnce(Combatant& /*combatant*/, Character& /*character*/) { return false; }
bool CombatSystem::isEntranceClass(const Combatant& /*combatant*/) const { return false; }
bool CombatSystem::isSpecialFighterShielded(std::int32_t /*id*/) const { return false; }

}  // namespace halvex::game
