#include "engine/formats/rnc.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>
#include <string>

#include "engine/core/byte_view.h"

namespace halvex {

namespace {

constexpr std::uint32_t kHeadSize = 18;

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

[[noreturn]] void fail(const char* message) { throw std::runtime_error(message); }

// Bits are taken from the low end of a 32-bit buffer that is refilled with
// little-endian 16-bit words; bytes past the end of the data read as 0.
class BitReader {
 public:
  explicit BitReader(ByteView data) : data_(data), buffer_(word(0)) {}

  std::uint32_t buffer() const { return buffer_; }
  std::uint32_t position() const { return position_; }

  void consume(std::uint32_t n) {
    buffer_ >>= n;
    count_ -= n;
    if (count_ < 16) {
      position_ += 2;
      buffer_ |= word(position_) << count_;
      count_ += 16;
    }
  }

  std::uint32_t take(std::uint32_t n) {
    const std::uint32_t value = buffer_ & ((1u << n) - 1u);
    consume(n);
    return value;
  }

  // Copies a literal run that starts at the current byte position, then
  // puts the word after it where the look-ahead word was.
  void copyLiterals(std::uint8_t* out, std::uint32_t n) {
    if (position_ > data_.size || data_.size - position_ < n) fail("RNC: Literale hinter dem Ende");
    std::copy_n(data_.data + position_, n, out);
    position_ += n;
    const std::uint32_t kept = count_ - 16;
    buffer_ = (buffer_ & ((1u << kept) - 1u)) | (word(position_) << kept);
  }

 private:
  std::uint32_t byteAt(std::uint64_t offset) const { return offset < data_.size ? data_.data[offset] : 0u; }
  std::uint32_t word(std::uint64_t offset) const { return byteAt(offset) | (byteAt(offset + 1) << 8); }

  ByteView data_;
  std::uint32_t buffer_ = 0;
  std::uint32_t count_ = 16;
  std::uint32_t position_ = 0;
};

// A canonical Huffman table; entries ordered by length, then symbol, and
// matched in that order: the first entry whose code equals the low bits of
// the buffer wins. Codes of up to kFastBits bits are found through a table
// filled in that same order; longer ones by searching the rest in order.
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

  // Reads one symbol and turns it into its value.
  std::uint32_t value(BitReader& bits) const {
    const std::uint32_t symbol = lookup(bits);
    if (symbol < 2) return symbol;
    const std::uint32_t extra = symbol - 1;
    if (extra > 16) fail("RNC: mehr als 16 Bit auf einmal");
    return (1u << extra) + bits.take(extra);
  }

 private:
  static constexpr std::uint32_t kFastBits = 8;
  static constexpr std::uint8_t kNoEntry = 0xFF;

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
      for (std::uint32_t slot = e.code; slot < fast_.size(); slot += 1u << e.length) {
        if (fast_[slot] == kNoEntry) fast_[slot] = static_cast<std::uint8_t>(i);
      }
    }
  }

  std::uint32_t lookup(BitReader& bits) const {
    const std::uint32_t buffer = bits.buffer();
    const std::uint8_t fast = fast_[buffer & (fast_.size() - 1)];
    if (fast != kNoEntry) {
      bits.consume(entries_[fast].length);
      return entries_[fast].symbol;
    }
    for (std::uint32_t i = firstLong_; i < size_; ++i) {
      const Entry& e = entries_[i];
      if ((buffer & ((1u << e.length) - 1u)) == e.code) {
        bits.consume(e.length);
        return e.symbol;
      }
    }
    fail("RNC: ungültiger Huffman-Code");
  }

  std::array<Entry, 32> entries_{};
  std::uint32_t size_ = 0;
  std::uint32_t firstLong_ = 0;
  std::array<std::uint8_t, 1u << kFastBits> fast_{};
};

}  // namespace

std::uint16_t crc16(const std::uint8_t* bytes, std::size_t count) {
  const CrcTables& t = crcTables();
  std::uint32_t crc = 0;
  std::size_t i = 0;
  for (; count - i >= 8; i += 8) {
    const std::uint8_t* p = bytes + i;
    const std::uint32_t low = (p[0] | (p[1] << 8)) ^ crc;
    crc = t[7][low & 0xFF] ^ t[6][low >> 8] ^ t[5][p[2]] ^ t[4][p[3]] ^ t[3][p[4]] ^ t[2][p[5]] ^ t[1][p[6]] ^
          t[0][p[7]];
  }
  for (; i < count; ++i) crc = (crc >> 8) ^ t[0][(crc ^ bytes[i]) & 0xFF];
  return static_cast<std::uint16_t>(crc);
}

std::vector<std::uint8_t> rncUnpack(const std::uint8_t* bytes, std::size_t count) {
  if (count < kHeadSize || bytes[0] != 'R' || bytes[1] != 'N' || bytes[2] != 'C') fail("RNC: Kopf fehlt");
  const ByteView file = viewOf(bytes, count);
  const std::uint32_t method = file.readU8(3);
  if (method != 1) throw std::runtime_error("RNC: Methode " + std::to_string(method) + " nicht unterstützt");
  const std::uint32_t unpackedSize = readU32Be(file, 4);
  if (unpackedSize > kRncMaxUnpackedSize) fail("RNC: entpackte Größe unplausibel");
  const ByteView packed = file.sub(kHeadSize, readU32Be(file, 8));
  if (crc16(packed.data, packed.size) != readU16Be(file, 14)) fail("RNC: CRC der gepackten Daten falsch");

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
    if (pairs == 0) fail("RNC: leerer Block");
    for (;;) {
      const std::uint32_t run = literalRuns.value(bits);
      if (run > 0) {
        if (run > unpackedSize - written) fail("RNC: Literale über das Ende");
        bits.copyLiterals(out + written, run);
        written += run;
      }
      if (--pairs == 0) break;
      const std::uint32_t distance = distances.value(bits) + 1;
      const std::uint32_t length = lengths.value(bits) + 2;
      if (distance > written) fail("RNC: Rückverweis vor den Anfang");
      if (length > unpackedSize - written) fail("RNC: Kopie über das Ende");
      std::uint8_t* to = out + written;
      const std::uint8_t* from = to - distance;
      if (distance >= length) {
        std::memcpy(to, from, length);
      } else {
        // Byte by byte: an overlapping copy repeats the pattern.
        for (std::uint32_t i = 0; i < length; ++i) to[i] = from[i];
      }
      written += length;
    }
  }
  if (written != unpackedSize) fail("RNC: Größe stimmt nicht");
  if (crc16(out, written) != readU16Be(file, 12)) fail("RNC: CRC der entpackten Daten falsch");
  return output;
}

}  // namespace halvex
