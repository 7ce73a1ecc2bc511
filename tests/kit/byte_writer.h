#pragma once
// Builds little-endian binary files for the test data: values are appended
// in order, and a word can be patched in afterwards (sizes, counts).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace kit {

using Bytes = std::vector<std::uint8_t>;

class ByteWriter {
 public:
  ByteWriter() = default;
  explicit ByteWriter(std::vector<std::uint8_t> start) : bytes_(std::move(start)) {}

  ByteWriter& u8(std::uint32_t value);
  ByteWriter& u16(std::uint32_t value);
  ByteWriter& u32(std::uint32_t value);
  ByteWriter& i32(std::int32_t value) { return u32(static_cast<std::uint32_t>(value)); }
  // Low word first.
  ByteWriter& i64(std::int64_t value);
  ByteWriter& f32(float value);  // the IEEE bit pattern
  ByteWriter& bytes(const std::vector<std::uint8_t>& more);
  // The text's bytes and a terminating zero.
  ByteWriter& cstring(std::string_view text);
  // A uint32 byte count (the text's length unless given) and the bytes.
  ByteWriter& counted(std::string_view text, std::optional<std::uint32_t> count = {});

  // Overwrites the four bytes at offset with the word.
  void patchU32(std::size_t offset, std::uint32_t value);

  std::size_t size() const { return bytes_.size(); }
  const std::vector<std::uint8_t>& data() const { return bytes_; }
  std::vector<std::uint8_t> take() { return std::move(bytes_); }

 private:
  std::vector<std::uint8_t> bytes_;
};

// Overwrites the four bytes at offset with value, little-endian.
void putU32(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t value);

// The IEEE bit pattern of a float.
std::uint32_t floatBits(float value);

// The little-endian bytes of a list of 32-bit words.
std::vector<std::uint8_t> wordBytes(const std::vector<std::uint32_t>& words);

}  // namespace kit
