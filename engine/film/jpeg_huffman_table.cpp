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
  defined = true;
}

}  // namespace halvex
