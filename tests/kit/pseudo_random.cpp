/*
 * Fills a byte vector from PseudoRandom, keeping bits 24 to 31 of each 32-bit output.
 */
#include "tests/kit/pseudo_random.h"

namespace kit {

std::vector<std::uint8_t> randomBytes(std::size_t size, std::uint64_t seed) {
  PseudoRandom random(seed);
  std::vector<std::uint8_t> bytes(size);
  for (std::uint8_t& byte : bytes) byte = static_cast<std::uint8_t>(random.next() >> 24);
  return bytes;
}

}  // namespace kit
