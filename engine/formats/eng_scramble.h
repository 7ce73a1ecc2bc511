#pragma once
// ENG files are stored scrambled: byte i is XORed with the key byte
// k(i) = (table[i mod 3] − step × ⌊i / 3⌋) mod 256, so the key of each of the
// three position classes drops by step after every group of three bytes.
// Applying the scrambling twice gives the bytes back.

#include <array>
#include <cstddef>
#include <cstdint>

namespace halvex {

struct EngScrambleKey {
  std::array<std::uint8_t, 3> table{};
  std::uint8_t step = 0;

  std::uint8_t at(std::uint64_t position) const {
    const std::uint64_t group = position / 3;
    return static_cast<std::uint8_t>(table[position % 3] - static_cast<std::uint8_t>(step * group));
  }

  bool operator==(const EngScrambleKey&) const = default;
};

// XORs bytes[0 .. count) in place with the key bytes of positions
// first .. first + count − 1.
void applyEngScramble(const EngScrambleKey& key, std::uint8_t* bytes, std::size_t count,
                      std::uint64_t first = 0);

// The key of a scrambled ENG file, taken from the file itself: its first
// four plain bytes are its own size, little-endian, which gives the three
// table bytes and, through byte 3, the step. Needs at least four bytes (the
// caller checks); the size field of such a key always matches the file.
EngScrambleKey deriveEngKey(const std::uint8_t* bytes, std::size_t count);

}  // namespace halvex
