/*
 * Little-endian byte building for test files. LeBytes appends values and returns itself so calls
 * chain; putU32 overwrites a word already written; wordBytes packs a list of words.
 */
#include "tests/kit/le_bytes.h"

#include "tests/kit/byte_out.h"

#include <cstring>
#include <stdexcept>

namespace kit {

LeBytes& LeBytes::u8(std::uint8_t value) {
  bytes_.push_back(value);
  return *this;
}

LeBytes& LeBytes::u16(std::uint16_t value) {
  appendU16Le(bytes_, value);
  return *this;
}

LeBytes& LeBytes::u32(std::uint32_t value) {
  appendU32Le(bytes_, value);
  return *this;
}

// Keeps the two's-complement bits: −1 becomes FF FF FF FF.
LeBytes& LeBytes::i32(std::int32_t value) { return u32(static_cast<std::uint32_t>(value)); }

std::uint32_t floatBits(float value) {
  std::uint32_t bits;
  // memcpy copies the float's bit pattern without breaking aliasing rules: 1.0f gives 0x3F800000.
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

LeBytes& LeBytes::f32(float value) { return u32(floatBits(value)); }

LeBytes& LeBytes::append(const Bytes& more) {
  bytes_.insert(bytes_.end(), more.begin(), more.end());
  return *this;
}

void putU32(Bytes& bytes, std::size_t offset, std::uint32_t value) {
  // Tested without computing offset + 4, which could overflow; an offset past the end, or one with
  // fewer than four bytes after it, throws.
  if (offset > bytes.size() || bytes.size() - offset < 4) throw std::out_of_range("putU32 outside the bytes");
  // Least significant byte first: 0x11223344 is stored as 44 33 22 11.
  for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

Bytes wordBytes(const std::vector<std::uint32_t>& words) {
  LeBytes out;
  for (const std::uint32_t word : words) out.u32(word);
  return out.bytes();
}

}  // namespace kit
