#include "engine/formats/rnc.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <string>

#include "engine/core/byte_view.h"
#include "engine/formats/format_error.h"

namespace halvex {

namespace {

constexpr std::uint32_t kRncHeadSize = 18;

// Slicing-by-8 tables: table k advances a byte through k further zero bytes.
using CrcTables = std::array<std::array<std::uint16_t, 256>, 8>;

const CrcTables& crcTables() {
  static const CrcTables tables = [] {
    CrcTables t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t value = i;
      for (int bit = 0; bit < 8; ++bit) value = (value & 1) ? (value >> 1) ^ 0xA001u : value >> 1;
      t[0][i] = static_cast<std::uint16_t>(value);
    }
    for (std::size_t k = 1; k < t.size(); ++k) {
      for (std::uint32_t i = 0; i < 256; ++i) {
        t[k][i] = static_cast<std::uint16_t>((t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFF]);
      }
    }
    return t;
  }();
  return tables;
}

// One slicing-by-8 step: the CRC after eight more bytes.
inline std::uint32_t eightBytes(const CrcTables& t, std::uint32_t crc, const std::uint8_t* p) {
  const std::uint32_t low = (p[0] | (p[1] << 8)) ^ crc;
  return t[7][low & 0xFF] ^ t[6][low >> 8] ^ t[5][p[2]] ^ t[4][p[3]] ^ t[3][p[4]] ^ t[2][p[5]] ^ t[1][p[6]] ^
         t[0][p[7]];
}

// Below this many bytes, one CRC after the other is quicker than four
// joined.
constexpr std::size_t kLanesFrom = 4096;

// Moving a CRC over n zero bytes: linear in the CRC's 16 bits, so a 16 × 16
// matrix over GF(2), one column per bit, raised to the n-th power by
// squaring.
class CrcShift {
 public:
  static CrcShift overZeroBytes(const CrcTables& t, std::size_t n) {
    CrcShift result;
    for (std::uint32_t bit = 0; bit < 16; ++bit) result.columns_[bit] = static_cast<std::uint16_t>(1u << bit);
    CrcShift power;
    for (std::uint32_t bit = 0; bit < 16; ++bit) {
      const std::uint32_t crc = 1u << bit;
      power.columns_[bit] = static_cast<std::uint16_t>((crc >> 8) ^ t[0][crc & 0xFF]);
    }
    for (; n > 0; n >>= 1) {
      if (n & 1) result = power.after(result);
      power = power.after(power);
    }
    return result;
  }

  std::uint32_t apply(std::uint32_t crc) const {
    std::uint32_t result = 0;
    for (std::uint32_t bit = 0; bit < 16; ++bit) {
      if ((crc >> bit) & 1u) result ^= columns_[bit];
    }
    return result;
  }

 private:
  // This shift applied after the other.
  CrcShift after(const CrcShift& other) const {
    CrcShift result;
    for (std::uint32_t bit = 0; bit < 16; ++bit) result.columns_[bit] = static_cast<std::uint16_t>(apply(other.columns_[bit]));
    return result;
  }

  std::array<std::uint16_t, 16> columns_{};
};

// Bits are taken from the low end of a 64-bit buffer filled with
// little-endian 16-bit words, 32 bits at a time; bytes past the end of the
// data read as 0. The stream's own reader keeps one look-ahead word beyond
// the bits it has begun; literal runs start at that word, so a literal copy
// works out where it lies from the whole words still in the buffer.
class BitReader {
 public:
  explicit BitReader(ByteView data) : data_(data) { refill(); }

  std::uint64_t buffer() const { return buffer_; }

  // At least 32 bits in the buffer afterwards: enough for the longest code
  // (15 bits) and its extra bits (16).
  void refill() {
    if (count_ >= 32) return;
    std::uint32_t word;
    if (next_ + 4 <= data_.size) {
      std::memcpy(&word, data_.data + next_, 4);
      if constexpr (std::endian::native == std::endian::big) word = byteSwapped(word);
    } else {
      word = byteAt(next_) | byteAt(next_ + 1) << 8 | byteAt(next_ + 2) << 16 | byteAt(next_ + 3) << 24;
    }
    buffer_ |= std::uint64_t{word} << count_;
    count_ += 32;
    next_ += 4;
  }

  // n at most the bits in the buffer.
  void consume(std::uint32_t n) {
    buffer_ >>= n;
    count_ -= n;
  }

  std::uint32_t take(std::uint32_t n) {
    refill();
    const auto value = static_cast<std::uint32_t>(buffer_ & ((std::uint64_t{1} << n) - 1u));
    consume(n);
    return value;
  }

  // Copies a literal run that starts at the look-ahead word, then goes on
  // with the bits after the run. `slack`: bytes that may be written past the
  // run's end.
  void copyLiterals(std::uint8_t* out, std::uint32_t n, std::uint32_t slack) {
    refill();
    const std::uint32_t partial = count_ % 16;
    const std::uint64_t position = next_ - 2 * (count_ / 16);
    if (position > data_.size || data_.size - position < n) failFormat("RNC: Literale hinter dem Ende");
    const std::uint8_t* from = data_.data + position;
    if (n <= 16 && slack >= 16 - n && data_.size - position >= 16) {
      std::memcpy(out, from, 16);  // one short copy for the usual short run
    } else {
      std::memcpy(out, from, n);
    }
    buffer_ &= (std::uint64_t{1} << partial) - 1u;
    count_ = partial;
    next_ = position + n;
    refill();
  }

 private:
  static std::uint32_t byteSwapped(std::uint32_t v) {
    return (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24);
  }
  std::uint32_t byteAt(std::uint64_t offset) const { return offset < data_.size ? data_.data[offset] : 0u; }

  ByteView data_;
  std::uint64_t buffer_ = 0;
  std::uint32_t count_ = 0;
  std::uint64_t next_ = 0;  // the byte offset of the next word to load
};

// A canonical Huffman table; entries ordered by length, then symbol, and
// matched in that order: the first entry whose code equals the low bits of
// the buffer wins. Codes of up to kFastBits bits are found through a table
// filled in that same order, which for a short code and its extra bits
// holds the value itself; longer codes by searching the rest in order.
class HuffmanTable {
 public:
  void read(BitReader& bits) {
    const std::uint32_t symbols = bits.take(5);
    std::array<std::uint8_t, 32> lengths{};
    std::uint32_t longest = 0;
    for (std::uint32_t s = 0; s < symbols; ++s) {
      lengths[s] = static_cast<std::uint8_t>(bits.take(4));
      longest = std::max<std::uint32_t>(longest, lengths[s]);
    }
    size_ = 0;
    std::uint32_t next = 0;
    for (std::uint32_t length = 1; length <= longest; ++length) {
      for (std::uint32_t s = 0; s < symbols; ++s) {
        if (lengths[s] != length) continue;
        entries_[size_++] = Entry{reversed(next, length), static_cast<std::uint8_t>(length),
                                  static_cast<std::uint8_t>(s)};
        ++next;
      }
      next <<= 1;
    }
    buildFastTable();
  }

  // Reads one symbol and turns it into its value; the buffer must hold 31
  // bits (BitReader::refill).
  std::uint32_t value(BitReader& bits) const {
    const std::uint32_t slot = fast_[bits.buffer() & (kFastSize - 1)];
    if (slot & kWhole) {
      bits.consume(slot & kBitsMask);
      return slot >> kValueShift;
    }
    return slowValue(bits, slot);
  }

 private:
  static constexpr std::uint32_t kFastBits = 10;
  static constexpr std::uint32_t kFastSize = 1u << kFastBits;
  // A fast slot: the bits to consume, a kind, and the value or symbol.
  static constexpr std::uint32_t kBitsMask = 0x1F;
  static constexpr std::uint32_t kWhole = 0x20;   // code and extra bits: the value
  static constexpr std::uint32_t kSymbol = 0x40;  // the code only: the symbol
  static constexpr std::uint32_t kValueShift = 8;
  static constexpr std::uint32_t kNoEntry = 0;

  struct Entry {
    std::uint32_t code;
    std::uint8_t length;
    std::uint8_t symbol;
  };

  static std::uint32_t reversed(std::uint32_t value, std::uint32_t length) {
    std::uint32_t result = 0;
    for (std::uint32_t i = 0; i < length; ++i) result |= ((value >> i) & 1u) << (length - 1 - i);
    return result;
  }

  void buildFastTable() {
    fast_.fill(kNoEntry);
    firstLong_ = size_;
    for (std::uint32_t i = 0; i < size_; ++i) {
      const Entry& e = entries_[i];
      if (e.length > kFastBits) {
        firstLong_ = i;
        break;
      }
      for (std::uint32_t slot = e.code; slot < kFastSize; slot += 1u << e.length) {
        if (fast_[slot] == kNoEntry) fast_[slot] = kSymbol | e.length | std::uint32_t{e.symbol} << kValueShift;
      }
    }
    // Where the code and its extra bits fit in the slot, the slot holds the
    // value: the extra bits are the slot's bits above the code.
    for (std::uint32_t slot = 0; slot < kFastSize; ++slot) {
      const std::uint32_t entry = fast_[slot];
      if (entry == kNoEntry) continue;
      const std::uint32_t length = entry & kBitsMask;
      const std::uint32_t symbol = entry >> kValueShift;
      if (symbol < 2) {
        fast_[slot] = kWhole | length | symbol << kValueShift;
        continue;
      }
      const std::uint32_t extra = symbol - 1;
      if (extra > 16 || length + extra > kFastBits) continue;
      const std::uint32_t value = (1u << extra) + ((slot >> length) & ((1u << extra) - 1u));
      fast_[slot] = kWhole | (length + extra) | value << kValueShift;
    }
  }

  std::uint32_t slowValue(BitReader& bits, std::uint32_t slot) const {
    std::uint32_t symbol;
    if (slot & kSymbol) {
      bits.consume(slot & kBitsMask);
      symbol = slot >> kValueShift;
    } else {
      symbol = longLookup(bits);
    }
    if (symbol < 2) return symbol;
    const std::uint32_t extra = symbol - 1;
    if (extra > 16) failFormat("RNC: mehr als 16 Bit auf einmal");
    const auto bitsOfValue = static_cast<std::uint32_t>(bits.buffer() & ((1u << extra) - 1u));
    bits.consume(extra);
    return (1u << extra) + bitsOfValue;
  }

  std::uint32_t longLookup(BitReader& bits) const {
    const std::uint64_t buffer = bits.buffer();
    for (std::uint32_t i = firstLong_; i < size_; ++i) {
      const Entry& e = entries_[i];
      if ((buffer & ((1u << e.length) - 1u)) == e.code) {
        bits.consume(e.length);
        return e.symbol;
      }
    }
    failFormat("RNC: ungültiger Huffman-Code");
  }

  std::array<Entry, 32> entries_{};
  std::uint32_t size_ = 0;
  std::uint32_t firstLong_ = 0;
  std::array<std::uint32_t, kFastSize> fast_{};
};

// Copies a back-reference of `length` bytes from `distance` bytes back;
// an overlapping copy repeats the pattern, as a copy byte by byte does.
// `slack`: bytes that may be written past the copy's end.
inline void copyMatch(std::uint8_t* to, std::uint32_t distance, std::uint32_t length, std::uint32_t slack) {
  const std::uint8_t* from = to - distance;
  if (distance == 1) {
    std::memset(to, *from, length);
  } else if (distance >= 16 && slack >= 16) {
    // Every chunk reads bytes written before it; the last may overrun.
    for (std::uint32_t i = 0; i < length; i += 16) std::memcpy(to + i, from + i, 16);
  } else if (distance >= length) {
    std::memcpy(to, from, length);
  } else if (distance >= 8 && slack >= 8) {
    for (std::uint32_t i = 0; i < length; i += 8) std::memcpy(to + i, from + i, 8);
  } else {
    for (std::uint32_t i = 0; i < length; ++i) to[i] = from[i];
  }
}

}  // namespace

std::uint16_t crc16(const std::uint8_t* bytes, std::size_t count) {
  const CrcTables& t = crcTables();
  std::uint32_t crc = 0;
  std::size_t i = 0;
  if (count >= kLanesFrom) {
    // Four quarters at once, each from 0, joined afterwards: the CRC of a
    // part followed by n more bytes is that part's CRC moved over n zero
    // bytes, xor the CRC of the n bytes.
    const std::size_t lane = count / (4 * 8) * 8;
    std::uint32_t c0 = 0, c1 = 0, c2 = 0, c3 = 0;
    for (; i < lane; i += 8) {
      c0 = eightBytes(t, c0, bytes + i);
      c1 = eightBytes(t, c1, bytes + lane + i);
      c2 = eightBytes(t, c2, bytes + 2 * lane + i);
      c3 = eightBytes(t, c3, bytes + 3 * lane + i);
    }
    for (i = 4 * lane; count - i >= 8; i += 8) c3 = eightBytes(t, c3, bytes + i);
    for (; i < count; ++i) c3 = (c3 >> 8) ^ t[0][(c3 ^ bytes[i]) & 0xFF];
    const CrcShift byLane = CrcShift::overZeroBytes(t, lane);
    crc = byLane.apply(byLane.apply(c0) ^ c1) ^ c2;
    return static_cast<std::uint16_t>(CrcShift::overZeroBytes(t, count - 3 * lane).apply(crc) ^ c3);
  }
  for (; count - i >= 8; i += 8) crc = eightBytes(t, crc, bytes + i);
  for (; i < count; ++i) crc = (crc >> 8) ^ t[0][(crc ^ bytes[i]) & 0xFF];
  return static_cast<std::uint16_t>(crc);
}

std::vector<std::uint8_t> rncUnpack(const std::uint8_t* bytes, std::size_t count) {
  if (count < kRncHeadSize || bytes[0] != 'R' || bytes[1] != 'N' || bytes[2] != 'C') failFormat("RNC: Kopf fehlt");
  const ByteView file = viewOf(bytes, count);
  const std::uint32_t method = file.readU8(3);
  if (method != 1) failFormat("RNC: Methode " + std::to_string(method) + " nicht unterstützt");
  const std::uint32_t unpackedSize = readU32Be(file, 4);
  if (unpackedSize > kRncMaxUnpackedSize) failFormat("RNC: entpackte Größe unplausibel");
  const ByteView packed = file.sub(kRncHeadSize, readU32Be(file, 8));
  if (crc16(packed.data, packed.size) != readU16Be(file, 14)) failFormat("RNC: CRC der gepackten Daten falsch");

  std::vector<std::uint8_t> output(unpackedSize);
  std::uint8_t* const out = output.data();
  std::uint32_t written = 0;

  BitReader bits(packed);
  bits.consume(2);
  HuffmanTable literalRuns, distances, lengths;
  while (written < unpackedSize) {
    literalRuns.read(bits);
    distances.read(bits);
    lengths.read(bits);
    std::uint32_t pairs = bits.take(16);
    if (pairs == 0) failFormat("RNC: leerer Block");
    for (;;) {
      bits.refill();
      const std::uint32_t run = literalRuns.value(bits);
      if (run > 0) {
        if (run > unpackedSize - written) failFormat("RNC: Literale über das Ende");
        written += run;
        bits.copyLiterals(out + written - run, run, unpackedSize - written);
      }
      if (--pairs == 0) break;
      bits.refill();
      const std::uint32_t distance = distances.value(bits) + 1;
      bits.refill();
      const std::uint32_t length = lengths.value(bits) + 2;
      if (distance > written) failFormat("RNC: Rückverweis vor den Anfang");
      if (length > unpackedSize - written) failFormat("RNC: Kopie über das Ende");
      written += length;
      copyMatch(out + written - length, distance, length, unpackedSize - written);
    }
  }
  if (written != unpackedSize) failFormat("RNC: Größe stimmt nicht");
  if (crc16(out, written) != readU16Be(file, 12)) failFormat("RNC: CRC der entpackten Daten falsch");
  return output;
}

}  // namespace halvex
