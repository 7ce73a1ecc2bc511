#pragma once
// The demo game's world map, levels/pesmar.raw painted as a player reads a
// map (kit_painter.h), 1024 × 768 in eight colours of its own palette:
// land in the north-west (grass, forests, hills and grey peaks in the far
// north), ringed by a sandy beach and shallow water, the deep sea to the
// south and east with two islands. The harbour's place stands on the coast
// with a quay running into the sea below it; a road leads from the
// harbour's dot to the market's (the places of KitGame::mapPlaces), below
// the harbour's label. Every label of the map's places lies on light
// ground, so it reads.
//
// The kit's own map (kit_world_map.h) stays the position pattern; tests
// that need the pattern write it back with writeKitWorldMap.

#include <cstdint>
#include <vector>

#include "tests/kit/game_folder.h"
#include "tests/kit/kit_painter.h"

namespace kit {

// The entries of the map's palette.
enum DemoMapColour : std::uint8_t {
  kMapDeepSea,
  kMapShallows,
  kMapBeach,
  kMapGrass,
  kMapForest,
  kMapHill,
  kMapPeak,
  kMapRoad,
  kMapColourCount,
};

// The palette entry of map pixel (x, y), and its colour as 0xRRGGBB.
std::uint8_t demoWorldMapIndex(int x, int y);
std::uint32_t demoWorldMapColour(int x, int y);
// The colour of an entry as 0xRRGGBB.
std::uint32_t demoWorldMapEntry(DemoMapColour entry);

// The middle line of the road, from the harbour's dot to the market's.
const std::vector<PaintPoint>& demoMapRoad();

// Writes levels/pesmar.raw anew with the painted map (already listed).
void addDemoWorldMap(MinimalGameFolder& game);

}  // namespace kit
