/*
 * Appends values to a byte list in little-endian order. The wider writers are built on writeU32,
 * so every multi-byte number and each count prefix share one byte order.
 */
#include "engine/core/byte_append.h"

#include <cstring>

namespace halvex {

void writeU8(ByteList& out, std::uint8_t value) { out.push_back(value); }

// true is stored as 1 and false as 0.
void writeBool(ByteList& out, bool value) { out.push_back(value ? 1 : 0); }

void writeU16(ByteList& out, std::uint16_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void writeU32(ByteList& out, std::uint32_t value) {
  // Shifts of 0, 8, 16 and 24 take the low byte first: 0x11223344 appends 44 33 22 11.
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void writeI64(ByteList& out, std::int64_t value) {
  // The cast keeps the two's-complement bits, so -1 becomes eight 0xFF bytes, low word first.
  const auto bits = static_cast<std::uint64_t>(value);
  writeU32(out, static_cast<std::uint32_t>(bits));
  writeU32(out, static_cast<std::uint32_t>(bits >> 32));
}

void writeFloat(ByteList& out, float value) {
  std::uint32_t bits = 0;
  // memcpy copies the float's bit pattern without reading the float through an integer type.
  std::memcpy(&bits, &value, sizeof bits);
  writeU32(out, bits);
}

void writeVec3(ByteList& out, Vec3 value) {
  writeFloat(out, value.x);
  writeFloat(out, value.y);
  writeFloat(out, value.z);
}

void writeString(ByteList& out, const std::string& text) {
  // The size is cast to 32 bits. The bytes follow as they are, with no terminator.
  writeU32(out, static_cast<std::uint32_t>(text.size()));
  out.insert(out.end(), text.begin(), text.end());
}

void writeBlob(ByteList& out, const ByteList& block) {
  writeU32(out, static_cast<std::uint32_t>(block.size()));
  out.insert(out.end(), block.begin(), block.end());
}

}  // namespace halvex
