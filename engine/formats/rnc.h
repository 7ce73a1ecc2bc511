#pragma once
// RNC method-1 unpacking: the packing of the game's room files. An 18-byte
// big-endian head with sizes and two CRC-16 checksums is followed by blocks
// of Huffman-coded literal runs and back-references.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace halvex {

// Largest unpacked size accepted; far above any room, far below what a
// hostile head could make us reserve.
inline constexpr std::uint32_t kRncMaxUnpackedSize = 64u * 1024u * 1024u;

// CRC-16/ARC: reflected polynomial 0xA001, initial value 0, no final xor.
std::uint16_t crc16(const std::uint8_t* bytes, std::size_t count);

// Unpacks a whole RNC stream, checking the head, both checksums and every
// step. Throws std::runtime_error with a message beginning "RNC: ", or the
// byte views' out-of-range error when the head's packed size does not fit.
std::vector<std::uint8_t> rncUnpack(const std::uint8_t* bytes, std::size_t count);

}  // namespace halvex
