#include "tests/kit/kit_room_film_art.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <functional>
#include <map>
#include <numbers>
#include <optional>
#include <string_view>
#include <vector>

#include "tests/kit/smacker_films.h"

namespace kit {
namespace {

using Rgb6 = std::array<std::uint8_t, 3>;
using ArtPaint = std::function<Bytes(int frame)>;

SmkPalette artPalette(const std::vector<Rgb6>& colours) {
  SmkPalette palette;
  for (std::size_t i = 0; i < colours.size(); ++i) {
    for (std::size_t c = 0; c < 3; ++c) palette.colours[3 * i + c] = colours[i][c];
  }
  return palette;
}

// A canvas of one colour to paint on.
struct ArtCanvas {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  Bytes pixels;

  ArtCanvas(std::uint32_t w, std::uint32_t h, std::uint8_t ground) : width(w), height(h), pixels(std::size_t(w) * h, ground) {}
  void set(int x, int y, std::uint8_t colour) {
    if (x >= 0 && y >= 0 && x < int(width) && y < int(height)) pixels[std::size_t(y) * width + std::size_t(x)] = colour;
  }
  void fill(int x0, int y0, int x1, int y1, std::uint8_t colour) {
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) set(x, y, colour);
    }
  }
};

// The frames painted, each coded against the one before; the palettes in
// the frames listed.
SmackerWriter paintedFilm(int version, std::uint32_t width, std::uint32_t height, int frames, const ArtPaint& paint,
                          const std::map<int, SmkPalette>& palettes, bool fullBlocks = true) {
  SmackerWriter film;
  film.version = version;
  film.width = width;
  film.height = height;
  Bytes before;
  for (int n = 0; n < frames; ++n) {
    Bytes pixels = paint(n);
    SmkFrame frame;
    frame.picture = smkPaintedPicture(width, height, pixels, n == 0 ? nullptr : &before, fullBlocks);
    const auto palette = palettes.find(n);
    if (palette != palettes.end()) frame.palette = palette->second;
    frame.sizeFlags = n == 0 ? 1 : 0;
    film.frames.push_back(std::move(frame));
    before = std::move(pixels);
  }
  return film;
}

// The flag's colours.
enum : std::uint8_t { kFlagNight, kFlagPoleDark, kFlagPole, kFlagCloth, kFlagClothShade, kFlagStripe, kFlagKnob };

Bytes flagPicture(int frame) {
  ArtCanvas c(48, 32, kFlagNight);
  c.fill(2, 0, 6, 2, kFlagKnob);
  c.fill(3, 3, 5, 31, kFlagPole);
  c.fill(3, 3, 3, 31, kFlagPoleDark);
  const double phase = 2.0 * std::numbers::pi * frame / 8.0;
  for (int x = 6; x < 44; ++x) {
    const double away = (x - 6) / 38.0;
    const double wave = std::sin((x - 6) / 6.0 - phase);
    const int shift = int(std::lround(3.0 * away * wave));
    const bool shaded = std::cos((x - 6) / 6.0 - phase) < 0.0;
    // The free end frays: its last columns are shorter.
    const int fray = x > 40 ? (x - 40) * ((frame + x) % 2 + 1) : 0;
    for (int y = 4 + fray / 2; y <= 21 - fray / 2; ++y) {
      const bool stripe = y >= 11 && y <= 14;
      c.set(x, y + shift, stripe ? kFlagStripe : (shaded ? kFlagClothShade : kFlagCloth));
    }
  }
  return c.pixels;
}

// The night behind, the pole, then the cloth, lit or (dimmed) under a
// cloud.
SmkPalette flagPalette(bool clouded) {
  if (!clouded) return artPalette({{0, 0, 0}, {16, 10, 6}, {30, 20, 10}, {54, 8, 8}, {38, 4, 6}, {60, 48, 12}, {56, 44, 10}});
  return artPalette({{0, 0, 0}, {16, 10, 6}, {30, 20, 10}, {46, 6, 6}, {32, 4, 5}, {52, 40, 10}, {56, 44, 10}});
}

// The fountain's colours: the market's wall behind it first.
enum : std::uint8_t { kFountainWall, kFountainBasin, kFountainRim, kFountainWater, kFountainWaterLight, kFountainSpray };

Bytes fountainPicture(int frame) {
  ArtCanvas c(40, 24, kFountainWall);
  c.fill(17, 9, 22, 17, kFountainBasin);  // the column
  c.fill(17, 9, 17, 17, kFountainRim);
  c.fill(4, 16, 35, 23, kFountainBasin);  // the basin
  c.fill(4, 16, 35, 16, kFountainRim);
  c.fill(6, 17, 33, 18, kFountainWater);
  for (int x = 6 + frame; x <= 33; x += 5) c.set(x, 17, kFountainWaterLight);
  // The jet up from the column, then down in two arcs into the basin.
  c.fill(19, 3, 20, 8, kFountainWaterLight);
  c.fill(19, 2, 20, 2, kFountainSpray);
  for (int side = -1; side <= 1; side += 2) {
    for (int step = 0; step <= 12; ++step) {
      const int x = 19 + (side > 0 ? 1 : 0) + side * step;
      const int y = 2 + step * step / 11;
      c.set(x, y, kFountainWater);
      // Drops run down each arc, one step further every frame.
      if ((step + 5 - frame) % 5 == 0) c.set(x, y + 1, kFountainSpray);
    }
  }
  return c.pixels;
}

// The pigeons' colours. Each block of the picture holds two colours at
// most: light grey birds against the night or on the brown beam's end,
// which fills whole block rows.
enum : std::uint8_t { kPigeonSky, kPigeonGrey, kPigeonBeam };

using PigeonArt = std::array<std::string_view, 4>;

// A pigeon facing right, head and beak at the upper right.
constexpr PigeonArt kPigeonSitting = {"......GG.", ".GGGGGGGG", "GGGGGGGG.", "..G..G..."};
constexpr PigeonArt kPigeonWingsUp = {"..G......", "..GG..GG.", ".GGGGGGGG", "GGGGGGG.."};
constexpr PigeonArt kPigeonWingsDown = {"......GG.", ".GGGGGGGG", "GGGGGGG..", "..GG....."};

void pigeon(ArtCanvas& c, int x, int y, const PigeonArt& art) {
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 9; ++col) {
      if (art[std::size_t(row)][std::size_t(col)] == 'G') c.set(x + col, y + row, kPigeonGrey);
    }
  }
}

// Two pigeons fly in from the upper left, flapping, and settle on the end
// of a beam in the last frame, which stays.
Bytes pigeonsPicture(int frame) {
  ArtCanvas c(32, 16, kPigeonSky);
  c.fill(0, 12, 31, 15, kPigeonBeam);
  static constexpr int kFirst[6][2] = {{0, -1}, {2, 1}, {4, 3}, {5, 5}, {6, 7}, {6, 8}};
  static constexpr int kSecond[6][2] = {{12, -3}, {14, 0}, {16, 2}, {18, 5}, {19, 7}, {19, 8}};
  const PigeonArt& art = frame == 5 ? kPigeonSitting : (frame % 2 == 0 ? kPigeonWingsUp : kPigeonWingsDown);
  pigeon(c, kFirst[frame][0], kFirst[frame][1], art);
  pigeon(c, kSecond[frame][0], kSecond[frame][1], art);
  return c.pixels;
}

}  // namespace

SmackerWriter kitFlagFilm() {
  SmackerWriter film = paintedFilm(2, 48, 32, 8, flagPicture, {{0, flagPalette(false)}, {4, flagPalette(true)}});
  film.frameRate = 100;
  film.ring = true;
  Bytes back = flagPicture(0);
  SmkFrame ring;  // frame 0's picture and palette again
  ring.picture = smkPaintedPicture(48, 32, back, nullptr, true);
  ring.palette = flagPalette(false);
  film.frames.push_back(std::move(ring));
  return film;
}

SmackerWriter kitFountainFilm() {
  SmackerWriter film = paintedFilm(
      2, 40, 24, 5, fountainPicture,
      {{0, artPalette({{28, 22, 16}, {40, 40, 42}, {24, 24, 26}, {16, 30, 52}, {36, 50, 62}, {62, 63, 63}})}});
  film.frameRate = 120;
  return film;
}

SmackerWriter kitPigeonsFilm() {
  SmackerWriter film = paintedFilm(
      4, 32, 16, 6, pigeonsPicture,
      {{0, artPalette({{0, 0, 0}, {50, 51, 56}, {26, 17, 11}})}}, false);
  film.frameRate = 66;
  film.doubled = true;
  return film;
}

}  // namespace kit
