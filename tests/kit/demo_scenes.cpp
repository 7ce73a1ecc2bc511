/*
 * Paints the demo's coast scene with the kit's canvas and extends the demo palette with a dusk sky
 * ramp, a sea ramp and eight single landscape colours. demoCoast draws back to front, so later
 * shapes cover earlier ones: sky, sun, mountains, sea, ship, hills, castle, foreground and shore.
 * The title picture is that coast at 640 × 480 with the ship's bow at x 600. demoTitleIndex keeps
 * one cached copy for pixel lookups, while addDemoTitlePicture paints its own copy and writes it
 * with the scene palette as levels/menu.raw.
 */
#include "tests/kit/demo_scenes.h"

#include "tests/kit/demo_palette.h"
#include "tests/kit/raw_writer.h"
#include "tests/kit/temp_folder.h"

namespace kit {

namespace {

// Palette entries of the scene's own colours: the sky takes 128 to 159, the water 160 to 175, and
// the eight single colours follow at 176 to 183.
constexpr std::uint8_t kSky = 128;
constexpr int kSkyShades = 32;
constexpr std::uint8_t kWater = 160;
constexpr int kWaterShades = 16;
constexpr std::uint8_t kFarMountain = 176;
constexpr std::uint8_t kNearMountain = 177;
constexpr std::uint8_t kHill = 178;
constexpr std::uint8_t kHillDark = 179;
constexpr std::uint8_t kShore = 180;
constexpr std::uint8_t kFront = 181;
constexpr std::uint8_t kSail = 182;
constexpr std::uint8_t kWindow = 183;

// Writes one entry as its red, green and blue bytes at offset 3 × entry; values are cast to 8 bits
// without clamping, so callers keep them within 0 to 255.
void putDemoScenes(PaletteBytes& p, int entry, int r, int g, int b) {
  p[3 * static_cast<std::size_t>(entry)] = static_cast<std::uint8_t>(r);
  p[3 * static_cast<std::size_t>(entry) + 1] = static_cast<std::uint8_t>(g);
  p[3 * static_cast<std::size_t>(entry) + 2] = static_cast<std::uint8_t>(b);
}

// Linear step from a toward b with truncating integer division: mix(20, 120, 8, 16) is 20 + 100 ×
// 8 / 16 = 70; only step == steps reaches b exactly.
int mix(int a, int b, int step, int steps) { return a + (b - a) * step / steps; }

// The castle on the hill, its middle at x, its foot at y; s its scale.
void castle(Canvas& c, double x, double y, double s) {
  c.rect(x - 60 * s, y - 70 * s, 120 * s, 70 * s, kStoneDark);  // the wall
  // Six merlons, each 12 wide, start every 22 from the wall's left edge; the last spans x − 60s +
  // 110s to x + 62s, just past the 120-wide wall.
  for (int k = 0; k < 6; ++k) c.rect(x - 60 * s + k * 22 * s, y - 80 * s, 12 * s, 10 * s, kStoneDark);
  for (const double tx : {x - 70 * s, x + 50 * s}) {
    c.rect(tx, y - 110 * s, 20 * s, 110 * s, kStone);
    c.polygon({{tx - 4 * s, y - 110 * s}, {tx + 10 * s, y - 140 * s}, {tx + 24 * s, y - 110 * s}}, kClothRed);
  }
  c.rect(x - 14 * s, y - 130 * s, 28 * s, 130 * s, kStone);  // the keep
  c.polygon({{x - 18 * s, y - 130 * s}, {x, y - 170 * s}, {x + 18 * s, y - 130 * s}}, kClothRed);
  c.rect(x - 8 * s, y - 28 * s, 16 * s, 28 * s, kNightBlue);  // the gate
  for (const double wx : {x - 64 * s, x + 56 * s, x - 3 * s}) c.rect(wx, y - 95 * s, 6 * s, 9 * s, kWindow);
}

// The ship, its bow at x on the water line y; s its scale.
void ship(Canvas& c, double x, double y, double s) {
  c.polygon({{x - 70 * s, y - 14 * s}, {x, y - 14 * s}, {x - 12 * s, y + 4 * s}, {x - 60 * s, y + 4 * s}}, kClothBrown);
  c.rect(x - 37 * s, y - 70 * s, 3 * s, 56 * s, kHairDark);  // the mast
  c.polygon({{x - 34 * s, y - 68 * s}, {x - 6 * s, y - 22 * s}, {x - 34 * s, y - 22 * s}}, kSail);
  c.polygon({{x - 38 * s, y - 62 * s}, {x - 38 * s, y - 24 * s}, {x - 62 * s, y - 24 * s}}, kSail);
}

PaletteBytes makeScenePalette() {
  PaletteBytes p = kitDemoPalette();
  for (int i = 0; i < kSkyShades; ++i) {
    // Deep blue above, through violet to orange at the horizon.
    const int half = kSkyShades / 2;
    // The first half runs from deep blue (20, 24, 70) toward violet (120, 60, 120), and the second
    // starts from that violet toward orange; its last entry, i = 31, gets red 120 + 130 × 15 / 16
    // = 241, not 250.
    if (i < half) {
      putDemoScenes(p, kSky + i, mix(20, 120, i, half), mix(24, 60, i, half), mix(70, 120, i, half));
    } else {
      putDemoScenes(p, kSky + i, mix(120, 250, i - half, half), mix(60, 150, i - half, half), mix(120, 70, i - half, half));
    }
  }
  // Sixteen water shades from (110, 120, 150) darkening toward (14, 40, 70); step 15 of 16 stops
  // at (20, 45, 75).
  for (int i = 0; i < kWaterShades; ++i) {
    putDemoScenes(p, kWater + i, mix(110, 14, i, kWaterShades), mix(120, 40, i, kWaterShades), mix(150, 70, i, kWaterShades));
  }
  putDemoScenes(p, kFarMountain, 84, 64, 104);
  putDemoScenes(p, kNearMountain, 58, 48, 80);
  putDemoScenes(p, kHill, 46, 92, 40);
  putDemoScenes(p, kHillDark, 28, 62, 28);
  putDemoScenes(p, kShore, 150, 130, 90);
  putDemoScenes(p, kFront, 16, 22, 14);
  putDemoScenes(p, kSail, 236, 228, 210);
  putDemoScenes(p, kWindow, 255, 214, 110);
  return p;
}

}  // namespace

PaletteBytes kitDemoScenePalette() {
  // Built once on the first call; each caller then receives its own copy of the cached palette.
  static const PaletteBytes palette = makeScenePalette();
  return palette;
}

Canvas demoCoast(int width, int height, double shipX) {
  // Scale against the 640-wide title: at 160 × 120, s is 0.25 and the horizon row is 75. Every
  // shape is laid out in 640 × 480 coordinates times s, so the height is only the canvas size.
  const double s = width / 640.0;
  const int horizonRow = static_cast<int>(300 * s);
  const double horizon = horizonRow;
  // The canvas starts filled with the foreground colour, which shows wherever no later shape
  // paints.
  Canvas c(width, height, kFront);
  c.ramp(0, horizonRow, kSky, kSkyShades);
  c.ellipse(420 * s, horizon - 4 * s, 30 * s, 30 * s, kSun);
  c.polygon({{0, horizon}, {90 * s, 200 * s}, {170 * s, 250 * s}, {260 * s, 180 * s}, {380 * s, horizon}}, kFarMountain);
  c.polygon({{490 * s, horizon}, {560 * s, 236 * s}, {600 * s, 262 * s}, {640 * s, 226 * s}, {640 * s, horizon}},
            kNearMountain);
  c.ramp(horizonRow, static_cast<int>(400 * s), kWater, kWaterShades);
  // A narrow ellipse in the first, lightest water shade, painted over the water ramp below the
  // sun.
  c.ellipse(420 * s, horizon + 30 * s, 14 * s, 30 * s, kWater);  // the sun's path on the water
  // The ship is drawn before the hills and the castle, so they cover it wherever they overlap.
  ship(c, shipX, 360 * s, s);
  c.ellipse(150 * s, 470 * s, 330 * s, 170 * s, kHill);
  c.ellipse(150 * s, 520 * s, 360 * s, 150 * s, kHillDark);
  castle(c, 170 * s, 320 * s, s);
  // The foreground band from y 400 to 480 covers the lower parts of the hill ellipses, leaving the
  // ground under the title's buttons dark.
  c.polygon({{0, 400 * s}, {640 * s, 420 * s}, {640 * s, 480 * s}, {0, 480 * s}}, kFront);
  c.polygon({{330 * s, 410 * s}, {640 * s, 400 * s}, {640 * s, 418 * s}}, kShore);
  return c;
}

std::uint8_t demoTitleIndex(int x, int y) {
  // Painted on the first lookup only; every later call reads this cached canvas.
  static const Canvas title = demoCoast(kDemoTitleWidth, kDemoTitleHeight, 600);
  return title.at(x, y);
}

std::uint32_t demoTitleColour(int x, int y) { return paletteColour(kitDemoScenePalette(), demoTitleIndex(x, y)); }

void addDemoTitlePicture(MinimalGameFolder& game) {
  // Painted again here rather than taken from demoTitleIndex's cached copy; both use the same size
  // and ship position.
  const Canvas title = demoCoast(kDemoTitleWidth, kDemoTitleHeight, 600);
  const PaletteBytes palette = kitDemoScenePalette();
  writeFileAt(game.folder + "/halvex/levels/menu.raw",
              rawFile(rawPicture(kDemoTitleWidth, kDemoTitleHeight, title.pixels(), {palette.begin(), palette.end()})));
}

}  // namespace kit
