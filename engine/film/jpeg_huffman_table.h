#pragma once
// One Huffman table of a JPEG picture, built from the counts of codes per
// length and the values of a DHT segment. Codes of up to 9 bits are found
// with one lookup of the next 9 bits; longer ones by comparing with the
// largest code of each length from 10 to 16. AC coefficients whose code and
// extra bits fit into 11 bits are found whole with one lookup.

#include <array>
#include <cstdint>

#include "engine/core/byte_view.h"

namespace halvex {

struct JpegHuffmanTable {
  bool defined = false;
  // By the next 9 bits: code length << 8 | value; 0 when no code of 9 bits
  // or fewer begins with those bits.
  std::array<std::uint16_t, 512> lookup{};
  // By code length 1..16: the largest code (−1 when the length has none),
  // the index of the first value of that length and the first code.
  std::array<std::int32_t, 17> maxCode{};
  std::array<std::int32_t, 17> valueIndex{};
  std::array<std::int32_t, 17> firstCode{};
  std::array<std::uint8_t, 256> values{};
  // For AC tables, by the next kFastAcBits bits when they hold a whole
  // run/size code of size 1..kFastAcSize and its extra bits: the extended
  // value << 16 | run << 8 | the bits taken; for the end of block
  // kFastAcEndOfBlock << 8 | its bits (a run that leaves every block); 0
  // otherwise (16 zeros, a larger size or a longer code). The values found
  // there are below 2^kFastAcSize in magnitude.
  static constexpr int kFastAcBits = 11;
  static constexpr int kFastAcSize = 8;
  static constexpr std::int32_t kFastAcEndOfBlock = 64;
  std::array<std::int32_t, 1 << kFastAcBits> fastAc{};
  // What the table was built from, and whether it was built whole.
  std::array<std::uint8_t, 16> counts{};
  bool built = false;

  // Clears the table and assigns the codes canonically: counts[l − 1] codes
  // of length l, taking the values in order (values.size is the sum of the
  // counts, at most 256). Throws "JPEG: DHT-Codes passen nicht in ihre Länge"
  // when the codes of a length do not fit into it; the table then stays
  // undefined. The same counts and values as the table was built from leave
  // it as it is (and defined).
  void assign(const std::array<std::uint8_t, 16>& codeCounts, ByteView codeValues);
};

}  // namespace halvex
