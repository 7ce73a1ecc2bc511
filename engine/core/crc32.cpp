/*
 * Computes the CRC a byte at a time from a 256-entry table. The table is filled at compile time by
 * running each byte value through the bitwise algorithm.
 */
#include "engine/core/crc32.h"

#include <array>

namespace halvex {
namespace {

constexpr std::uint32_t kPolynomial = 0xEDB88320u;

constexpr std::array<std::uint32_t, 256> makeTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t byte = 0; byte < 256; ++byte) {
    std::uint32_t r = byte;
    // Eight shift-and-xor steps, one per bit, give the register change that one input byte causes.
    for (int bit = 0; bit < 8; ++bit) r = (r & 1u) != 0 ? (r >> 1) ^ kPolynomial : r >> 1;
    table[byte] = r;
  }
  return table;
}

// Built by the compiler: nothing to fill on first use.
constexpr std::array<std::uint32_t, 256> kTable = makeTable();

}  // namespace

std::uint32_t crc32Update(const std::uint8_t* bytes, std::uint32_t length, std::uint32_t crc) {
  // Inverting on entry and on exit lets a result be passed back in as crc: the next call undoes
  // the final inversion and continues the same register.
  std::uint32_t r = ~crc;
  for (std::uint32_t i = 0; i < length; ++i) r = (r >> 8) ^ kTable[(r ^ bytes[i]) & 0xFFu];
  return ~r;
}

}  // namespace halvex
