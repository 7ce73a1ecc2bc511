/*
 * Fills a palette from raw bytes, refusing a source shorter than the palette and ignoring bytes
 * beyond it.
 */
#include "engine/core/palette.h"

#include <algorithm>
#include <stdexcept>

namespace halvex {

void copyPalette(Palette& destination, const std::uint8_t* source, std::size_t count) {
  if (count < destination.rgb.size()) throw std::runtime_error("Palette kürzer als 768 Byte");
  std::copy_n(source, destination.rgb.size(), destination.rgb.begin());
}

}  // namespace halvex
