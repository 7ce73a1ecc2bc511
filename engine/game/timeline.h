#pragma once
// The tick clock of the game mode: 30 game ticks a second, counted from the
// start of the run over films, menus and the game alike. In real-time mode
// each frame asks how many ticks its wall-clock gap is worth; the fraction
// left over carries into the next frame. Whoever keeps a frame clock
// listens for restarts (a new game, a load, a room change, the end of a
// film the game asked for), so that time spent loading never turns into a
// burst of catch-up ticks.
//
// Timeline::tick is the tick that -shot-tick, -quit-tick, -snapshot-tick
// and input sequences count; it is not the World's tick.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/world/world.h"

namespace krv {

class Timeline {
 public:
  using Listener = std::function<void(Timeline&)>;

  // Adds a listener called by every restart, after those added before; its
  // id.
  std::int32_t addListener(Listener listener);

  // Drops the carried fraction and calls every listener in the order added.
  void restart();

  // Real-time mode: the ticks due for a frame that came gapSeconds after
  // the previous one (a negative gap counts as none). Whole ticks of the
  // gap plus the carry, with 1e-6 to absorb rounding just below a whole
  // tick; above maxTicksPerFrame the frame gets that many and the rest is
  // dropped with the carry, else the fraction is carried (a hair below zero
  // when the sum lay within 1e-6 under a whole number).
  std::int32_t ticksDue(double gapSeconds);

  double ticksPerSecond = static_cast<double>(halvex::game::kTicksPerSecond);
  double carry = 0.0;
  std::int32_t maxTicksPerFrame = 10;
  std::uint64_t tick = 0;
  std::int32_t nextListenerId = 0;
  std::vector<std::pair<std::int32_t, Listener>> listeners;
};

}  // namespace krv
