#pragma once
// Building little-endian byte strings for the test files the kit writes.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kit {

using Bytes = std::vector<std::uint8_t>;

// Appends values in little-endian order, without alignment.
class LeBytes {
 public:
  LeBytes& u8(std::uint8_t value);
  LeBytes& u16(std::uint16_t value);
  LeBytes& u32(std::uint32_t value);
  LeBytes& i32(std::int32_t value);
  LeBytes& f32(float value);  // the IEEE bit pattern
  LeBytes& append(const Bytes& more);

  std::size_t size() const { return bytes_.size(); }
  const Bytes& bytes() const { return bytes_; }

 private:
  Bytes bytes_;
};

// The IEEE bit pattern of a float.
std::uint32_t floatBits(float value);

// Overwrites the four bytes at offset with value, little-endian.
void putU32(Bytes& bytes, std::size_t offset, std::uint32_t value);

// The little-endian bytes of a list of 32-bit words.
Bytes wordBytes(const std::vector<std::uint32_t>& words);

}  // namespace kit
