#include "engine/film/jpeg_huffman_table.h"

#include <algorithm>

#include "engine/film/jpeg_error.h"

namespace halvex {

void JpegHuffmanTable::assign(const std::array<std::uint8_t, 16>& counts, ByteView codeValues) {
  *this = JpegHuffmanTable{};
  std::copy(codeValues.data, codeValues.data + codeValues.size, values.begin());
  std::int32_t code = 0;
  std::int32_t index = 0;
  for (int length = 1; length <= 16; ++length) {
    const int count = counts[length - 1];
    firstCode[length] = code;
    valueIndex[length] = index;
    if (code + count > (1 << length)) throwJpegError("JPEG: DHT-Codes passen nicht in ihre Länge");
    for (int i = 0; i < count && length <= 9; ++i) {
      const int shift = 9 - length;
      const auto entry = static_cast<std::uint16_t>(length << 8 | values[index + i]);
      std::fill_n(lookup.begin() + ((code + i) << shift), 1 << shift, entry);
    }
    code += count;
    index += count;
    maxCode[length] = count == 0 ? -1 : code - 1;
    code <<= 1;
  }
  for (std::uint32_t bits = 0; bits < 512; ++bits) {
    const int length = lookup[bits] >> 8;
    const int size = lookup[bits] & 15;
    const int run = (lookup[bits] >> 4) & 15;
    if (length == 0 || size == 0 || length + size > 9) continue;
    const auto extra = static_cast<std::int32_t>((bits >> (9 - length - size)) & ((1u << size) - 1));
    const std::int32_t value = extra < (1 << (size - 1)) ? extra + 1 - (1 << size) : extra;
    fastAc[bits] = static_cast<std::int32_t>(static_cast<std::uint32_t>(value) << 16 | std::uint32_t(run) << 8 |
                                             std::uint32_t(length + size));
  }
  defined = true;
}

}  // namespace halvex
