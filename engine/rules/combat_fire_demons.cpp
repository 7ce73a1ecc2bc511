// The fire-demon watch: once a script arms it, the fire demons in the room
// are put down one after another, and the watch ends when the room has
// stayed free of foes long enough.

#include "engine/rules/combat_system.h"
#include "engine/world/world.h"

namespace halvex::game {
namespace {

constexpr std::int32_t kWatchWindow = 600;  // ticks without foes until the watch ends
constexpr std::int32_t kDemonInterval = 10;
constexpr std::int32_t kFireDemonType = 13;

}  // namespace

void CombatSystem::fireDemonTick() {
  if (world == nullptr || fireDemonWindow == 0) return;
  bool otherFoes = false;
  for (auto& [id, combatant] : combatants) {
    Character* character = characterOf(id);
    if (character == nullptr || character->dead != 0 || character->removed != 0 || !beginsWithF(character->name)) {
      continue;
    }
    fireDemonWindow = kWatchWindow;
    if (templateOfRecord(combatant) != nullptr && templateTypeOf(combatant) != kFireDemonType) {
      otherFoes = true;
      continue;
    }
    if (--fireDemonCountdown <= 0) {
      fireDemonCountdown = kDemonInterval;
      die(combatant, *character);
    }
    return;
  }
  if (otherFoes) return;
  --fireDemonWindow;
  fireDemonCountdown = kDemonInterval;
}

}  // namespace halvex::game
