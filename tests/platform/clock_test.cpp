#include "platform/clock.h"

#include <gtest/gtest.h>

namespace krv::platform {
namespace {

TEST(Clock, SleepingAdvancesBothClocks) {
  const std::uint32_t ticks = tickCount();
  const std::int64_t counter = performanceCounter();
  sleepMilliseconds(20);
  // Unsigned differences survive a wrap of the tick count.
  EXPECT_GE(static_cast<std::uint32_t>(tickCount() - ticks), 19u);
  EXPECT_GE(performanceCounter() - counter, performanceFrequency() / 1000 * 19);
  EXPECT_EQ(performanceFrequency(), 1'000'000'000);
}

}  // namespace
}  // namespace krv::platform
