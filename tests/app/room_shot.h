#pragma once
// A kit room's picture in a screenshot of the program.

#include <cstdint>
#include <vector>

#include "engine/formats/palette.h"
#include "tests/kit/bmp_file.h"
#include "tests/kit/kit_game.h"
#include "tests/kit/kit_room_films.h"

// The scroll at which the screenshot shows most of the room's picture; the
// calling test fails when not even half the sampled pixels show it.
int roomScrollOf(const kit::BmpPicture& shot, const kit::KitRoom& room);

// The screen colours of a room film's picture after each of its frames
// (from 1), row by row, shown in the room's palette.
std::vector<std::vector<std::uint32_t>> filmColours(const kit::KitRoomFilm& film, const halvex::Palette& roomPalette);
