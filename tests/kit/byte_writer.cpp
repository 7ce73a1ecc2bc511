/*
 * Implements ByteWriter's appenders over one growing byte vector; each returns the writer so calls
 * chain in file order. Wider values are built from u32 and appendU16Le, so all output is
 * little-endian, and helpers patch a word in place or turn floats and word lists into bytes.
 */
#include "tests/kit/byte_writer.h"

#include "tests/kit/byte_out.h"

#include <cstring>
#include <stdexcept>

namespace kit {

ByteWriter& ByteWriter::u8(std::uint32_t value) {
  // Only the low 8 bits are kept: 0x1FF writes 0xFF.
  bytes_.push_back(static_cast<std::uint8_t>(value));
  return *this;
}

ByteWriter& ByteWriter::u16(std::uint32_t value) {
  appendU16Le(bytes_, static_cast<std::uint16_t>(value));
  return *this;
}

ByteWriter& ByteWriter::u32(std::uint32_t value) {
  appendU32Le(bytes_, value);
  return *this;
}

ByteWriter& ByteWriter::i64(std::int64_t value) {
  // The cast keeps the two's-complement bits, so −1 writes eight 0xFF bytes.
  const auto bits = static_cast<std::uint64_t>(value);
  u32(static_cast<std::uint32_t>(bits));
  return u32(static_cast<std::uint32_t>(bits >> 32));
}

ByteWriter& ByteWriter::counted(std::string_view text, std::optional<std::uint32_t> count) {
  // A given count is written even when it differs from the text's length, which lets a test write
  // a mismatched count.
  u32(count.value_or(static_cast<std::uint32_t>(text.size())));
  bytes_.insert(bytes_.end(), text.begin(), text.end());
  return *this;
}

ByteWriter& ByteWriter::bytes(const std::vector<std::uint8_t>& more) {
  bytes_.insert(bytes_.end(), more.begin(), more.end());
  return *this;
}

ByteWriter& ByteWriter::cstring(std::string_view text) {
  bytes_.insert(bytes_.end(), text.begin(), text.end());
  // The zero terminator follows even empty text, which writes one byte.
  return u8(0);
}

std::uint32_t floatBits(float value) {
  std::uint32_t bits;
  // memcpy copies the float's bits without aliasing problems; 1.0f gives 0x3F800000.
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

ByteWriter& ByteWriter::f32(float value) { return u32(floatBits(value)); }

void ByteWriter::patchU32(std::size_t offset, std::uint32_t value) { putU32(bytes_, offset, value); }

void putU32(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t value) {
  // The offset is checked first so the subtraction cannot wrap; offset size − 4 is the last one
  // accepted.
  if (offset > bytes.size() || bytes.size() - offset < 4) throw std::out_of_range("putU32 outside the bytes");
  for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::vector<std::uint8_t> wordBytes(const std::vector<std::uint32_t>& words) {
  ByteWriter out;
  for (const std::uint32_t word : words) out.u32(word);
  return out.take();
}

}  // namespace kit
