#pragma once
// The colours of the kit's figures: entries 1 to 28 of every room palette
// the kit renders (room_picture.h), seven colours in four shades each,
// darkest first, so that a figure shows the same colours in every kit
// room. The figures' textures and colour ramps name these entries; the
// shades stand in for light, the brightest on top.
//
// Entry 1 + 4 × colour + shade; shade s is the colour × (0.55, 0.7, 0.85,
// 1.0)[s], each channel rounded down.

#include <cstdint>
#include <vector>

#include "tests/kit/raw_writer.h"

namespace kit {

enum FigureColour : std::uint8_t {
  kFigureSkin,
  kFigureBrown,  // hair, leather, wood
  kFigureRed,
  kFigureBlue,
  kFigureGreen,
  kFigureOchre,
  kFigureGrey,   // iron, stone, linen
};

inline constexpr int kFigureColours = 7;
inline constexpr int kFigureShades = 4;
inline constexpr std::uint8_t kFigureFirstEntry = 1;

std::uint8_t figureEntry(FigureColour colour, int shade);
Rgb figureRgb(FigureColour colour, int shade);

// Writes the figure colours into a 768-byte palette.
void putFigureColours(std::vector<std::uint8_t>& palette);

}  // namespace kit
