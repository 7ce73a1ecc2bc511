/*
 * Builds a palette's 32-bit colour table and fills a palette from raw bytes.
 */
#include "engine/formats/palette.h"

#include <algorithm>

#include "engine/formats/format_error.h"

namespace halvex {

ColourTable colourTable(const Palette& palette) {
  ColourTable table;
  for (int i = 0; i < 256; ++i) table[i] = palette.colour(static_cast<std::uint8_t>(i));
  return table;
}

void copyPalette(Palette& destination, const std::uint8_t* source, std::size_t count) {
  // Bytes past 768 are ignored; fewer than 768 fail before any byte is copied.
  if (count < destination.rgb.size()) failFormat("Palette kürzer als 768 Byte");
  std::copy_n(source, destination.rgb.size(), destination.rgb.begin());
}

}  // namespace halvex
