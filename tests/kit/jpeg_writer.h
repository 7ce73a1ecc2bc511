#pragma once
// Baseline JPEG files from quantised coefficient blocks, written from the
// layout of ITU-T T.81: marker segments with big-endian lengths, Huffman
// codes assigned canonically from the counts per length, DC differences and
// AC run/size symbols with their extra bits, a zero byte stuffed after each
// 0xFF of coded data, and coded data padded with 1 bits before a marker.
// Besides whole pictures it hands out the pieces (segments, a bit writer)
// for files made by hand, and small edits of existing files.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace kit {

using Bytes = std::vector<std::uint8_t>;

struct JpegHuffmanSpec {
  std::array<std::uint8_t, 16> counts{};  // codes of length 1..16
  std::vector<std::uint8_t> values;       // in code order
};

// The example tables of T.81 Annex K for luminance: DC categories 0..11
// (codes of 2 to 9 bits) and AC run/size symbols with sizes 1..10 (codes of
// 2 to 16 bits).
JpegHuffmanSpec jpegLuminanceDc();
JpegHuffmanSpec jpegLuminanceAc();
// Every value 0..255: 255 codes of 8 bits and one of 9 (for DC categories
// and AC sizes beyond the example tables).
JpegHuffmanSpec jpegEveryValue();

// Zigzag-ordered quantised coefficients of one block; [0] is the absolute
// DC value (the writer codes the differences).
using JpegBlock = std::array<std::int32_t, 64>;

struct JpegComponentSpec {
  std::uint8_t id = 1;
  std::uint8_t h = 1;
  std::uint8_t v = 1;
  std::uint8_t quantTable = 0;
};

struct JpegPicture {
  std::uint16_t width = 8;
  std::uint16_t height = 8;
  std::vector<JpegComponentSpec> components{JpegComponentSpec{}};
  // Tables 0, 1, ... in zigzag order; written with 16-bit values when any
  // value is above 255.
  std::vector<std::array<std::uint16_t, 64>> quantTables;
  // Table 0 of each class, used by every component.
  JpegHuffmanSpec dc = jpegLuminanceDc();
  JpegHuffmanSpec ac = jpegLuminanceAc();
  std::uint16_t restartInterval = 0;  // MCUs; 0 writes no DRI
  // Per component, its blocks row by row over its block grid: H × MCU
  // columns by V × MCU rows (one component alone: ceil(width / 8) by
  // ceil(height / 8)).
  std::vector<std::vector<JpegBlock>> blocks;
  // When set, written as the coded data instead of the blocks.
  std::optional<Bytes> codedData;
};

// SOI, DQT, DHT, SOF0, DRI (with a restart interval), SOS, the coded data
// and EOI. Throws std::invalid_argument when the blocks do not fill the grids
// or a symbol is not in its table.
Bytes jpegFile(const JpegPicture& picture);

// One marker segment: 0xFF, the marker code, the length and the contents.
Bytes jpegSegment(std::uint8_t marker, const Bytes& contents);
// A DHT segment with one table (tableClass 0 DC, 1 AC).
Bytes jpegDht(int tableClass, int number, const JpegHuffmanSpec& spec);

// Writes Huffman codes and extra bits, first bit highest.
class JpegBitWriter {
 public:
  explicit JpegBitWriter(const JpegHuffmanSpec& dc, const JpegHuffmanSpec& ac);
  void bits(std::uint32_t value, int count);
  void dcCode(int category);
  void acCode(int runSize);
  // Pads to a whole byte with 1 bits.
  void pad();
  // The bytes so far, each 0xFF followed by a stuffed zero; pad() first.
  const Bytes& bytes() const { return bytes_; }

 private:
  std::array<std::pair<std::uint32_t, int>, 256> dcCodes_{};  // code, length (0 = none)
  std::array<std::pair<std::uint32_t, int>, 256> acCodes_{};
  Bytes bytes_;
  std::uint32_t pending_ = 0;
  int pendingBits_ = 0;
};

// The offset of the 0xFF of the n-th segment with this marker code, walking
// the segments (and past each scan's coded data); throws std::out_of_range
// when there is none.
std::size_t jpegMarkerOffset(const Bytes& file, std::uint8_t marker, int n = 0);
// The file without its segments of this marker code.
Bytes jpegWithoutSegments(const Bytes& file, std::uint8_t marker);

}  // namespace kit
