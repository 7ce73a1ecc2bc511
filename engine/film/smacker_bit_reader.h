#pragma once
// The bit stream of Smacker trees, sound blocks and pictures: bits are taken
// from each byte starting with its least significant bit, and a value of n
// bits has the first bit read as its bit 0. Reading past the end fails with
// "Smacker: Bitstrom zu kurz". Positions and lengths are 64-bit.
//
// The trees decode through peek and skip: peek looks at the next bits (0
// beyond the end) and skip takes them, failing only when they are not all
// there, so a code is refused exactly when a bit of it is missing.

#include <cstdint>
#include <cstring>

namespace halvex {

[[noreturn]] void throwSmackerBitsShort();

class SmackerBitReader {
 public:
  SmackerBitReader() = default;
  SmackerBitReader(const std::uint8_t* data, std::uint64_t bytes) : data_(data), bytes_(bytes), bits_(8 * bytes) {}

  int readBit() {
    if (position_ >= bits_) throwSmackerBitsShort();
    const int bit = (data_[position_ >> 3] >> (position_ & 7)) & 1;
    ++position_;
    return bit;
  }

  // n ≤ 0 gives 0; n ≤ 32.
  std::uint32_t readBits(int n) {
    if (n <= 0) return 0;
    const std::uint32_t value = peek(n);
    skip(n);
    return value;
  }

  // The next n bits (0 ≤ n ≤ 32), 0 for those beyond the end.
  std::uint32_t peek(int n) const {
    const std::uint64_t byte = position_ >> 3;
    std::uint64_t word;
    if (byte + 8 <= bytes_) {
      std::memcpy(&word, data_ + byte, 8);
      word = le64(word);
    } else {
      word = 0;
      for (std::uint64_t i = byte; i < bytes_; ++i) word |= std::uint64_t{data_[i]} << (8 * (i - byte));
    }
    return std::uint32_t((word >> (position_ & 7)) & ((std::uint64_t{1} << n) - 1));
  }

  void skip(int n) {
    if (bits_ - position_ < std::uint64_t(n)) throwSmackerBitsShort();
    position_ += std::uint64_t(n);
  }

  std::uint64_t position() const { return position_; }
  std::uint64_t bitLength() const { return bits_; }

 private:
  static std::uint64_t le64(std::uint64_t w) {
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    return __builtin_bswap64(w);
#else
    return w;
#endif
  }

  const std::uint8_t* data_ = nullptr;
  std::uint64_t bytes_ = 0;
  std::uint64_t bits_ = 0;
  std::uint64_t position_ = 0;
};

}  // namespace halvex
