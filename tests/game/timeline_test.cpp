// The game mode's tick clock: real-time ticks per frame gap, the carry and
// its restart.

#include "engine/game/timeline.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One ticksDue call: the carry before it, the gap in seconds, the ticks it returns, and the carry
// left, counted in ticks.
struct GapCase {
  const char* name;
  double carryBefore;
  double gap;
  std::int32_t ticks;
  double carryAfter;
};

TEST(Timeline, TicksDueForAFrameGap) {
  // A tick lasts 1/30 s. A gap of 1/60 leaves a carry of 0.5. A carry of 0.5 plus 0.4 s makes 12.5
  // ticks, which is capped at 10 with the carry dropped. 2.9999995 ticks round up to 3 and leave a
  // carry of -0.0000005.
  const GapCase cases[] = {
      {"one tick's time", 0.0, 1.0 / 30.0, 1, 0.0},
      {"half a tick waits", 0.0, 1.0 / 60.0, 0, 0.5},
      {"two halves make one", 0.5, 1.0 / 60.0, 1, 0.0},
      {"0.4 s is capped at 10, the rest is lost", 0.5, 0.4, 10, 0.0},
      {"a negative gap counts as none", 0.25, -3.0, 0, 0.25},
      {"just under 3 ticks still runs 3", 0.0, 2.9999995 / 30.0, 3, -0.0000005},
  };
  for (const GapCase& c : cases) {
    krv::Timeline timeline;
    timeline.carry = c.carryBefore;
    EXPECT_EQ(timeline.ticksDue(c.gap), c.ticks) << c.name;
    EXPECT_NEAR(timeline.carry, c.carryAfter, 1e-9) << c.name;
  }
}

TEST(Timeline, FramesOfATickEachNeverDrift) {
  krv::Timeline timeline;
  std::int32_t total = 0;
  // 3000 frames of one tick's gap must give exactly 3000 ticks, none lost or gained to rounding.
  for (int frame = 0; frame < 3000; ++frame) total += timeline.ticksDue(1.0 / 30.0);
  EXPECT_EQ(total, 3000);
}

TEST(Timeline, RestartDropsTheCarryAndTellsTheListenersInOrder) {
  krv::Timeline timeline;
  std::vector<int> calls;
  // addListener returns indices 0 and 1. The first listener checks that the carry is already zero
  // when restart calls it.
  EXPECT_EQ(timeline.addListener([&](krv::Timeline& t) { calls.push_back(t.carry == 0.0 ? 1 : -1); }), 0);
  EXPECT_EQ(timeline.addListener([&](krv::Timeline&) { calls.push_back(2); }), 1);
  timeline.ticksDue(0.5 / 30.0);
  timeline.restart();
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
  EXPECT_EQ(timeline.ticksDue(0.5 / 30.0), 0) << "the half tick before the restart is gone";
}

}  // namespace
