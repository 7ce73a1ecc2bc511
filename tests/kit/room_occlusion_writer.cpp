/*
 * Builds the bytes of an occlusion section from an OcclusionSection. placeTiles lists every tile
 * in table order, main grid row by row and then each extra area row by row, each with the pixel
 * origin its masks carry. occlusionSectionBytes walks that list once, filling a tile area and a
 * mask area side by side and noting each tile's offset. It then writes the head, the extra
 * records, the offset table and both areas, and each set override field replaces the value it
 * would compute.
 */
#include "tests/kit/room_occlusion_writer.h"

#include <cmath>
#include <stdexcept>

namespace kit {
namespace {

// Past this many grid tiles nothing is placed, extra areas included, so the offset table is
// written empty and the tile area holds only its tail.
constexpr std::uint64_t kMaxWrittenGrid = 1u << 20;

struct PlacedTile {
  const OcclusionTileSpec* tile;
  std::uint16_t x0;
  std::uint16_t y0;
};

// Indices past the list yield one shared static spec with no layers, whose address stays valid
// inside PlacedTile.
const OcclusionTileSpec& tileOrEmpty(const std::vector<OcclusionTileSpec>& tiles, std::size_t index) {
  static const OcclusionTileSpec empty;
  return index < tiles.size() ? tiles[index] : empty;
}

// Every tile in table order with the origin its masks carry.
std::vector<PlacedTile> placeTiles(const OcclusionSection& section) {
  const std::uint64_t mainCount = std::uint64_t{section.tilesX} * section.tilesY;
  std::vector<PlacedTile> placed;
  if (mainCount > kMaxWrittenGrid) return placed;
  for (std::uint32_t r = 0; r < section.tilesY; ++r) {
    for (std::uint32_t c = 0; c < section.tilesX; ++c) {
      placed.push_back({&tileOrEmpty(section.tiles, std::size_t{r} * section.tilesX + c),
                        static_cast<std::uint16_t>(32 * c), static_cast<std::uint16_t>(32 * r)});
    }
  }
  for (const OcclusionExtraSpec& extra : section.extras) {
    for (std::int32_t j = 0; j < extra.height; ++j) {
      for (std::int32_t i = 0; i < extra.width; ++i) {
        placed.push_back({&tileOrEmpty(extra.tiles, static_cast<std::size_t>(j) * extra.width + i),
                          static_cast<std::uint16_t>(32 * (extra.tileX + i)),
                          static_cast<std::uint16_t>(32 * (extra.tileY + j))});
      }
    }
  }
  return placed;
}

}  // namespace

std::int32_t depthUnits(double worldUnits) { return static_cast<std::int32_t>(std::llround(worldUnits * 65536.0)); }

// Example: row 0x0000000F has pixels 0 to 3 set and gives runs 4 then −28, stored as bytes 0x04
// and 0xE4. The lengths always sum to 32, so each one fits a signed byte.
Bytes maskRowRuns(std::uint32_t row) {
  Bytes runs;
  int k = 0;
  while (k < 32) {
    const bool set = ((row >> k) & 1u) != 0;
    int length = 1;
    while (k + length < 32 && (((row >> (k + length)) & 1u) != 0) == set) ++length;
    runs.push_back(static_cast<std::uint8_t>(set ? length : -length));
    k += length;
  }
  return runs;
}

Bytes occlusionMaskBytes(std::uint16_t x0, std::uint16_t y0, const MaskRows& rows) {
  ByteWriter out;
  out.u16(x0).u16(y0);
  for (const std::uint32_t row : rows) out.bytes(maskRowRuns(row));
  return out.data();
}

Bytes occlusionSectionBytes(const OcclusionSection& section) {
  const std::vector<PlacedTile> placed = placeTiles(section);
  ByteWriter tileArea;
  ByteWriter masks;
  std::vector<std::uint32_t> offsets;
  for (const PlacedTile& p : placed) {
    offsets.push_back(static_cast<std::uint32_t>(tileArea.size()));
    tileArea.u32(static_cast<std::uint32_t>(p.tile->layers.size()));
    for (const OcclusionLayerSpec& layer : p.tile->layers) {
      const auto ownOffset = static_cast<std::uint32_t>(masks.size());
      // ownOffset is taken before appending, so it points at this layer's mask. A maskBytes
      // override is written in place of the whole mask, origin included.
      masks.bytes(layer.maskBytes ? *layer.maskBytes : occlusionMaskBytes(p.x0, p.y0, layer.rows));
      tileArea.i32(layer.depth).u32(layer.maskOffset.value_or(ownOffset));
    }
  }
  tileArea.bytes(section.tileAreaTail);

  ByteWriter out;
  out.u32(section.tilesX).u32(section.tilesY).u32(section.tileSize).u32(section.word3);
  for (const std::uint32_t word : section.zeroWords) out.u32(word);
  out.u32(section.extraCount.value_or(static_cast<std::uint32_t>(section.extras.size())));
  // first is the table index of each extra area's first tile. A 10 × 8 grid puts it at 80. When
  // the grid passes the cap no main tiles were placed, so the count starts at 0.
  std::size_t first = std::size_t{section.tilesX} * section.tilesY;
  if (first > kMaxWrittenGrid) first = 0;
  for (const OcclusionExtraSpec& extra : section.extras) {
    const std::uint32_t firstOffset = first < offsets.size() ? offsets[first] : 0;
    out.u32(extra.firstOffset.value_or(firstOffset)).i32(extra.tileX).i32(extra.tileY).i32(extra.width);
    out.i32(extra.height);
    if (extra.width > 0 && extra.height > 0) first += static_cast<std::size_t>(extra.width) * extra.height;
  }
  out.u32(section.tableSize.value_or(static_cast<std::uint32_t>(4 * offsets.size())));
  for (std::size_t i = 0; i < offsets.size(); ++i) {
    // Entries in tableOffsets replace leading entries, and any past the placed tile count are
    // ignored, so the table length follows the placed tiles.
    out.u32(i < section.tableOffsets.size() ? section.tableOffsets[i] : offsets[i]);
  }
  out.u32(section.tileAreaSize.value_or(static_cast<std::uint32_t>(tileArea.size())));
  out.bytes(tileArea.data());
  out.u32(section.maskAreaSize.value_or(static_cast<std::uint32_t>(masks.size())));
  out.bytes(masks.data());
  return out.data();
}

}  // namespace kit
