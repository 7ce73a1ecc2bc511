#include "engine/core/byte_append.h"

#include <cstring>

namespace halvex {

void appendU8(ByteList& out, std::uint8_t value) { out.push_back(value); }

void appendBool(ByteList& out, bool value) { out.push_back(value ? 1 : 0); }

void appendU16(ByteList& out, std::uint16_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void appendU32(ByteList& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void appendI64(ByteList& out, std::int64_t value) {
  const auto bits = static_cast<std::uint64_t>(value);
  appendU32(out, static_cast<std::uint32_t>(bits));
  appendU32(out, static_cast<std::uint32_t>(bits >> 32));
}

void appendFloat(ByteList& out, float value) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  appendU32(out, bits);
}

void appendVec3(ByteList& out, Vec3 value) {
  appendFloat(out, value.x);
  appendFloat(out, value.y);
  appendFloat(out, value.z);
}

void appendString(ByteList& out, const std::string& text) {
  appendU32(out, static_cast<std::uint32_t>(text.size()));
  out.insert(out.end(), text.begin(), text.end());
}

void appendBlob(ByteList& out, const ByteList& block) {
  appendU32(out, static_cast<std::uint32_t>(block.size()));
  out.insert(out.end(), block.begin(), block.end());
}

}  // namespace halvex
