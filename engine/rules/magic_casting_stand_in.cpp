// Stand-ins for the casting side of the magic, which is not built yet: the
// release of a cast that has left the hand, the spells' flight and impacts,
// the hostile casters' decisions and the dying of characters defeated by
// magic. The tick calls them in their places; they do nothing.

#include "engine/rules/magic_system.h"

namespace halvex::game {

void MagicSystem::releasePendingCast(const PendingCast& /*cast*/) {}
void MagicSystem::advanceSpells() {}
void MagicSystem::runEnemyCasters() {}
void MagicSystem::advanceDying() {}

}  // namespace halvex::game
