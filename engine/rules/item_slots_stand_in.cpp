#include "engine/rules/item_system.h"

namespace halvex::game {

// Chests, key doors, the item script functions and the items' tick come
// later; until then these slots answer as the World's built-in sink does.
bool ItemSystem::handleScriptCall(World& /*world*/, GameApiImpl& /*api*/, std::uint32_t /*function*/,
                                  const std::int32_t* /*arguments*/, std::uint32_t /*count*/,
                                  std::int32_t& /*result*/) {
  return false;
}
void ItemSystem::tick(World& /*world*/) {}
void ItemSystem::markKeyDoors(GameVariables& /*variables*/) {}
bool ItemSystem::isExitLocked(World& /*world*/, std::int32_t /*door*/) { return false; }
bool ItemSystem::canUnlockExit(World& /*world*/, std::int32_t /*door*/, Vec3& /*point*/) { return false; }
void ItemSystem::unlockExit(World& /*world*/, std::int32_t /*id*/, std::int32_t /*door*/) {}

}  // namespace halvex::game
