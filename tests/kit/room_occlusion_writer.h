#pragma once
// Writes the occlusion section of a PAK room from its byte layout.
//
// All values are little-endian. Head of 8 words: tiles across, tiles down,
// tile size (32), a kept word, three words that must be 0, the number of
// extra areas. Then per extra area 5 words: the table offset of its first
// tile, its top-left tile x and y, its width and height in tiles. Then the
// offset table (its size in bytes = 4 × tiles, then one offset into the
// tile area per tile: main grid row by row, then each extra area row by
// row), the tile area (its size, then per tile a layer count and per layer a
// signed 16.16 depth and an offset into the mask area), and the mask area
// (its size, which runs to the end of the section, then the masks). A mask
// is its tile's origin as two uint16 and 32 rows of signed run bytes: n > 0
// covers n set pixels, n < 0 covers −n clear ones, each row exactly 32.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "tests/kit/byte_writer.h"

namespace kit {

using MaskRows = std::array<std::uint32_t, 32>;  // bit k of row j: pixel (k, j) of the tile

struct OcclusionLayerSpec {
  std::int32_t depth = 0;  // 16.16 world units
  MaskRows rows{};
  std::optional<std::uint32_t> maskOffset;  // written instead of the offset of the layer's own mask
  std::optional<Bytes> maskBytes;           // written instead of the coded rows (origin included)
};

struct OcclusionTileSpec {
  std::vector<OcclusionLayerSpec> layers;  // farthest first
};

struct OcclusionExtraSpec {
  std::int32_t tileX = 0;
  std::int32_t tileY = 0;
  std::int32_t width = 1;
  std::int32_t height = 1;
  std::vector<OcclusionTileSpec> tiles;       // width × height, row-major; missing ones have no layers
  std::optional<std::uint32_t> firstOffset;   // default: the table offset of its first tile
};

struct OcclusionSection {
  std::uint32_t tilesX = 1;
  std::uint32_t tilesY = 1;
  std::uint32_t tileSize = 32;
  std::uint32_t word3 = 0xC0DE0003u;
  std::array<std::uint32_t, 3> zeroWords{};  // head words 4 to 6
  // tilesX × tilesY written, row-major; missing ones have no layers. A grid
  // of more than 2^20 tiles (for tests of the head) is written without any.
  std::vector<OcclusionTileSpec> tiles;
  std::vector<OcclusionExtraSpec> extras;
  // Written instead of the true values.
  std::optional<std::uint32_t> extraCount;
  std::optional<std::uint32_t> tableSize;
  std::vector<std::uint32_t> tableOffsets;  // replace the first entries of the offset table
  std::optional<std::uint32_t> tileAreaSize;
  Bytes tileAreaTail;  // bytes appended to the tile area after the last tile
  std::optional<std::uint32_t> maskAreaSize;
};

// The depth in 16.16 units, rounded to the nearest (halves away from zero).
std::int32_t depthUnits(double worldUnits);

// The row coded as runs: alternating runs of equal pixels from pixel 0.
Bytes maskRowRuns(std::uint32_t row);

// A whole mask: origin and the 32 coded rows.
Bytes occlusionMaskBytes(std::uint16_t x0, std::uint16_t y0, const MaskRows& rows);

Bytes occlusionSectionBytes(const OcclusionSection& section);

}  // namespace kit
