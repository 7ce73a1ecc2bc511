#include <vector>

#include "fuzz/fuzz_targets.h"
#include "fuzz/state_world.h"

namespace halvex {

int fuzzCombatstate(const std::uint8_t* data, std::size_t size) {
  static const StateWorld state("combatstate");
  game::WorldCombat& combat = *state.world().combatSystem();
  // The fight goes on with the records, missiles and waypoints read.
  fuzzWorldPart(
      state, "Kampf", {"Kampf im Spielstand: "}, data, size,
      [&](std::vector<std::uint8_t>& bytes) { combat.writeState(bytes); },
      [&](const std::uint8_t* part, std::size_t length, bool apply) { combat.readState(viewOf(part, length), apply); },
      [] {});
  return 0;
}

}  // namespace halvex
