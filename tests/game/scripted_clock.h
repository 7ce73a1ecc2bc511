#pragma once
// A game clock for the game mode's tests: seconds from a function the test
// controls (0 unless it sets one); sleeping only records the wait.

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/game/game_clock.h"

namespace halvex::game::test {

class ScriptedClock final : public GameClock {
 public:
  std::function<double()> seconds = [] { return 0.0; };
  std::vector<std::uint32_t> sleeps;

  // Whole counts for every thirtieth of a second.
  std::int64_t count() override { return std::llround(seconds() * 30000.0); }
  std::int64_t frequency() override { return 30000; }
  void sleepMilliseconds(std::uint32_t milliseconds) override { sleeps.push_back(milliseconds); }
};

}  // namespace halvex::game::test
