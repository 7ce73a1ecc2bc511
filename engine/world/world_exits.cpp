#include "engine/world/world.h"

namespace halvex::game {
namespace {

std::int32_t exitFlagKey(std::int32_t n) { return kFirstExitFlagKey + 4 * n; }

}  // namespace

bool World::isEnemy(const Character& character) const {
  if (combatSystem_ != nullptr) return combatSystem_->kindLetterOf(character.id) == 'f';
  return character.hostile != 0;
}

std::int32_t World::exitFlags(std::int32_t n) const {
  if (room == nullptr || static_cast<std::uint32_t>(n) >= static_cast<std::uint32_t>(kExitCount)) return 0;
  return variables.getRoomWord(room->name, exitFlagKey(n));
}

void World::resetExitFlags() {
  clearance = RoomClearance{};
  if (room == nullptr) return;
  for (std::int32_t n = 0; n < kExitCount; ++n) {
    const std::int32_t word = variables.getRoomWord(room->name, exitFlagKey(n));
    if ((word & kExitOpen) != 0) variables.setRoomWord(room->name, exitFlagKey(n), word & ~kExitOpen);
  }
}

}  // namespace halvex::game
