/*
 * Computes the figure colours. Each base colour is scaled by one of four shade percentages, and
 * the results fill consecutive palette entries from kFigureFirstEntry on, four per colour.
 */
#include "tests/kit/figure_palette.h"

#include <stdexcept>
#include <string>

namespace kit {
namespace {

constexpr Rgb kBase[kFigureColours] = {
    {235, 190, 150},  // skin
    {120, 80, 45},    // brown
    {215, 215, 225},  // grey
    {200, 50, 45},    // red
    {55, 90, 200},    // blue
    {70, 160, 75},    // green
    {225, 180, 70},   // ochre
};

// Shade percentages, darkest first, indexed by shade.
constexpr int kShadePercent[kFigureShades] = {55, 70, 85, 100};

std::uint8_t shaded(std::uint8_t channel, int shade) {
  // Integer division rounds down: skin red 235 at shade 0 gives 235 × 55 / 100 = 129.
  return static_cast<std::uint8_t>(channel * kShadePercent[shade] / 100);
}

void checkShade(int shade) {
  if (shade < 0 || shade >= kFigureShades) throw std::invalid_argument("kit: no figure shade " + std::to_string(shade));
}

}  // namespace

std::uint8_t figureEntry(FigureColour colour, int shade) {
  checkShade(shade);
  // For example, grey (2) at shade 3 gives 4 + 4 × 2 + 3 = 15.
  return static_cast<std::uint8_t>(kFigureFirstEntry + kFigureShades * colour + shade);
}

Rgb figureRgb(FigureColour colour, int shade) {
  checkShade(shade);
  const Rgb base = kBase[colour];
  return {shaded(base.red, shade), shaded(base.green, shade), shaded(base.blue, shade)};
}

void putFigureColours(std::vector<std::uint8_t>& palette) {
  for (int c = 0; c < kFigureColours; ++c) {
    for (int s = 0; s < kFigureShades; ++s) {
      const auto colour = static_cast<FigureColour>(c);
      const Rgb rgb = figureRgb(colour, s);
      // Each entry takes three bytes. at() throws if the palette is too short for the highest
      // entry, 31, which needs bytes 93 to 95.
      const std::size_t at = 3u * figureEntry(colour, s);
      palette.at(at) = rgb.red;
      palette.at(at + 1) = rgb.green;
      palette.at(at + 2) = rgb.blue;
    }
  }
}

}  // namespace kit
