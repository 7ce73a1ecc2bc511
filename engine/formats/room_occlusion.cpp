/*
 * Parses a room's occlusion section into tiles of 32 × 32 one-bit masks. The head gives a main
 * grid of tiles and a list of extra tile rectangles. A table then gives each tile's offset into
 * the tile area, where a tile is a layer count followed by a depth and a mask offset for each
 * layer. TileReader walks the tiles in table order, main grid row by row and then each extra
 * rectangle, and requires the tiles to lie back to back. parseOcclusionMask decodes each layer's
 * run-length rows, and indexOcclusionTile records, for each pixel, the first layer that covers it.
 */
#include "engine/formats/room_occlusion.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/byte_view.h"
#include "engine/formats/format_error.h"

namespace halvex {
namespace {

constexpr std::uint32_t kOcclusionHeadWords = 8;
constexpr std::uint32_t kExtraBytes = 20;
constexpr std::uint32_t kMaxExtras = 1024;
constexpr std::uint32_t kMaxLayers = 4096;

// Sets length bits from bit start: runBits(3, 4) is 0x78. The 64-bit shift lets a length of 32
// give all ones.
std::uint32_t runBits(int start, int length) {
  return static_cast<std::uint32_t>(((std::uint64_t{1} << length) - 1) << start);
}

// The tiles of the section, read in table order with a running offset into
// the tile area.
class TileReader {
 public:
  TileReader(const std::uint8_t* data, std::size_t size, ByteView table, ByteView tileArea, std::size_t maskStart,
             std::uint32_t maskSize)
      : data_(data), size_(size), table_(table), tileArea_(tileArea), maskStart_(maskStart), maskSize_(maskSize) {}

  // Reads tile number index (its place in the table) with its origin.
  OcclusionTile read(std::uint64_t index, std::int32_t x0, std::int32_t y0) {
    // Each table entry must equal the running offset, which starts at 0, so tiles follow one
    // another in table order with no gaps or overlaps.
    if (table_.readU32(4 * index) != running_) failFormat("Verdeckung: ", "Kachelsätze nicht lückenlos");
    const std::uint64_t offset = running_;
    const std::uint32_t layerCount = tileArea_.readU32(offset);
    if (layerCount > kMaxLayers) failFormat("Verdeckung: ", "zu viele Lagen");
    // A tile takes 4 + 8 × layers bytes: two layers take 20, so the next tile starts 20 bytes on.
    running_ += 4 + 8 * std::uint64_t{layerCount};

    OcclusionTile tile;
    tile.x0 = x0;
    tile.y0 = y0;
    // Every layer takes 8 bytes of the tile area: a lying count cannot make
    // the list larger than the bytes behind it.
    tile.layers.reserve(std::min<std::uint64_t>(layerCount, (tileArea_.size - offset) / 8));
    for (std::uint32_t i = 0; i < layerCount; ++i) {
      const std::uint64_t pair = offset + 4 + 8 * std::uint64_t{i};
      OcclusionLayer layer;
      layer.depth = tileArea_.readI32(pair);
      const std::uint32_t maskOffset = tileArea_.readU32(pair + 4);
      // The mask offset counts from the start of the mask area; reads that run past the section's
      // end fail in the byte view.
      if (maskOffset > maskSize_) failFormat("Verdeckung: ", "Maskenversatz außerhalb");
      parseOcclusionMask(data_, size_, maskStart_ + maskOffset, x0, y0, layer);
      tile.layers.push_back(layer);
    }
    // Built only after all the layers are read, since the index needs every layer's rows.
    indexOcclusionTile(tile);
    return tile;
  }

  std::uint64_t running() const { return running_; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  ByteView table_;
  ByteView tileArea_;
  std::size_t maskStart_;
  std::uint32_t maskSize_;
  std::uint64_t running_ = 0;
};

// The origin 32 × tile, wrapping like the 32-bit arithmetic of the format.
std::int32_t tileOrigin(std::int32_t tile, std::uint32_t step) {
  // The step is added in unsigned 32-bit arithmetic before scaling, so a negative start works:
  // tile −2 with step 1 gives origin −32.
  return static_cast<std::int32_t>(32u * (static_cast<std::uint32_t>(tile) + step));
}

}  // namespace

void indexOcclusionTile(OcclusionTile& tile) {
  // Cleared first so that re-indexing a tile whose layers changed leaves no stale entries.
  tile.firstSetLayer.clear();
  // One layer needs no table; more than the table's indices can name
  // (never from a file, which allows 4,096) are scanned.
  if (tile.layers.size() < 2 || tile.layers.size() >= kNoOcclusionLayer) return;
  // One entry per pixel, at column k plus 32 × row j; kNoOcclusionLayer marks pixels that no layer
  // covers.
  tile.firstSetLayer.assign(kOcclusionTileSize * kOcclusionTileSize, kNoOcclusionLayer);
  std::array<std::uint32_t, 32> found{};
  for (std::size_t i = 0; i < tile.layers.size(); ++i) {
    for (int j = 0; j < kOcclusionTileSize; ++j) {
      // Only bits not set by an earlier layer count, so the earliest layer wins. For example, if
      // layer 0 has 0b0110 and layer 1 has 0b0011, pixel 0 gets layer 1 and pixels 1 and 2 get
      // layer 0.
      std::uint32_t fresh = tile.layers[i].rows[static_cast<std::size_t>(j)] & ~found[static_cast<std::size_t>(j)];
      found[static_cast<std::size_t>(j)] |= fresh;
      // The loop ends as soon as no fresh bits remain, so empty rows cost nothing.
      for (int k = 0; fresh != 0; ++k, fresh >>= 1) {
        if ((fresh & 1u) != 0) {
          tile.firstSetLayer[static_cast<std::size_t>(k + kOcclusionTileSize * j)] = static_cast<std::uint16_t>(i);
        }
      }
    }
  }
}

std::size_t parseOcclusionMask(const std::uint8_t* data, std::size_t size, std::size_t position, std::int32_t x0,
                               std::int32_t y0, OcclusionLayer& layer) {
  const ByteView section = viewOf(data, size);
  const std::uint16_t maskX = section.readU16(position);
  const std::uint16_t maskY = section.readU16(position + 2);
  // Each mask begins with the origin of the tile it belongs to, and that origin must match the
  // tile being read.
  if (maskX != x0 || maskY != y0) {
    failFormat("Verdeckung: ", "Maske bei " + std::to_string(position) + " gehört zu " + std::to_string(maskX) + "," +
                                   std::to_string(maskY) + " statt " + std::to_string(x0) + "," + std::to_string(y0));
  }
  std::size_t p = position + 4;
  std::array<std::uint32_t, 32> rows{};
  for (std::uint32_t& row : rows) {
    int covered = 0;
    while (covered < 32) {
      // Rows are signed byte runs: a positive run sets pixels and a negative run skips them, and
      // the runs must cover exactly 32 pixels. For example, 5, −20, 7 sets bits 0 to 4 and 25 to
      // 31.
      const int run = section.readI8(p++);
      // A zero run would never advance the row.
      if (run == 0) failFormat("Verdeckung: ", "Lauf der Länge 0");
      const int length = run > 0 ? run : -run;
      if (covered + length > 32) failFormat("Verdeckung: ", "Zeile länger als 32");
      if (run > 0) row |= runBits(covered, length);
      covered += length;
    }
  }
  layer.rows = rows;
  // Returns the position after the mask's last row.
  return p;
}

OcclusionMap parseOcclusionMap(const std::uint8_t* data, std::size_t size) {
  const ByteView section = viewOf(data, size);
  std::array<std::uint32_t, kOcclusionHeadWords> head{};
  for (std::uint32_t i = 0; i < kOcclusionHeadWords; ++i) head[i] = section.readU32(4 * i);
  for (std::uint32_t i = 4; i <= 6; ++i) {
    if (head[i] != 0) failFormat("Verdeckung: ", "Kopffeld nicht 0");
  }
  // The tile size field must be 32, which the masks' 32-bit rows assume.
  if (head[2] != 32) failFormat("Verdeckung: ", "Kachelgröße nicht 32");
  OcclusionMap map;
  map.tilesX = static_cast<std::int32_t>(head[0]);
  map.tilesY = static_cast<std::int32_t>(head[1]);
  map.headerWord3 = head[3];
  const std::uint32_t extraCount = head[7];
  // The 1 to 256 limits keep the main grid at or under 65,536 tiles and each extra rectangle at or
  // under the same size.
  if (map.tilesX < 1 || map.tilesX > 256 || map.tilesY < 1 || map.tilesY > 256 || extraCount > kMaxExtras) {
    failFormat("Verdeckung: ", "Kopf unplausibel");
  }

  std::uint64_t position = 4 * kOcclusionHeadWords;
  // Each extra record is 20 bytes: first offset, tile x, tile y, width and height.
  map.extras.resize(extraCount);
  for (OcclusionExtra& extra : map.extras) {
    extra.firstOffset = section.readU32(position);
    extra.tileX = section.readI32(position + 4);
    extra.tileY = section.readI32(position + 8);
    extra.width = section.readI32(position + 12);
    extra.height = section.readI32(position + 16);
    if (extra.width < 1 || extra.width > 256 || extra.height < 1 || extra.height > 256) {
      failFormat("Verdeckung: ", "Zusatzsatz unplausibel");
    }
    position += kExtraBytes;
  }

  // The tile count is known from the head and the extra records; the table
  // is checked against it before anything per tile is made.
  const std::uint64_t mainCount = static_cast<std::uint64_t>(map.tilesX) * static_cast<std::uint64_t>(map.tilesY);
  std::uint64_t tileCount = mainCount;
  for (const OcclusionExtra& extra : map.extras) {
    // Summed in 64 bits. For example, a 10 × 8 grid plus a 2 × 3 extra gives 86 tiles and a
    // 344-byte table.
    tileCount += static_cast<std::uint64_t>(extra.width) * static_cast<std::uint64_t>(extra.height);
  }
  if (section.readU32(position) != 4 * tileCount)
    failFormat("Verdeckung: ", "Tabellengröße passt nicht zur Kachelzahl");
  position += 4;
  // Checks that the whole table fits before the view is taken.
  if (!section.fits(position, 4 * tileCount)) throwViewReadOutOfRange();
  const ByteView table = section.sub(position, 4 * tileCount);
  position += 4 * tileCount;

  const std::uint32_t tileAreaSize = section.readU32(position);
  position += 4;
  if (tileAreaSize > section.size - position) failFormat("Verdeckung: ", "Kachelbereich zu groß");
  const ByteView tileArea = section.sub(position, tileAreaSize);
  position += tileAreaSize;
  const std::uint32_t maskSize = section.readU32(position);
  position += 4;
  // The mask area must run exactly to the section's end.
  if (maskSize != section.size - position) failFormat("Verdeckung: ", "Größe des Maskenbereichs passt nicht");

  TileReader reader(data, size, table, tileArea, static_cast<std::size_t>(position), maskSize);
  // Each tile takes at least 4 bytes of the tile area.
  const std::uint64_t affordable = tileAreaSize / 4;
  map.tiles.reserve(std::min(mainCount, affordable));
  std::uint64_t index = 0;
  // Main tiles come first in table order, row by row, each with origin 32 × column and 32 × row.
  for (std::int32_t r = 0; r < map.tilesY; ++r) {
    for (std::int32_t c = 0; c < map.tilesX; ++c) map.tiles.push_back(reader.read(index++, 32 * c, 32 * r));
  }
  for (OcclusionExtra& extra : map.extras) {
    extra.tiles.reserve(std::min<std::uint64_t>(static_cast<std::uint64_t>(extra.width) * extra.height, affordable));
    for (std::int32_t j = 0; j < extra.height; ++j) {
      for (std::int32_t i = 0; i < extra.width; ++i) {
        // Extra tiles follow in record order, row by row within each rectangle, with origins
        // counted from the record's tile position.
        extra.tiles.push_back(reader.read(index++, tileOrigin(extra.tileX, static_cast<std::uint32_t>(i)),
                                          tileOrigin(extra.tileY, static_cast<std::uint32_t>(j))));
      }
    }
  }
  // Every byte of the tile area must belong to some tile.
  if (reader.running() != tileAreaSize) failFormat("Verdeckung: ", "Kachelbereich nicht ganz belegt");

  // Each extra record's first offset must equal the table entry of its first tile: index mainCount
  // plus the tiles of all earlier extras.
  std::uint64_t first = mainCount;
  for (const OcclusionExtra& extra : map.extras) {
    if (extra.firstOffset != table.readU32(4 * first))
      failFormat("Verdeckung: ", "Zusatzsatz zeigt nicht auf seine erste Kachel");
    first += static_cast<std::uint64_t>(extra.width) * static_cast<std::uint64_t>(extra.height);
  }
  return map;
}

}  // namespace halvex
