#include "tests/kit/byte_writer.h"

namespace kit {

ByteWriter& ByteWriter::u8(std::uint32_t value) {
  bytes_.push_back(static_cast<std::uint8_t>(value));
  return *this;
}

ByteWriter& ByteWriter::u16(std::uint32_t value) { return u8(value).u8(value >> 8); }

ByteWriter& ByteWriter::u32(std::uint32_t value) { return u16(value).u16(value >> 16); }

ByteWriter& ByteWriter::bytes(const std::vector<std::uint8_t>& more) {
  bytes_.insert(bytes_.end(), more.begin(), more.end());
  return *this;
}

ByteWriter& ByteWriter::cstring(std::string_view text) {
  bytes_.insert(bytes_.end(), text.begin(), text.end());
  return u8(0);
}

void ByteWriter::patchU32(std::size_t offset, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes_.at(offset + i) = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace kit
