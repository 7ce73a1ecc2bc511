#pragma once
// Test helpers for looking into RNC files without unpacking them: the head
// fields, and the bit stream from its start up to the first literal bytes
// (before any literal the words simply follow one another, so stream bit k
// is bit k % 8 of packed byte k / 8).

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kit_tests {

struct RncHeadFields {
  std::uint8_t magic[3] = {};
  std::uint8_t method = 0;
  std::uint32_t unpackedSize = 0;
  std::uint32_t packedSize = 0;
  std::uint16_t unpackedCrc = 0;
  std::uint16_t packedCrc = 0;
  std::uint8_t spare[2] = {};
};

inline RncHeadFields rncHeadOf(const std::vector<std::uint8_t>& file) {
  RncHeadFields head;
  for (int i = 0; i < 3; ++i) head.magic[i] = file.at(i);
  head.method = file.at(3);
  head.unpackedSize = (std::uint32_t{file.at(4)} << 24) | (std::uint32_t{file.at(5)} << 16) |
                      (std::uint32_t{file.at(6)} << 8) | file.at(7);
  head.packedSize = (std::uint32_t{file.at(8)} << 24) | (std::uint32_t{file.at(9)} << 16) |
                    (std::uint32_t{file.at(10)} << 8) | file.at(11);
  head.unpackedCrc = static_cast<std::uint16_t>((file.at(12) << 8) | file.at(13));
  head.packedCrc = static_cast<std::uint16_t>((file.at(14) << 8) | file.at(15));
  head.spare[0] = file.at(16);
  head.spare[1] = file.at(17);
  return head;
}

inline std::vector<std::uint8_t> packedPartOf(const std::vector<std::uint8_t>& file) {
  return {file.begin() + 18, file.end()};
}

class LeadingBits {
 public:
  explicit LeadingBits(const std::vector<std::uint8_t>& file) : packed_(packedPartOf(file)) {}

  std::uint32_t take(unsigned count) {
    std::uint32_t value = 0;
    for (unsigned i = 0; i < count; ++i, ++bit_) {
      const std::uint32_t byte = bit_ / 8 < packed_.size() ? packed_[bit_ / 8] : 0;
      value |= ((byte >> (bit_ % 8)) & 1u) << i;
    }
    return value;
  }

  // A table as written: the 5-bit symbol count and the 4-bit lengths.
  std::vector<std::uint8_t> table() {
    std::vector<std::uint8_t> lengths(take(5));
    for (std::uint8_t& length : lengths) length = static_cast<std::uint8_t>(take(4));
    return lengths;
  }

 private:
  std::vector<std::uint8_t> packed_;
  std::size_t bit_ = 0;
};

}  // namespace kit_tests
