#pragma once
// The colour-cube section of a PAK room: for every 6-bit colour (r, g, b)
// the palette index of the room picture that stands for it, at
// r · 4096 + g · 64 + b.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/byte_view.h"

namespace halvex {

inline constexpr std::size_t kColourCubeSize = 262144;

// The cell of a 6-bit colour (each channel 0 to 63).
inline std::size_t colourCubeIndex(std::uint32_t r6, std::uint32_t g6, std::uint32_t b6) {
  return std::size_t{r6} * 4096 + std::size_t{g6} * 64 + b6;
}

// A copy of the section, which must be exactly 262,144 bytes
// ("Farbwürfel: Abschnitt nicht 262.144 Byte").
std::vector<std::uint8_t> readColourCube(ByteView section);

}  // namespace halvex
