// The picture of a Smacker frame: 4×4 blocks row by row, in runs that share
// a type value from the Type tree: bits 0..1 the block type (mono, full,
// void, solid), bits 2..7 the run length field, bits 8..15 a solid block's
// colour.

#include <cstring>

#include "engine/film/smacker_decoder.h"
#include "engine/formats/format_error.h"

namespace halvex {

namespace {

// The run lengths of the type values' length fields.
constexpr std::uint32_t smackerRunLengths[64] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,  13,  14,  15,   16,
                                                 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28,  29,  30,  31,   32,
                                                 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44,  45,  46,  47,   48,
                                                 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 128, 256, 512, 1024, 2048};

enum : std::uint32_t { kMono = 0, kFull = 1, kVoid = 2, kSolid = 3 };

// Per 4-bit row of a mono map: 0xFF in the bytes whose pixel takes the high
// colour (bit x is pixel x).
constexpr std::array<std::uint32_t, 16> monoMasks() {
  std::array<std::uint32_t, 16> masks{};
  for (std::uint32_t m = 0; m < 16; ++m) {
    for (std::uint32_t x = 0; x < 4; ++x) {
      if (m >> x & 1) masks[m] |= 0xFFu << (8 * x);
    }
  }
  return masks;
}
constexpr std::array<std::uint32_t, 16> kMonoMasks = monoMasks();

// Four pixels as they lie in memory, pixel 0 first.
inline void store4(std::uint8_t* at, std::uint32_t pixels) {
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  pixels = __builtin_bswap32(pixels);
#endif
  std::memcpy(at, &pixels, 4);
}

}  // namespace

void SmackerDecoder::decodeVideo(const std::uint8_t* data, std::size_t size) {
  for (SmackerBigTree& tree : trees_) tree.resetRecent();
  SmackerBigTree& mmap = trees_[0];
  SmackerBigTree& mclr = trees_[1];
  SmackerBigTree& full = trees_[2];
  SmackerBigTree& types = trees_[3];
  SmackerBitReader bits(data, size);

  const std::size_t stride = image_.width;
  const std::size_t columns = image_.width / 4;
  const std::size_t blocks = columns * (image_.height / 4);
  std::uint8_t* const pixels = image_.pixels.data();
  std::size_t k = 0;
  std::size_t column = 0;
  std::uint8_t* row = pixels;  // the top-left pixel of block k's row of blocks
  while (k < blocks) {
    const std::uint32_t t = types.decode(bits);
    const std::uint32_t run = smackerRunLengths[(t >> 2) & 0x3F];
    const std::size_t end = blocks - k < run ? blocks : k + run;
    const std::uint32_t kind = t & 3;
    if (kind == kFull && header_.version == 4) failFormat("Smacker: SMK4-Vollblöcke nicht unterstützt");
    if (kind == kVoid) {
      // Only the position moves.
      const std::size_t target = end;
      const std::size_t rows = (column + (target - k)) / columns;
      column = (column + (target - k)) % columns;
      row += rows * 4 * stride;
      k = target;
      continue;
    }
    for (; k < end; ++k) {
      std::uint8_t* at = row + 4 * column;
      switch (kind) {
        case kMono: {
          const std::uint32_t c = mclr.decode(bits);
          const std::uint32_t m = mmap.decode(bits);
          const std::uint32_t hi = (c >> 8) * 0x01010101u;
          const std::uint32_t lo = (c & 0xFF) * 0x01010101u;
          for (int y = 0; y < 4; ++y, at += stride) {
            const std::uint32_t mask = kMonoMasks[(m >> (4 * y)) & 15];
            store4(at, (hi & mask) | (lo & ~mask));
          }
          break;
        }
        case kFull:
          for (int y = 0; y < 4; ++y, at += stride) {
            const std::uint32_t right = full.decode(bits);
            const std::uint32_t left = full.decode(bits);
            store4(at, left | right << 16);
          }
          break;
        default: {  // solid
          const std::uint32_t c = (t >> 8) * 0x01010101u;
          for (int y = 0; y < 4; ++y, at += stride) store4(at, c);
          break;
        }
      }
      if (++column == columns) {
        column = 0;
        row += 4 * stride;
      }
    }
  }
}

}  // namespace halvex
