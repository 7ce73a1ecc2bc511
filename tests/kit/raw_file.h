#pragma once
// Writes RAW pictures from their byte layout: a head of eleven
// little-endian words (1 width, 2 height, 4 pixel byte count, 5 row stride,
// the others 0), a 768-byte palette, then one palette index per pixel.

#include <array>
#include <cstdint>
#include <vector>

namespace kit {

std::vector<std::uint8_t> writeRaw(std::uint32_t width, std::uint32_t height,
                                   const std::array<std::uint8_t, 768>& palette,
                                   const std::vector<std::uint8_t>& pixels);

}  // namespace kit
