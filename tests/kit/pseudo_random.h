#pragma once
// A small deterministic generator for test data: the same seed gives the
// same bytes on every machine and build.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kit {

class PseudoRandom {
 public:
  explicit PseudoRandom(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {
    if (state_ == 0) state_ = 0x632BE59BD9B4E019ull;  // the one state xorshift never leaves
  }

  std::uint32_t next() {  // xorshift64*
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return static_cast<std::uint32_t>((state_ * 0x2545F4914F6CDD1Dull) >> 32);
  }

  // Uniform enough in [0, bound) for test data; bound > 0.
  std::uint32_t below(std::uint32_t bound) {
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(next()) * bound) >> 32);
  }

 private:
  std::uint64_t state_;
};

// size bytes of noise.
std::vector<std::uint8_t> randomBytes(std::size_t size, std::uint64_t seed);

}  // namespace kit
