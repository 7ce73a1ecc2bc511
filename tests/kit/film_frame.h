#pragma once
// A picture like a frame of a film, as 8-bit RGB triples row by row: smooth
// colour fields, a few flat shapes with hard edges and a fine grain on
// everything, so that a JPEG of it has detail in every block. Integer
// arithmetic only: the same seed gives the same bytes everywhere.

#include <cstdint>
#include <vector>

namespace kit {

std::vector<std::uint8_t> filmFrameRgb(int width, int height, std::uint64_t seed);

}  // namespace kit
