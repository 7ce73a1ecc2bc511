#pragma once
// Sound for the decoder tests that drives IMA ADPCM through all its cases:
// full-scale jumps (the step index reaches 88 and the predictor clamps at
// both ends), silence (the index falls back to 0) and noise.

#include <cstdint>
#include <vector>

#include "tests/kit/pseudo_random.h"

namespace halvex {

inline std::vector<std::int16_t> testSignal(std::uint32_t frames, std::uint32_t channels, std::uint64_t seed) {
  kit::PseudoRandom random(seed);
  std::vector<std::int16_t> samples(std::size_t{frames} * channels);
  for (std::uint32_t i = 0; i < frames; ++i) {
    for (std::uint32_t c = 0; c < channels; ++c) {
      const std::uint32_t phase = (i + 24 * c) % 96;
      std::int32_t value = 0;
      if (phase < 32) {
        value = (phase / 4) % 2 == 0 ? 32767 : -32768;
      } else if (phase >= 64) {
        value = static_cast<std::int32_t>(random.below(65536)) - 32768;
      }
      samples[std::size_t{i} * channels + c] = static_cast<std::int16_t>(value);
    }
  }
  return samples;
}

}  // namespace halvex
