/*
 * Fuzzes the story part of a saved game. checkThenApply checks the input, saves it through
 * StoryState::save and loads it through StoryState::load, and a part that is not applied ends the
 * run. When it is applied, the World uses it without throwing. It travels to the first known map
 * place if the map is unlocked, asks the list for each history handle, and runs
 * kFuzzTicksAfterLoad ticks.
 */
#include <memory>
#include <vector>

#include "fuzz/fuzz_targets.h"
#include "fuzz/reader_guard.h"
#include "fuzz/saved_part.h"
#include "fuzz/world_game.h"

namespace halvex {

int fuzzStorypart(const std::uint8_t* data, std::size_t size) {
  // Static, so the game is built once per process, while each input gets a fresh World from
  // enterMarket.
  static const WorldGame game("storypart");
  const std::unique_ptr<game::World> world = game.enterMarket(kFuzzSettleTicks);
  game::StoryState& story = world->storyState;
  const bool applied = checkThenApply(
      "Handlung", {"Handlung im Spielstand: "}, data, size,
      [&](std::vector<std::uint8_t>& bytes) { story.save(bytes); },
      [&](const std::uint8_t* part, std::size_t length, bool apply) { story.load(viewOf(part, length), apply); });
  if (!applied) return 0;

  // The World goes on with the state: the map, the history list, ticks.
  neverThrows([&] {
    const std::vector<bool> known = story.knownMapPlaces();
    for (std::size_t n = 0; n < known.size(); ++n) {
      // Only the first known place is visited; the break stops after one travel.
      if (known[n] && story.mapUnlocked != 0) {
        world->travelToMapPlace(static_cast<std::int32_t>(n));
        break;
      }
    }
    for (const game::HistoryEntry& entry : story.history) story.listHasHandle(entry.handle);
    runTicks(*world, kFuzzTicksAfterLoad);
  });
  return 0;
}

}  // namespace halvex
