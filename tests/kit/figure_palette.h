#pragma once
// The colours of the kit's figures: entries 4 to 31 of every room palette
// the kit renders (room_picture.h), seven colours in four shades each,
// darkest first, so that a figure shows the same colours in every kit
// room. The figures' textures and colour ramps name these entries; the
// shades stand in for light, the brightest on top.
//
// Entry 4 + 4 × colour + shade; shade s is the colour × (0.55, 0.7, 0.85,
// 1.0)[s], each channel rounded down. The grey's brightest shade is entry
// 15, the kit fonts' ink (kit_sprites.h), so that text in a room's palette
// is light.

#include <cstdint>
#include <vector>

#include "tests/kit/raw_writer.h"

namespace kit {

enum FigureColour : std::uint8_t {
  kFigureSkin,
  kFigureBrown,  // hair, leather, wood
  kFigureGrey,   // iron, stone, linen
  kFigureRed,
  kFigureBlue,
  kFigureGreen,
  kFigureOchre,
};

inline constexpr int kFigureColours = 7;
inline constexpr int kFigureShades = 4;
inline constexpr std::uint8_t kFigureFirstEntry = 4;

std::uint8_t figureEntry(FigureColour colour, int shade);
Rgb figureRgb(FigureColour colour, int shade);

// Writes the figure colours into a 768-byte palette.
void putFigureColours(std::vector<std::uint8_t>& palette);

}  // namespace kit
