#pragma once
// The kit market's World of the process with the game's rules (combat,
// magic and dialogue) and an ItemSystem of the kit's catalogue as its item
// sink, for the targets that read its saved state or one part of it. For a
// part, each input is checked, applied, written and read back
// (saved_part.h), the World runs on with it, and then the market's session
// state after settling (the base) is loaded again, so that every input
// starts from the same World.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/rules/item_system.h"
#include "engine/world/world.h"
#include "fuzz/reader_guard.h"
#include "fuzz/saved_part.h"
#include "fuzz/world_game.h"

namespace halvex {

// Ticks the World runs on a part that was applied.
inline constexpr std::int64_t kFuzzPartTicks = 30;

class StateWorld {
 public:
  explicit StateWorld(const std::string& target);

  game::World& world() const { return *world_; }
  const std::vector<std::uint8_t>& base() const { return base_; }
  // Loads the base state; aborts unless it loads and writes the same
  // bytes again.
  void restore() const;

 private:
  WorldGame game_;
  std::unique_ptr<game::ItemSystem> items_;
  std::unique_ptr<game::World> world_;
  std::vector<std::uint8_t> base_;
};

// One input as a part of the World (see checkThenApply): when it was
// applied, the World runs kFuzzPartTicks ticks, asking everyTick() before
// each, none of which may throw, and the base state returns.
template <typename Save, typename Load, typename EveryTick>
void fuzzWorldPart(const StateWorld& state, std::string_view what, std::initializer_list<std::string_view> prefixes,
                   const std::uint8_t* data, std::size_t size, Save save, Load load, EveryTick everyTick) {
  if (!checkThenApply(what, prefixes, data, size, save, load)) return;
  neverThrows([&] {
    for (std::int64_t i = 0; i < kFuzzPartTicks; ++i) {
      everyTick();
      state.world().tick();
    }
  });
  state.restore();
}

}  // namespace halvex
