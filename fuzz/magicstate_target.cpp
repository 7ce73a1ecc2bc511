#include <vector>

#include "fuzz/fuzz_targets.h"
#include "fuzz/state_world.h"

namespace halvex {

int fuzzMagicstate(const std::uint8_t* data, std::size_t size) {
  static const StateWorld state("magicstate");
  game::World& world = state.world();
  game::WorldMagic& magic = world.magic();
  // The World goes on with the state: its effects follow characters, play
  // their scripts' sounds and end; lights are asked as the scene asks.
  fuzzWorldPart(
      state, "Magie", {"Magie im Spielstand: "}, data, size,
      [&](std::vector<std::uint8_t>& bytes) { magic.writeState(bytes); },
      [&](const std::uint8_t* part, std::size_t length, bool apply) { magic.readState(viewOf(part, length), apply); },
      [&] {
        magic.lightLevelFor(world.heroId);
        magic.sceneBrightness();
      });
  return 0;
}

}  // namespace halvex
