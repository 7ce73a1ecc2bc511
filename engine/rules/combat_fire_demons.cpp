// The fire-demon watch: once a script arms it, the fire demons in the room
// are put down one after another, and the watch ends when the room has
// stayed free of foes long enough.

#include "engine/rules/combat_system.h"
#include "engine/world/world.h"

namespace halvex::game {
namespace {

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
    fireDemonWindow = kFireDemonWindow;
    if (templateOfRecord(combatant) != nullptr && templateTypeOf(combatant) != kFireDemonType) {
      otherFoes = true;
      continue;
    }
    if (--fireDemonCountdown <= 0) {
      fireDemonCountdown = kFireDemonInterval;
      die(combatant, *character);
    }
    return;
  }
  if (otherFoes) return;
  --fireDemonWindow;
  fireDemonCountdown = kFireDemonInterval;
}

}  // namespace halvex::game
