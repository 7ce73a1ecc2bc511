/*
 * Looks text colours up by name and builds tinted palettes by copying evenly spaced entries of a
 * colour's ramp into the font entries 2 to 15.
 */
#include "engine/render/text_colour.h"

#include <algorithm>
#include <cmath>

namespace halvex {

bool textColourByName(std::string_view name, int& id) {
  for (const TextColour& colour : kTextColours) {
    if (colour.name == name) {
      id = colour.id;
      return true;
    }
  }
  return false;
}

Palette makeTintedPalette(const Palette& base, int id) {
  Palette tinted = base;
  const auto found = std::find_if(kTextColours.begin(), kTextColours.end(),
                                  [id](const TextColour& c) { return c.id == id; });
  // An unknown id falls back to entry 0, GREY, which then returns the copy unchanged.
  const TextColour& colour = found == kTextColours.end() ? kTextColours[0] : *found;
  if (colour.id == 0) return tinted;
  for (int i = 2; i <= 15; ++i) {
    // Spreads the 14 font entries over the ramp: for RED (16 to 28), entry 2 gets 16, entry 15
    // gets 28, and entry 9 gets 16 + round(7 × 12 / 13) = 22.
    const int k = static_cast<int>(std::round(double(i - 2) * double(colour.last - colour.first) / 13.0));
    std::copy_n(base.rgb.begin() + 3 * (colour.first + k), 3, tinted.rgb.begin() + 3 * i);
  }
  return tinted;
}

}  // namespace halvex
