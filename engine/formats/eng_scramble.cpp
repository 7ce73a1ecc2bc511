#include "engine/formats/eng_scramble.h"

namespace halvex {

void applyEngScramble(const EngScrambleKey& key, std::uint8_t* bytes, std::size_t count, std::uint64_t first) {
  // Three running keys, one per position class, each dropping by the step
  // once its class has been used.
  std::array<std::uint8_t, 3> running = {key.at(first), key.at(first + 1), key.at(first + 2)};
  std::size_t cls = 0;
  for (std::size_t i = 0; i < count; ++i) {
    bytes[i] ^= running[cls];
    running[cls] = static_cast<std::uint8_t>(running[cls] - key.step);
    cls = cls == 2 ? 0 : cls + 1;
  }
}

EngScrambleKey deriveEngKey(const std::uint8_t* bytes, std::size_t count) {
  const std::uint32_t size = static_cast<std::uint32_t>(count);
  const auto plain = [size](int i) { return static_cast<std::uint8_t>(size >> (8 * i)); };
  EngScrambleKey key;
  for (int i = 0; i < 3; ++i) key.table[i] = static_cast<std::uint8_t>(bytes[i] ^ plain(i));
  // Byte 3 belongs to class 0 of the second group: table[0] − step.
  key.step = static_cast<std::uint8_t>(key.table[0] - (bytes[3] ^ plain(3)));
  return key;
}

}  // namespace halvex
