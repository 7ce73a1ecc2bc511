#pragma once
// The eight named text colours. Each names a run first..last of the game's
// fixed palette that forms the colour's ramp; tinting a palette puts that
// ramp into entries 2 to 15, the entries the fonts are drawn with.

#include <array>
#include <string_view>

#include "engine/formats/palette.h"

namespace halvex {

struct TextColour {
  int id;
  std::string_view name;
  int first;
  int last;
};

inline constexpr std::array<TextColour, 8> kTextColours = {{
    {0, "GREY", 2, 15},
    {1, "RED", 16, 28},
    {2, "BROWN", 37, 49},
    {3, "GREEN", 61, 73},
    {4, "BLUE1", 74, 86},
    {5, "BLUE2", 87, 96},
    {6, "PURPLE1", 97, 109},
    {7, "PURPLE2", 110, 119},
}};

// True and the id when the name is one of the eight exactly (case counts);
// false and id untouched otherwise.
bool textColourByName(std::string_view name, int& id);

// A copy of base whose entries 2 to 15 take the colour's ramp: entry i gets
// base entry first + round((i − 2) × (last − first) / 13). GREY and ids
// without a colour give the copy unchanged.
Palette makeTintedPalette(const Palette& base, int id);

}  // namespace halvex
