#pragma once
// The bit reader of a JPEG scan: takes the entropy-coded bytes after a SOS
// segment, drops the zero byte stuffed after each 0xFF and stops at the
// first marker, after which (and after the end of the bytes) it gives zero
// bits. It keeps up to 64 bits ahead, first bit highest, and never reads past
// a marker, so its byte position is never beyond the marker that ends the
// scan. The hot operations are inline; callers make sure of the bits they
// take (ensureBits before each code and its extra bits).

#include <cstdint>
#include <cstring>

#include "engine/film/jpeg_huffman_table.h"

namespace halvex {

class JpegBitReader {
 public:
  JpegBitReader(const std::uint8_t* data, std::uint32_t size, std::uint32_t position)
      : data_(data), size_(size), position_(position) {}

  // At least 32 bits ahead: enough for one Huffman code (16) and its extra
  // bits (15).
  void ensureBits() {
    if (bits_ < 32) fillBits();
  }

  // Fills the buffer to 57 bits or more: eight bytes at a time while no
  // 0xFF is among them, else byte by byte.
  void fillBits() {
    while (bits_ <= 56) {
      if (!marker_ && size_ - position_ >= 8) {
        std::uint64_t word;
        std::memcpy(&word, data_ + position_, 8);
        if (!hasByteFF(word)) {
          const int count = (64 - bits_) >> 3;
          const std::uint64_t bytes = __builtin_bswap64(word) >> (64 - 8 * count);
          buffer_ |= bytes << (64 - 8 * count - bits_);
          bits_ += 8 * count;
          position_ += static_cast<std::uint32_t>(count);
          return;
        }
      }
      fillByte();
    }
  }

  // The next count bits (1..32).
  template <int kCount>
  std::uint32_t peek() const {
    return static_cast<std::uint32_t>(buffer_ >> (64 - kCount));
  }
  void skip(int count) { take(count); }

  // The value of the next Huffman code of the table; needs 16 bits ahead.
  int decodeHuffman(const JpegHuffmanTable& table) {
    const std::uint16_t entry = table.lookup[buffer_ >> 55];
    if (entry >= 0x100) {
      take(entry >> 8);
      return entry & 0xFF;
    }
    const int found = decodeLongCode(table, buffer_);
    take(found >> 8);
    return found & 0xFF;
  }

  // The next size bits (0..15) as a signed value, extended as in T.81: a
  // value below 2^(size − 1) gets 1 − 2^size added.
  std::int32_t receiveExtended(int size) {
    if (size == 0) return 0;
    const auto value = static_cast<std::int32_t>(buffer_ >> (64 - size));
    take(size);
    return value < (1 << (size - 1)) ? value + 1 - (1 << size) : value;
  }

  // Passes over the bytes up to the next RST marker (any number) and starts
  // behind it with an empty buffer. Throws "JPEG: Restart-Marker fehlt" at
  // the end of the bytes or at another marker.
  void restart();

  // Where the bytes after the scan go on: the position of the first 0xFF
  // from the byte position on that is followed by a code other than 0x00,
  // RST or 0xFF; the last byte's position when there is none.
  std::uint32_t scanEnd() const;

 private:
  static bool hasByteFF(std::uint64_t word) {
    const std::uint64_t inverted = ~word;  // an 0xFF byte turns into a zero byte
    return ((inverted - 0x0101010101010101ull) & ~inverted & 0x8080808080808080ull) != 0;
  }

  void take(int count) {
    buffer_ <<= count;
    bits_ -= count;
  }

  // One byte: a zero byte after a marker or at the end, 0xFF for 0xFF 0x00,
  // and at 0xFF followed by anything else (or nothing) the marker is reached.
  void fillByte() {
    std::uint64_t byte = 0;
    if (!marker_ && position_ < size_) {
      const std::uint8_t b = data_[position_];
      if (b != 0xFF) {
        byte = b;
        ++position_;
      } else if (size_ - position_ >= 2 && data_[position_ + 1] == 0) {
        byte = 0xFF;
        position_ += 2;
      } else {
        marker_ = true;
      }
    }
    buffer_ |= byte << (56 - bits_);
    bits_ += 8;
  }

  // A code of 10 to 16 bits at the top of the buffer: its length << 8 |
  // value. Static, so that the reader's state can stay in registers.
  static int decodeLongCode(const JpegHuffmanTable& table, std::uint64_t buffer);

  const std::uint8_t* data_;
  std::uint32_t size_;
  std::uint32_t position_;
  std::uint64_t buffer_ = 0;
  int bits_ = 0;
  bool marker_ = false;
};

}  // namespace halvex
