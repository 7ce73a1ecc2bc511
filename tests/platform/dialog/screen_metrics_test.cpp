// The rounding the toolkit's layouts scale with.

#include "platform/dialog/screen_metrics.h"

#include <gtest/gtest.h>

namespace {

TEST(MulDiv, RoundsHalvesAwayFromZero) {
  struct Case {
    int value, numerator, denominator, expected;
  };
  const Case cases[] = {
      {528, 96, 96, 528}, {528, 144, 96, 792}, {5, 120, 96, 6},     {6, 120, 96, 8},
      {-6, 120, 96, -8},  {7, -1, 2, -4},      {-7, -1, 2, 4},      {1, 1, 0, -1},
      {2000000000, 3, 4, 1500000000},  // the product is beyond 32 bits
  };
  for (const Case& c : cases) {
    EXPECT_EQ(krv::platform::mulDiv(c.value, c.numerator, c.denominator), c.expected)
        << c.value << " * " << c.numerator << " / " << c.denominator;
  }
}

}  // namespace
