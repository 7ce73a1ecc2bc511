#pragma once
// CRC-32 as zlib and PNG compute it: reflected polynomial 0xEDB88320, the
// register preset to all ones and inverted at the end.

#include <cstdint>

namespace halvex {

// Continues a running CRC over the bytes: a call with crc 0 gives the
// CRC-32 of the bytes, and feeding them over several calls, each with the
// previous result, gives the same value.
std::uint32_t crc32Update(const std::uint8_t* bytes, std::uint32_t length, std::uint32_t crc);

}  // namespace halvex
