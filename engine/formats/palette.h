#pragma once
// 256 RGB colours as 768 bytes, full 0..255 range.

#include <array>
#include <cstddef>
#include <cstdint>

namespace halvex {

struct Palette {
  std::array<std::uint8_t, 768> rgb{};

  // Entry i as the 32-bit pixel 0x00RRGGBB.
  std::uint32_t colour(std::uint8_t i) const {
    const std::uint8_t* c = rgb.data() + 3 * i;
    return (std::uint32_t{c[0]} << 16) | (std::uint32_t{c[1]} << 8) | c[2];
  }
};

// A palette as 32-bit pixels, indexed by palette index.
using ColourTable = std::array<std::uint32_t, 256>;

// Entry i = palette.colour(i).
ColourTable colourTable(const Palette& palette);

// Copies the first 768 bytes; throws "Palette kürzer als 768 Byte" when
// fewer are given.
void copyPalette(Palette& destination, const std::uint8_t* source, std::size_t count);

}  // namespace halvex
