#pragma once
// The occlusion section of a PAK room: the picture cut into 32 × 32 tiles,
// each with a list of depth layers. A layer has a signed 16.16 depth and a
// 32 × 32 bit mask; a set bit says that the room's surface at that pixel
// lies at or behind the layer's depth. A tile lists its layers from the
// farthest (largest depth) to the nearest.
//
// Section layout (little-endian words): a head of 8 words (tiles across,
// tiles down, tile size 32, a kept word, three zero words, the number of
// extra areas), 5 words per extra area, the offset table (its size in bytes,
// then one offset per tile), the tile area (its size, then per tile a layer
// count and per layer its depth and mask offset), the mask area (its size,
// then the run-length coded masks).

#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace halvex {

inline constexpr int kOcclusionTileSize = 32;

struct OcclusionLayer {
  std::int32_t depth = 0;  // 16.16 fixed point world units
  std::array<std::uint32_t, 32> rows{};  // bit k of rows[j]: pixel (x0 + k, y0 + j)

  bool isSet(int k, int j) const { return ((rows[static_cast<std::size_t>(j)] >> k) & 1u) != 0; }
};

struct OcclusionTile {
  std::int32_t x0 = 0;  // picture pixel of the top-left corner
  std::int32_t y0 = 0;
  std::vector<OcclusionLayer> layers;  // farthest first

  // For tiles of two or more layers, filled by indexOcclusionTile: per pixel
  // (k + 32j) the index of the first layer whose bit is set, or
  // kNoOcclusionLayer. Empty otherwise; the queries then look at the layers.
  std::vector<std::uint16_t> firstSetLayer;
};

inline constexpr std::uint16_t kNoOcclusionLayer = 0xFFFF;

// An additional tile area beside the main grid; read, checked and kept.
struct OcclusionExtra {
  std::uint32_t firstOffset = 0;  // table offset of its first tile
  std::int32_t tileX = 0;
  std::int32_t tileY = 0;
  std::int32_t width = 0;   // in tiles, 1 to 256
  std::int32_t height = 0;  // in tiles, 1 to 256
  std::vector<OcclusionTile> tiles;  // width × height, row-major
};

// The depth d in 16.16 units: d × 65536 in double precision, rounded to the
// nearest integer with halves away from zero. Values beyond the 32-bit
// range saturate; NaN gives 0.
inline std::int32_t occlusionUnits(float depth) {
  const double units = static_cast<double>(depth) * 65536.0;
  if (units != units) return 0;
  if (units >= 2147483647.0) return INT32_MAX;
  if (units <= -2147483648.0) return INT32_MIN;
  // units carries at most 24 significant bits, so adding one half is exact
  // wherever it can change the result; the conversion then truncates.
  return static_cast<std::int32_t>(units >= 0.0 ? units + 0.5 : units - 0.5);
}

// The index of the last layer whose depth − units, as a signed 32-bit
// difference (wrapping), is not negative: the nearest layer at or behind
// that depth. 0 when no layer qualifies. The tile must have layers.
inline std::size_t layerAtOrBehind(const OcclusionTile& tile, std::int32_t units) {
  for (std::size_t i = tile.layers.size(); i-- > 0;) {
    const std::uint32_t difference = static_cast<std::uint32_t>(tile.layers[i].depth) - static_cast<std::uint32_t>(units);
    if (static_cast<std::int32_t>(difference) >= 0) return i;
  }
  return 0;
}

// Builds tile.firstSetLayer from its layers (tiles of two or more layers).
void indexOcclusionTile(OcclusionTile& tile);

struct OcclusionMap {
  std::int32_t tilesX = 0;  // 1 to 256
  std::int32_t tilesY = 0;  // 1 to 256
  std::int32_t tileSize = kOcclusionTileSize;
  std::uint32_t headerWord3 = 0;
  std::vector<OcclusionTile> tiles;  // tile (c, r) at c + tilesX · r
  std::vector<OcclusionExtra> extras;

  // The main-grid tile under the pixel, or null outside the grid.
  const OcclusionTile* tileAt(int x, int y) const {
    if (x < 0 || y < 0) return nullptr;
    const int column = x >> 5;  // x / 32 for x ≥ 0
    const int row = y >> 5;
    if (column >= tilesX || row >= tilesY) return nullptr;
    return &tiles[static_cast<std::size_t>(column) + static_cast<std::size_t>(tilesX) * static_cast<std::size_t>(row)];
  }

  // The depth of the first layer (farthest first) whose bit is set at the
  // pixel, in world units; −1 when no layer's bit is set; 0 outside the grid
  // or in a tile without layers.
  float depthAt(int x, int y) const {
    const OcclusionTile* tile = tileAt(x, y);
    if (tile == nullptr || tile->layers.empty()) return 0.0f;
    const int k = x & 31;  // x and y are not negative here
    const int j = y & 31;
    std::size_t first = kNoOcclusionLayer;
    if (!tile->firstSetLayer.empty()) {
      first = tile->firstSetLayer[static_cast<std::size_t>(k + kOcclusionTileSize * j)];
    } else {
      for (std::size_t i = 0; i < tile->layers.size(); ++i) {
        if (tile->layers[i].isSet(k, j)) {
          first = i;
          break;
        }
      }
    }
    if (first == kNoOcclusionLayer) return -1.0f;
    return static_cast<float>(tile->layers[first].depth) / 65536.0f;
  }

  // True when the bit of the nearest layer at or behind the depth (or of the
  // first layer when none lies behind it) is clear at the pixel: the room's
  // surface there lies in front of that layer. False outside the grid and in
  // tiles without layers.
  bool isClearAt(int x, int y, float depth) const {
    const OcclusionTile* tile = tileAt(x, y);
    if (tile == nullptr || tile->layers.empty()) return false;
    const OcclusionLayer& layer = tile->layers[layerAtOrBehind(*tile, occlusionUnits(depth))];
    return !layer.isSet(x & 31, y & 31);
  }
};

// Reads one run-length coded mask at position of the section into
// layer.rows: two uint16 (the mask's own x0, y0, which must equal the
// tile's), then 32 rows of signed run bytes (n > 0: n set pixels, n < 0:
// −n clear pixels). Returns the position after the mask.
std::size_t parseOcclusionMask(const std::uint8_t* data, std::size_t size, std::size_t position, std::int32_t x0,
                               std::int32_t y0, OcclusionLayer& layer);

// Reads a whole occlusion section. Errors begin "Verdeckung: ".
OcclusionMap parseOcclusionMap(const std::uint8_t* data, std::size_t size);

}  // namespace halvex
