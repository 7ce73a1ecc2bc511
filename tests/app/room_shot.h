#pragma once
// A kit room's picture in a screenshot of the program.

#include "tests/kit/bmp_file.h"
#include "tests/kit/kit_game.h"

// The scroll at which the screenshot shows most of the room's picture; the
// calling test fails when not even half the sampled pixels show it.
int roomScrollOf(const kit::BmpPicture& shot, const kit::KitRoom& room);
