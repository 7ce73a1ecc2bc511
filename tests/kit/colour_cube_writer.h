#pragma once
// The colour-cube section of a PAK room: 262,144 bytes, byte
// r · 4096 + g · 64 + b the palette index that stands for the 6-bit colour
// (r, g, b).

#include "tests/kit/byte_writer.h"

namespace kit {

// For every 6-bit colour, widened to 8 bits as (v << 2) | (v >> 4), the
// nearest entry of the 768-byte palette by squared distance in RGB (the
// lowest index among equally near ones).
Bytes colourCubeOf(const Bytes& palette);

}  // namespace kit
