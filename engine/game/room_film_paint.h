#pragma once
// Painting a room animation's frame into the room's background picture:
// the film's colours are matched to the room's palette through the room's
// colour cube, and the picture is copied opaque, clipped pixel by pixel to
// the background.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/indexed_image.h"
#include "engine/formats/palette.h"
#include "engine/formats/raw_image.h"

namespace halvex::game {

using FilmColourMap = std::array<std::uint8_t, 256>;

// Entry i: the cube's palette index for film colour i, at (r/4)·4096 +
// (g/4)·64 + b/4 of its 8-bit components; 0 where a short cube has none.
FilmColourMap filmColourMap(const Palette& filmPalette, const std::vector<std::uint8_t>& colourCube);

// Copies the picture through the map into the background with its top-left
// corner at (x, y); pixels that fall outside the background are dropped.
void paintFilmPicture(RawImage& background, const FilmColourMap& map, const IndexedImage& picture, std::int32_t x,
                      std::int32_t y);

}  // namespace halvex::game
