/*
 * Builds a 256-entry table from film colours to room palette indices through the colour cube, then
 * copies a film frame through that table into the background, clipped to its bounds.
 */
#include "engine/game/room_film_paint.h"

#include <algorithm>

namespace halvex::game {

FilmColourMap filmColourMap(const Palette& filmPalette, const std::vector<std::uint8_t>& colourCube) {
  FilmColourMap map{};
  for (std::size_t i = 0; i < map.size(); ++i) {
    const std::uint8_t* c = filmPalette.rgb.data() + 3 * i;
    // Each component divided by 4 gives 0 to 63, so a full cube holds 64·64·64 entries; rgb (8, 4,
    // 252) lands at 2·4096 + 1·64 + 63 = 8319.
    const std::size_t at = std::size_t{c[0] / 4u} * 4096 + std::size_t{c[1] / 4u} * 64 + c[2] / 4u;
    map[i] = at < colourCube.size() ? colourCube[at] : 0;
  }
  return map;
}

void paintFilmPicture(RawImage& background, const FilmColourMap& map, const IndexedImage& picture, std::int32_t x,
                      std::int32_t y) {
  if (picture.pixels == nullptr || picture.width <= 0 || picture.height <= 0) return;
  // A pixel buffer shorter than width × height is refused, since the row writes below assume that
  // full size.
  if (background.width <= 0 || background.height <= 0 ||
      background.pixels.size() < std::size_t(background.width) * std::size_t(background.height)) {
    return;
  }
  // In 64 bits: the offsets come from the scripts.
  const std::int64_t left = std::max<std::int64_t>(x, 0);
  const std::int64_t top = std::max<std::int64_t>(y, 0);
  const std::int64_t right = std::min<std::int64_t>(std::int64_t{x} + picture.width, background.width);
  const std::int64_t bottom = std::min<std::int64_t>(std::int64_t{y} + picture.height, background.height);
  if (left >= right || top >= bottom) return;
  const std::int64_t columns = right - left;
  for (std::int64_t row = top; row < bottom; ++row) {
    // After clipping, row - y and left - x are never negative, so a picture placed at a negative x
    // or y skips its leading rows and columns.
    const std::uint8_t* from = picture.pixels + (row - y) * picture.width + (left - x);
    std::uint8_t* to = background.pixels.data() + row * background.width + left;
    for (std::int64_t i = 0; i < columns; ++i) to[i] = map[from[i]];
  }
}

}  // namespace halvex::game
