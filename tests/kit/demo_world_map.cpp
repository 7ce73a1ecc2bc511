#include "tests/kit/demo_world_map.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "tests/kit/kit_world_map.h"
#include "tests/kit/raw_writer.h"
#include "tests/kit/temp_folder.h"

namespace kit {

namespace {

constexpr std::array<Rgb, kMapColourCount> kMapColours = {{
    {38, 78, 138},    // deep sea
    {84, 142, 192},   // shallow water
    {226, 206, 150},  // beach
    {148, 192, 108},  // grass
    {72, 128, 62},    // forest
    {172, 154, 108},  // hills
    {150, 146, 140},  // peaks
    {142, 98, 56},    // road and quay
}};

// The mainland's coast, clockwise from beyond the map's upper left corner;
// the bay under the harbour's dot (330, 330) lies at y ≈ 354.
const std::vector<PaintPoint> kCoast = {
    {-20, -20}, {720, -20}, {705, 50},  {660, 100}, {610, 135}, {570, 175}, {530, 230},
    {480, 270}, {430, 300}, {398, 328}, {372, 348}, {335, 354}, {300, 356}, {265, 362},
    {225, 385}, {180, 410}, {130, 425}, {70, 440},  {-20, 455},
};

struct Island {
  double x, y, rx, ry;
};
constexpr std::array<Island, 3> kIslands = {{{690, 470, 70, 38}, {560, 580, 28, 16}, {930, 250, 44, 70}}};

constexpr double kShallowsReach = 14.0;
constexpr double kBeachReach = 3.0;

// The coast's edges broken into short pieces that wander off the straight
// line, so the shore looks drawn by hand; the corners stay.
std::vector<PaintPoint> wanderingCoast() {
  std::vector<PaintPoint> out;
  double along = 0.0;
  for (std::size_t i = 0; i < kCoast.size(); ++i) {
    const PaintPoint a = kCoast[i];
    const PaintPoint b = kCoast[(i + 1) % kCoast.size()];
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    const int pieces = std::max(1, static_cast<int>(length / 10.0));
    for (int k = 0; k < pieces; ++k) {
      const double t = static_cast<double>(k) / pieces;
      const double s = along + t * length;
      const double off = k == 0 ? 0.0 : 4.0 * std::sin(0.13 * s) + 2.5 * std::sin(0.41 * s + 1.0);
      out.push_back({a.x + t * (b.x - a.x) + off * (a.y - b.y) / length, a.y + t * (b.y - a.y) + off * (b.x - a.x) / length});
    }
    along += length;
  }
  return out;
}

// The land, the mainland and the islands, moved by (dx, dy).
void land(Canvas& c, const std::vector<PaintPoint>& coast, double dx, double dy, std::uint8_t colour) {
  std::vector<PaintPoint> moved = coast;
  for (PaintPoint& p : moved) p = {p.x + dx, p.y + dy};
  c.polygon(moved, colour);
  for (const Island& island : kIslands) c.ellipse(island.x + dx, island.y + dy, island.rx, island.ry, colour);
}

// The land grown by reach on every side.
void landAround(Canvas& c, const std::vector<PaintPoint>& coast, double reach, std::uint8_t colour) {
  constexpr int kDirections = 16;
  for (int k = 0; k < kDirections; ++k) {
    const double angle = 2.0 * std::numbers::pi * k / kDirections;
    land(c, coast, reach * std::cos(angle), reach * std::sin(angle), colour);
  }
}

// A band of the width along the line, round at its joints.
void band(Canvas& c, const std::vector<PaintPoint>& line, double width, std::uint8_t colour) {
  const double half = width / 2.0;
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    const PaintPoint a = line[i];
    const PaintPoint b = line[i + 1];
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    const double nx = (a.y - b.y) / length * half;
    const double ny = (b.x - a.x) / length * half;
    c.polygon({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}}, colour);
  }
  for (const PaintPoint& p : line) c.ellipse(p.x, p.y, half, half, colour);
}

// A grey peak on the hills, its foot's middle at (x, y).
void peak(Canvas& c, double x, double y, double size) {
  c.polygon({{x - size, y}, {x, y - 1.4 * size}, {x + size, y}}, kMapPeak);
}

Canvas paintWorldMap() {
  const std::vector<PaintPoint> coast = wanderingCoast();
  Canvas c(kWorldMapWidth, kWorldMapHeight, kMapDeepSea);
  landAround(c, coast, kShallowsReach, kMapShallows);
  landAround(c, coast, kBeachReach, kMapBeach);
  land(c, coast, 0.0, 0.0, kMapGrass);
  // Hills and peaks in the north, one hill on the coast east of the camp.
  c.ellipse(250, 110, 70, 30, kMapHill);
  c.ellipse(480, 112, 50, 22, kMapHill);
  c.ellipse(470, 222, 30, 14, kMapHill);
  peak(c, 225, 112, 14);
  peak(c, 262, 104, 18);
  peak(c, 296, 116, 12);
  peak(c, 488, 118, 14);
  // Forests, clear of the places' labels.
  c.ellipse(175, 205, 45, 24, kMapForest);
  c.ellipse(385, 250, 34, 18, kMapForest);
  c.ellipse(600, 60, 70, 28, kMapForest);
  c.ellipse(60, 300, 40, 30, kMapForest);
  c.ellipse(700, 462, 30, 16, kMapForest);
  // The harbour's quay into the bay, then the road to the market.
  c.rect(327, 333, 7, 38, kMapRoad);
  band(c, demoMapRoad(), 4.0, kMapRoad);
  return c;
}

const Canvas& worldMap() {
  static const Canvas map = paintWorldMap();
  return map;
}

std::vector<std::uint8_t> mapPalette() {
  std::vector<std::uint8_t> palette(kPaletteSize, 0);
  for (std::size_t i = 0; i < kMapColours.size(); ++i) {
    palette[3 * i] = kMapColours[i].red;
    palette[3 * i + 1] = kMapColours[i].green;
    palette[3 * i + 2] = kMapColours[i].blue;
  }
  return palette;
}

}  // namespace

const std::vector<PaintPoint>& demoMapRoad() {
  // Below the harbour's label: from the harbour's dot (330, 330) down and
  // west along the bay, then up to the market's (250, 300).
  static const std::vector<PaintPoint> road = {{330, 330}, {316, 337}, {292, 340}, {268, 334}, {254, 318}, {250, 300}};
  return road;
}

std::uint8_t demoWorldMapIndex(int x, int y) { return worldMap().at(x, y); }

std::uint32_t demoWorldMapEntry(DemoMapColour entry) {
  const Rgb& c = kMapColours[entry];
  return std::uint32_t{c.red} << 16 | std::uint32_t{c.green} << 8 | c.blue;
}

std::uint32_t demoWorldMapColour(int x, int y) {
  return demoWorldMapEntry(static_cast<DemoMapColour>(demoWorldMapIndex(x, y)));
}

void addDemoWorldMap(MinimalGameFolder& game) {
  writeFileAt(game.folder + "/halvex/" + kWorldMapPicture,
              rawFile(rawPicture(kWorldMapWidth, kWorldMapHeight, worldMap().pixels(), mapPalette())));
}

}  // namespace kit
