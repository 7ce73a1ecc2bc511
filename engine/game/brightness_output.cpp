/*
 * Maps the red, green and blue bytes of each pixel through the table. The source's top byte is
 * dropped, so the target's top byte is 0. The target must hold at least the source's width ×
 * height pixels.
 */
#include "engine/game/brightness_output.h"

#include <cstddef>
#include <cstdint>

namespace halvex::game {

void applyBrightnessTable(const Surface& source, const BrightnessTable& table, Surface& target) {
  const std::size_t count = static_cast<std::size_t>(source.width()) * static_cast<std::size_t>(source.height());
  const std::uint32_t* from = source.pixels();
  std::uint32_t* to = target.pixels();
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t p = from[i];
    to[i] = static_cast<std::uint32_t>(table[(p >> 16) & 0xFF]) << 16 |
            static_cast<std::uint32_t>(table[(p >> 8) & 0xFF]) << 8 | table[p & 0xFF];
  }
}

}  // namespace halvex::game
