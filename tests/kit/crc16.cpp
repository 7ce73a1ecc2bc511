/*
 * Computes CRC-16/ARC through a 256-entry table built at compile time, so that each input byte
 * costs one table lookup against the running CRC.
 */
#include "tests/kit/crc16.h"

#include <array>

namespace kit {
namespace {

constexpr std::array<std::uint16_t, 256> makeTable() {
  std::array<std::uint16_t, 256> table{};
  for (unsigned byte = 0; byte < 256; ++byte) {
    unsigned crc = byte;
    // Shifts the byte right eight times and xors in the reflected polynomial whenever the bit
    // being shifted out is set.
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 1u) != 0 ? (crc >> 1) ^ 0xA001u : crc >> 1;
    table[byte] = static_cast<std::uint16_t>(crc);
  }
  return table;
}

constexpr std::array<std::uint16_t, 256> kTable = makeTable();

}  // namespace

std::uint16_t crc16Arc(const std::uint8_t* data, std::size_t size) {
  std::uint16_t crc = 0;
  for (std::size_t i = 0; i < size; ++i) {
    crc = static_cast<std::uint16_t>((crc >> 8) ^ kTable[(crc ^ data[i]) & 0xFFu]);
  }
  return crc;
}

std::uint16_t crc16Arc(const std::vector<std::uint8_t>& bytes) { return crc16Arc(bytes.data(), bytes.size()); }

}  // namespace kit
