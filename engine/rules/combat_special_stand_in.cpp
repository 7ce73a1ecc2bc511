// Stand-ins for the combat's parts that are not built yet: the special
// fight, the fire-demon watch, the one revival and the entrance figures.
// They do nothing and answer no.

#include "engine/rules/combat_system.h"

namespace halvex::game {

void CombatSystem::specialFightTick() {}
void CombatSystem::fireDemonTick() {}
void CombatSystem::runBossEntrance() {}
bool CombatSystem::reviveOnce(Combatant& /*combatant*/, Character& /*character*/) { return false; }
bool CombatSystem::isEntranceClass(const Combatant& /*combatant*/) const { return false; }
bool CombatSystem::isSpecialFighterShielded(std::int32_t /*id*/) const { return false; }

}  // namespace halvex::game
