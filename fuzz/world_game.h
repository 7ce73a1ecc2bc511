#pragma once
// The kit game (tests/kit/kit_game.h) for the fuzz targets that run a
// World: its game folder is written once per process and target into a
// scratch folder (scratch_game.h), and each input gets a fresh World in the
// kit market with the kit hero as its party, so that no input leaves state
// behind for the next. The market's script has created the trader and the
// maid (ids 2 and 3 of the World's count, the hero 1), started their
// command lists and its two generators; where its calls of create_char and
// the list and generator functions do not reach the World, the fixture
// does what they ask.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/world/world.h"
#include "fuzz/scratch_game.h"

namespace halvex {

// Ticks in the market before a saved part is read, so that the market's
// lists and generators are under way, and ticks run on the state read.
inline constexpr std::int64_t kFuzzSettleTicks = 40;
inline constexpr std::int64_t kFuzzTicksAfterLoad = 90;

class WorldGame {
 public:
  // Writes the kit game; throws when it cannot.
  explicit WorldGame(const std::string& target);

  const ScratchGame& scratch() const { return game_; }

  // A new World that has entered the market and run ticks ticks there.
  std::unique_ptr<game::World> enterMarket(std::int64_t ticks = 0, game::WorldRules rules = {},
                                           game::ItemSink* items = nullptr) const;

  // A new World with the rules (and the item sink, when given) whose party
  // of the kit hero has entered the room.
  std::unique_ptr<game::World> enterRoom(const std::string& room, game::WorldRules rules = {},
                                         game::ItemSink* items = nullptr) const;

 private:
  ScratchGame game_;
};

// Runs that many ticks of the World.
void runTicks(game::World& world, std::int64_t ticks);

}  // namespace halvex
