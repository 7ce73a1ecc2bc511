#include <vector>

#include "fuzz/fuzz_targets.h"
#include "fuzz/state_world.h"

namespace halvex {

int fuzzItemsstate(const std::uint8_t* data, std::size_t size) {
  static const StateWorld state("itemsstate");
  game::ItemSink& items = state.world().itemSink();
  // The items go on with the records read: timed effects end, notices
  // pass, carried items are answered for the characters.
  fuzzWorldPart(
      state, "Gegenstände", {"ItemsState: "}, data, size,
      [&](std::vector<std::uint8_t>& bytes) { items.saveState(bytes); },
      [&](const std::uint8_t* part, std::size_t length, bool apply) {
        if (apply) {
          items.loadState(part, length);
        } else {
          items.validateState(part, length);
        }
      },
      [] {});
  return 0;
}

}  // namespace halvex
