// The vector runs of the mixer against the plain ones, bit for bit in the
// float mix: mono and stereo, whole steps at whole and broken positions,
// the usual rate pairs and odd ones, fractions that wrap, samples at the
// ends of the 16-bit range, runs of every length up to a few vector widths
// and mixes that do not start at a vector boundary.

#include "engine/audio/mix_run.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/audio/mixer_voice.h"
#include "tests/kit/pseudo_random.h"

namespace halvex {
namespace {

struct RunCase {
  std::string name;
  std::uint64_t step;
  std::uint64_t position;  // of the first output frame, relative to the block's start
};

std::vector<std::int16_t> samples(std::size_t count, std::uint64_t seed) {
  kit::PseudoRandom random(seed);
  std::vector<std::int16_t> values(count);
  for (std::size_t i = 0; i < count; ++i) {
    // Every fifth value at an end of the range, so that b − a spans 65535.
    const int extreme = static_cast<int>(random.below(10));
    values[i] = extreme == 0   ? std::int16_t{-32768}
                : extreme == 1 ? std::int16_t{32767}
                               : static_cast<std::int16_t>(static_cast<int>(random.below(65536)) - 32768);
  }
  return values;
}

std::vector<float> startingMix(std::size_t values, std::uint64_t seed) {
  kit::PseudoRandom random(seed);
  std::vector<float> mix(values);
  for (float& v : mix) v = static_cast<float>(static_cast<int>(random.below(200001)) - 100000) / 7.0f;
  return mix;
}

TEST(MixRun, VectorEqualsPlainBitForBit) {
  const std::uint64_t whole = std::uint64_t{1} << 32;
  const RunCase cases[] = {
      {"44,100 Hz at 44,100", resampleStep(44100, 44100), 0},
      {"whole step at a broken position", whole, 0x80000001u},
      {"22,050 Hz at 44,100", resampleStep(22050, 44100), 0},
      {"22,050 Hz half a frame on", resampleStep(22050, 44100), 0x80000000u},
      {"11,025 Hz at 44,100", resampleStep(11025, 44100), 0x40000000u},
      {"48,000 Hz at 44,100", resampleStep(48000, 44100), 0x12345678u},
      {"8,000 Hz at 44,100", resampleStep(8000, 44100), 0xFFFFFFFFu},
      {"22,050 Hz at 48,000", resampleStep(22050, 48000), 7},
      {"44,100 Hz at 22,050", resampleStep(44100, 22050), 0},
      {"fractions that wrap each frame", whole + 0xFFFFFFFFu, 0xFFFFFFF0u},
      {"the smallest step", 1, 0xFFFFFFFEu},
      {"three and a third frames a step", 3 * whole + whole / 3, 0x9ABCDEF0u},
  };
  const VoiceGains gainsList[] = {{1.0f, 1.0f}, {0.3f, 0.7f}, {0.0f, 2.5f}, {1.0f / 3.0f, -0.125f}};
  std::uint64_t seed = 1;
  for (const RunCase& c : cases) {
    for (const std::uint16_t channels : {std::uint16_t{1}, std::uint16_t{2}}) {
      for (const VoiceGains& gains : gainsList) {
        for (std::uint32_t count = 0; count <= 19; ++count) {
          for (const std::size_t offset : {std::size_t{0}, std::size_t{1}, std::size_t{3}}) {
            SCOPED_TRACE(c.name + ", " + std::to_string(channels) + " channels, " + std::to_string(count) +
                         " frames, mix at " + std::to_string(offset));
            // The frames the run reaches, P + 1 of its last frame included.
            const std::uint64_t last = c.position + std::uint64_t{count} * c.step;
            const std::size_t frames = static_cast<std::size_t>(last >> 32) + 2;
            const std::vector<std::int16_t> source = samples(frames * channels, ++seed);
            const std::uint64_t blockStart = 1000;
            const MixRun run{source.data(), blockStart, c.position + (blockStart << 32), c.step, channels};
            std::vector<float> vector = startingMix(2 * count + offset + 4, ++seed);
            std::vector<float> plain = vector;
            const std::uint64_t vectorEnd = mixRun(run, gains, vector.data() + offset, count);
            const std::uint64_t plainEnd = mixRunPortable(run, gains, plain.data() + offset, count);
            EXPECT_EQ(vectorEnd, plainEnd);
            EXPECT_EQ(plainEnd, run.position + std::uint64_t{count} * c.step);
            ASSERT_EQ(std::memcmp(vector.data(), plain.data(), vector.size() * sizeof(float)), 0);
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace halvex
