/*
 * Copies a PAK room's colour-cube section after checking that it is exactly kColourCubeSize bytes
 * long.
 */
#include "engine/formats/colour_cube.h"

#include "engine/formats/format_error.h"

namespace halvex {

std::vector<std::uint8_t> readColourCube(ByteView section) {
  if (section.size != kColourCubeSize) failFormat("Farbwürfel: Abschnitt nicht 262.144 Byte");
  return std::vector<std::uint8_t>(section.data, section.data + section.size);
}

}  // namespace halvex
