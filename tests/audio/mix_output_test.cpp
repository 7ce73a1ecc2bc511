// The vector conversion of the mix to 16-bit output against the plain one:
// the values around each limit, halves, NaNs and infinities in every lane
// of the vector code, and their count of limited values.

#include "engine/audio/mix_output.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "tests/kit/pseudo_random.h"

namespace halvex {
namespace {

TEST(MixOutput, VectorEqualsPlainAroundEveryLimit) {
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  const std::vector<float> special = {
      0.0f, -0.0f, 0.5f, -0.5f, 0.49999997f, -0.50000006f, 1.5f, -1.5f, 2.5f, -2.5f,
      32766.5f, 32767.0f, 32767.498f, 32767.5f, 32768.0f, 32768.5f, 1e30f, kInfinity,
      -32767.5f, -32768.0f, -32768.5f, -32768.502f, -32769.0f, -1e30f, -kInfinity,
      std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::quiet_NaN(),
      std::numeric_limits<float>::denorm_min(), -std::numeric_limits<float>::denorm_min(), 12345.678f};
  kit::PseudoRandom random(7);
  // Every special value at every lane of a group of 8, among random values.
  for (std::size_t lane = 0; lane < 8; ++lane) {
    std::vector<float> mix;
    for (const float value : special) {
      for (std::size_t i = 0; i < 8; ++i) {
        mix.push_back(i == lane ? value
                                : static_cast<float>(static_cast<int>(random.below(140000)) - 70000) / 2.0f);
      }
    }
    for (std::size_t length : {mix.size(), mix.size() - 3}) {
      SCOPED_TRACE("lane " + std::to_string(lane) + ", " + std::to_string(length) + " values");
      std::vector<std::int16_t> vector(length, 0x5A5A);
      std::vector<std::int16_t> plain(length, 0x5A5A);
      const std::uint64_t vectorLimited = mixToOutput(mix.data(), vector.data(), length);
      const std::uint64_t plainLimited = mixToOutputPortable(mix.data(), plain.data(), length);
      EXPECT_EQ(vector, plain);
      EXPECT_EQ(vectorLimited, plainLimited);
    }
  }
}

}  // namespace
}  // namespace halvex
