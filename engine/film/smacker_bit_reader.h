#pragma once
// The bit stream of Smacker trees, sound blocks and pictures: bits are taken
// from each byte starting with its least significant bit, and a value of n
// bits has the first bit read as its bit 0. Reading past the end fails with
// "Smacker: Bitstrom zu kurz". Positions and lengths are 64-bit.
//
// The trees decode through peek and skip: peek looks at the next bits (0
// beyond the end) and skip takes them, failing only when they are not all
// there, so a code is refused exactly when a bit of it is missing.
//
// The next bits wait in a 64-bit buffer, bit 0 first, refilled eight bytes
// at a time while eight are left and byte by byte at the end; past the last
// byte it holds zeros. Decoders work on a local copy, which the compiler
// keeps in registers.

#include <cstdint>
#include <cstring>

#include "engine/formats/format_error.h"

namespace halvex {

class SmackerBitReader {
 public:
  SmackerBitReader() = default;
  SmackerBitReader(const std::uint8_t* data, std::uint64_t bytes) : data_(data), bytes_(bytes), bits_(8 * bytes) {}

  int readBit() {
    const int bit = static_cast<int>(peek(1));
    skip(1);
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
  std::uint32_t peek(int n) {
    if (buffered_ < n) refill();
    return static_cast<std::uint32_t>(buffer_ & ((std::uint64_t{1} << n) - 1));
  }

  void skip(int n) {
    if (bits_ - position_ < std::uint64_t(n)) failFormat("Smacker: Bitstrom zu kurz");
    position_ += std::uint64_t(n);
    if (buffered_ < n) refill();
    buffer_ >>= n;
    buffered_ -= n;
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

  // At least 57 bits buffered, or every byte left; past the end the buffer
  // counts as full of zeros.
  void refill() {
    if (bytes_ - next_ >= 8) {
      std::uint64_t word;
      std::memcpy(&word, data_ + next_, 8);
      buffer_ |= le64(word) << buffered_;
      const int taken = (63 - buffered_) >> 3;
      next_ += std::uint64_t(taken);
      buffered_ += 8 * taken;
      return;
    }
    while (buffered_ <= 56 && next_ < bytes_) {
      buffer_ |= std::uint64_t{data_[next_++]} << buffered_;
      buffered_ += 8;
    }
    if (next_ == bytes_) buffered_ = 64;  // zeros from here on
  }

  const std::uint8_t* data_ = nullptr;
  std::uint64_t bytes_ = 0;
  std::uint64_t bits_ = 0;
  std::uint64_t position_ = 0;  // bits taken
  std::uint64_t next_ = 0;      // the first byte not yet buffered
  std::uint64_t buffer_ = 0;    // above buffered_: zeros, or already the next bits
  int buffered_ = 0;
};

}  // namespace halvex
