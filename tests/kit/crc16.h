#pragma once
// CRC-16/ARC: reflected polynomial 0xA001, initial value 0, no final xor,
// bytes taken low bit first. The RNC head carries two of these.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kit {

std::uint16_t crc16Arc(const std::uint8_t* data, std::size_t size);
std::uint16_t crc16Arc(const std::vector<std::uint8_t>& bytes);

}  // namespace kit
