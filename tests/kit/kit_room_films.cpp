/*
 * Lists the market's room animations with their places and painted films, writes the films that
 * exist into a game folder, and maps a film's shown frame to room palette indices through the kit
 * room's colour cube, so that screen pixels can be checked against it. Both lookups count frames
 * from 1.
 */
#include "tests/kit/kit_room_films.h"

#include <array>
#include <cctype>
#include <cstddef>
#include <vector>

#include "tests/kit/demo_game.h"
#include "tests/kit/kit_game.h"
#include "tests/kit/kit_room_film_art.h"

namespace kit {
namespace {

// Field order is room, name, x, y, onRepeat, written, film, playWord; only Tauben has onRepeat 0
// and a play word.
std::vector<KitRoomFilm> marketFilms() {
  return {
      {kKitMarket, "Fahne", 488, 80, 1, true, kitFlagFilm(), {}},
      {kKitMarket, "Tauben", 560, 40, 0, true, kitPigeonsFilm(), "taubenPlay"},
      {kKitMarket, "Brunnen", 300, 60, 1, true, kitFountainFilm(), {}},
  };
}

}  // namespace

// Lowers the name byte by byte: room "tessival/markt" with name "Fahne" gives
// "levels/tessival/markt/fahne.smk".
std::string KitRoomFilm::path() const {
  std::string lowered;
  for (const char c : name) lowered += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return "levels/" + room + "/" + lowered + ".smk";
}

// Built once on the first call; any room but kKitMarket gets the shared empty list.
const std::vector<KitRoomFilm>& kitRoomFilms(const std::string& room) {
  static const std::vector<KitRoomFilm> market = marketFilms();
  static const std::vector<KitRoomFilm> none;
  return room == kKitMarket ? market : none;
}

void addKitRoomFilms(MinimalGameFolder& game) {
  // Encoded once per process; films whose written flag is false are left out.
  static const std::vector<DataFile> files = [] {
    std::vector<DataFile> made;
    for (const KitRoomFilm& film : kitRoomFilms(kKitMarket)) {
      if (film.written) made.push_back({film.path(), film.film.bytes()});
    }
    return made;
  }();
  addDataFiles(game, files);
}

std::vector<std::uint8_t> filmRoomPicture(const KitRoomFilm& film, int frame) {
  // frame - 1 because frames count from 1; .at throws for frame 0 or for a frame past the last.
  const Bytes picture = film.film.shownPictures().at(frame - 1);
  const std::array<std::uint8_t, 768> palette = film.film.shownPalettes().at(frame - 1);
  const std::vector<std::uint8_t>& cube = demoRoomParts().colourCube;
  const std::uint32_t rows = film.film.height * (film.film.doubled ? 2 : 1);
  std::vector<std::uint8_t> shown;
  for (std::uint32_t y = 0; y < rows; ++y) {
    const std::uint32_t row = film.film.doubled ? y / 2 : y;
    for (std::uint32_t x = 0; x < film.film.width; ++x) {
      const std::uint8_t* rgb = palette.data() + 3 * picture.at(std::size_t(row) * film.film.width + x);
      // Each 0 to 255 channel is cut to 0 to 63 and the cube is indexed as r·4096 + g·64 + b:
      // (200, 100, 40) gives 50·4096 + 25·64 + 10 = 206410.
      shown.push_back(cube.at(rgb[0] / 4 * 4096 + rgb[1] / 4 * 64 + rgb[2] / 4));
    }
  }
  return shown;
}

std::uint8_t filmRoomIndex(const KitRoomFilm& film, int frame, int x, int y) {
  const std::vector<Bytes> pictures = film.film.shownPictures();
  const std::vector<std::array<std::uint8_t, 768>> palettes = film.film.shownPalettes();
  const int row = film.film.doubled ? y / 2 : y;
  const std::uint8_t index = pictures.at(frame - 1).at(std::size_t(row) * film.film.width + x);
  const std::uint8_t* rgb = palettes.at(frame - 1).data() + 3 * index;
  return demoRoomParts().colourCube.at(rgb[0] / 4 * 4096 + rgb[1] / 4 * 64 + rgb[2] / 4);
}

}  // namespace kit
