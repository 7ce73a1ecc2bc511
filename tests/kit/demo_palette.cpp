#include "tests/kit/demo_palette.h"

#include <array>

#include "tests/kit/temp_folder.h"

namespace kit {

namespace {

struct Ramp {
  int first;
  int last;
  Rgb dark;
  Rgb light;
};

// The text colours' ranges of the base palette, dark end first.
constexpr std::array<Ramp, 9> kRamps = {{
    {2, 12, {28, 28, 34}, {128, 128, 136}},      // grey: the status screen's shades
    {13, 15, {180, 180, 184}, {250, 248, 240}},  // grey: the fonts' inks
    {16, 28, {96, 24, 18}, {255, 122, 96}},      // red
    {37, 49, {96, 64, 20}, {255, 214, 120}},     // gold
    {61, 73, {24, 86, 30}, {150, 245, 140}},     // green
    {74, 86, {26, 50, 112}, {160, 206, 255}},    // light blue
    {87, 96, {18, 72, 92}, {136, 236, 255}},     // cyan
    {97, 109, {64, 44, 84}, {208, 184, 232}},    // lilac
    {110, 119, {84, 30, 96}, {240, 176, 255}},   // violet
}};

constexpr std::array<Rgb, kPortraitLast - kPortraitFirst + 1> kPictureColours = {{
    {168, 108, 78},   // skin shadow
    {226, 172, 132},  // skin
    {246, 208, 172},  // skin light
    {62, 38, 22},     // dark hair
    {208, 168, 76},   // blond hair
    {158, 62, 30},    // red hair
    {242, 242, 240},  // eye white
    {30, 40, 72},     // iris
    {164, 52, 52},    // mouth
    {44, 74, 156},    // blue cloth
    {42, 112, 62},    // green cloth
    {142, 32, 32},    // red cloth
    {112, 76, 42},    // brown cloth
    {84, 120, 176},   // sky
    {18, 22, 40},     // night
    {152, 158, 168},  // metal
    {136, 136, 130},  // grey beard
    {224, 184, 64},   // gold
    {128, 120, 108},  // stone
    {72, 66, 60},     // dark stone
    {60, 120, 48},    // grass
    {36, 84, 128},    // sea
    {252, 220, 120},  // sun
}};

std::uint8_t between(std::uint8_t a, std::uint8_t b, int step, int steps) {
  return static_cast<std::uint8_t>(a + (b - a) * step / steps);
}

void put(PaletteBytes& p, int entry, Rgb c) {
  p[3 * static_cast<std::size_t>(entry)] = c.red;
  p[3 * static_cast<std::size_t>(entry) + 1] = c.green;
  p[3 * static_cast<std::size_t>(entry) + 2] = c.blue;
}

PaletteBytes makeDemoPalette() {
  PaletteBytes p = kitFixedPalette();
  put(p, 0, {0, 0, 0});
  put(p, 1, {14, 14, 20});
  for (const Ramp& ramp : kRamps) {
    const int steps = ramp.last - ramp.first;
    for (int i = 0; i <= steps; ++i) {
      put(p, ramp.first + i,
          {between(ramp.dark.red, ramp.light.red, i, steps), between(ramp.dark.green, ramp.light.green, i, steps),
           between(ramp.dark.blue, ramp.light.blue, i, steps)});
    }
  }
  put(p, 60, {150, 32, 32});
  put(p, 61, {28, 118, 44});
  put(p, 62, {255, 220, 110});
  for (int e = kPortraitFirst; e <= kPortraitLast; ++e) put(p, e, kPictureColours[static_cast<std::size_t>(e - kPortraitFirst)]);
  return p;
}

}  // namespace

Rgb demoPictureRgb(std::uint8_t entry) {
  return kPictureColours.at(static_cast<std::size_t>(entry - kPortraitFirst));
}

PaletteBytes kitDemoPalette() {
  static const PaletteBytes palette = makeDemoPalette();
  return palette;
}

void writeDemoPalette(MinimalGameFolder& game) {
  game.fixedPalette = kitDemoPalette();
  writeFileAt(game.folder + "/fixed.pal", std::vector<std::uint8_t>(game.fixedPalette.begin(), game.fixedPalette.end()));
}

}  // namespace kit
