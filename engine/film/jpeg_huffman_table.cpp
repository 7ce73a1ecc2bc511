/*
 * Builds a Huffman table from a DHT's counts and values in three stages. First it assigns
 * canonical codes per length, recording maxCode, valueIndex and firstCode for the bit reader's
 * long codes. It then fills a 512-entry lookup for codes up to 9 bits. Finally it fills an 11-bit
 * fastAc table that decodes a whole AC run/size code with its extra bits. A table identical to the
 * one already built is left as it is.
 */
#include "engine/film/jpeg_huffman_table.h"

#include <algorithm>

#include "engine/formats/format_error.h"

namespace halvex {

void JpegHuffmanTable::assign(const std::array<std::uint8_t, 16>& codeCounts, ByteView codeValues) {
  // The pictures of a film mostly repeat their tables.
  if (built && codeCounts == counts && std::equal(codeValues.data, codeValues.data + codeValues.size, values.begin())) {
    defined = true;
    return;
  }
  *this = JpegHuffmanTable{};
  std::copy(codeValues.data, codeValues.data + codeValues.size, values.begin());
  std::int32_t code = 0;
  std::int32_t index = 0;
  for (int length = 1; length <= 16; ++length) {
    const int count = codeCounts[length - 1];
    firstCode[length] = code;
    valueIndex[length] = index;
    // Example: 3 codes of length 1 give 0 + 3 > 2 and throw, because the codes of a length must
    // fit in its bits.
    if (code + count > (1 << length)) failFormat("JPEG: DHT-Codes passen nicht in ihre Länge");
    for (int i = 0; i < count && length <= 9; ++i) {
      const int shift = 9 - length;
      const auto entry = static_cast<std::uint16_t>(length << 8 | values[index + i]);
      // A code of length l fills 2^(9 − l) entries; the 2-bit code 01 covers entries 128..255.
      std::fill_n(lookup.begin() + ((code + i) << shift), 1 << shift, entry);
    }
    code += count;
    index += count;
    maxCode[length] = count == 0 ? -1 : code - 1;
    // The next length's codes start at the doubled successor of the last code, as canonical coding
    // requires.
    code <<= 1;
  }
  // The codes as the bit reader finds them: up to 9 bits by the lookup,
  // then by the largest code of each length.
  constexpr int kExtra = kFastAcBits - 9;
  for (std::uint32_t bits = 0; bits < fastAc.size(); ++bits) {
    int length = lookup[bits >> kExtra] >> 8;
    int rs = lookup[bits >> kExtra] & 0xFF;
    // Codes of 10 and 11 bits are found as in JpegBitReader::decodeLongCode.
    for (int l = 10; length == 0 && l <= kFastAcBits; ++l) {
      const auto code = static_cast<std::int32_t>(bits >> (kFastAcBits - l));
      if (code <= maxCode[l]) {
        length = l;
        rs = values[(valueIndex[l] + code - firstCode[l]) & 0xFF];
      }
    }
    const int size = rs & 15;
    const int run = rs >> 4;
    // rs 0 is end of block; its entry carries 64 in the run byte, a run that leaves every block.
    if (length != 0 && rs == 0) {
      fastAc[bits] = kFastAcEndOfBlock << 8 | length;
      continue;
    }
    // Entries left at 0 send the decoder to the slow path: ZRL or size 0, sizes above 8, or a code
    // plus extra bits longer than 11.
    if (length == 0 || size == 0 || size > kFastAcSize || length + size > kFastAcBits) continue;
    const auto extra = static_cast<std::int32_t>((bits >> (kFastAcBits - length - size)) & ((1u << size) - 1));
    // Example: size 3 with extra 010 = 2 is below 4, so it gives 2 + 1 − 8 = −5; extra 5 stays 5.
    const std::int32_t value = extra < (1 << (size - 1)) ? extra + 1 - (1 << size) : extra;
    fastAc[bits] = static_cast<std::int32_t>(static_cast<std::uint32_t>(value) << 16 | std::uint32_t(run) << 8 |
                                             std::uint32_t(length + size));
  }
  counts = codeCounts;
  built = true;
  defined = true;
}

}  // namespace halvex
