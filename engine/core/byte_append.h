#pragma once
// The writing side of the saved-state encodings (ByteReader reads them):
// little-endian numbers, a bool as one byte, an int64 low word first, a
// Vec3 as three float bit patterns, a string or a nested block as a uint32
// byte count and the bytes.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/vec3.h"

namespace halvex {

using ByteList = std::vector<std::uint8_t>;

// The bytes of a saved Vec3.
inline constexpr std::uint32_t kVec3Size = 12;

void writeU8(ByteList& out, std::uint8_t value);
void writeBool(ByteList& out, bool value);
void writeU16(ByteList& out, std::uint16_t value);
void writeU32(ByteList& out, std::uint32_t value);
inline void writeI32(ByteList& out, std::int32_t value) { writeU32(out, static_cast<std::uint32_t>(value)); }
void writeI64(ByteList& out, std::int64_t value);
void writeFloat(ByteList& out, float value);  // the bit pattern
void writeVec3(ByteList& out, Vec3 value);
void writeString(ByteList& out, const std::string& text);
void writeBlob(ByteList& out, const ByteList& block);

}  // namespace halvex
