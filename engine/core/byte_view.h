#pragma once
// Range-checked reading of the game's binary formats. A read outside the
// window never touches memory: it throws std::out_of_range with one of four
// fixed messages. Multi-byte values are little-endian and unaligned unless a
// function says otherwise. Every bound test is written so it cannot wrap.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/vec3.h"

namespace halvex {

[[noreturn]] void throwViewReadOutOfRange();
[[noreturn]] void throwViewSubOutOfRange();
[[noreturn]] void throwReaderSkipOutOfRange();
[[noreturn]] void throwReaderSeekOutOfRange();
// The saved-state readers' faults, std::runtime_error: "Spielstand: " and
// what is wrong, or, for a part of the state that names itself ("Handlung",
// "Kampf", "Magie"), "<part> im Spielstand: " and what is wrong.
[[noreturn]] void failSave(std::string_view what);
[[noreturn]] void failSave(std::string_view part, std::string_view what);
// The faults every saved part shares: a string, a count or a block that the
// bytes left cannot hold.
[[noreturn]] void throwSavedStringCut();
[[noreturn]] void throwSavedCountImplausible();
[[noreturn]] void throwSavedBlockCut();

// A read-only window on bytes that someone else keeps alive.
struct ByteView {
  const std::uint8_t* data = nullptr;
  std::uint32_t size = 0;

  // True when width bytes exist at offset.
  bool fits(std::uint64_t offset, std::uint64_t width) const {
    return offset <= size && size - offset >= width;
  }

  ByteView sub(std::uint64_t offset, std::uint64_t length) const {
    if (!fits(offset, length)) throwViewSubOutOfRange();
    return ByteView{data + offset, static_cast<std::uint32_t>(length)};
  }

  std::uint8_t readU8(std::uint64_t offset) const {
    if (offset >= size) throwViewReadOutOfRange();
    return data[offset];
  }
  std::uint16_t readU16(std::uint64_t offset) const {
    if (!fits(offset, 2)) throwViewReadOutOfRange();
    return static_cast<std::uint16_t>(data[offset] | (data[offset + 1] << 8));
  }
  std::uint32_t readU32(std::uint64_t offset) const {
    if (!fits(offset, 4)) throwViewReadOutOfRange();
    const std::uint8_t* p = data + offset;
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
  }
  std::int8_t readI8(std::uint64_t offset) const { return static_cast<std::int8_t>(readU8(offset)); }
  std::int16_t readI16(std::uint64_t offset) const { return static_cast<std::int16_t>(readU16(offset)); }
  std::int32_t readI32(std::uint64_t offset) const { return static_cast<std::int32_t>(readU32(offset)); }
  float readFloat(std::uint64_t offset) const {
    const std::uint32_t bits = readU32(offset);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }
};

// A view of a whole buffer; throws the sub message for 4 GiB or more.
ByteView viewOf(const std::uint8_t* bytes, std::size_t count);
inline ByteView viewOf(const std::vector<std::uint8_t>& bytes) { return viewOf(bytes.data(), bytes.size()); }

// Big-endian reads (the RNC head, JPEG markers).
inline std::uint16_t readU16Be(ByteView view, std::uint64_t offset) {
  if (!view.fits(offset, 2)) throwViewReadOutOfRange();
  return static_cast<std::uint16_t>((view.data[offset] << 8) | view.data[offset + 1]);
}
inline std::uint32_t readU32Be(ByteView view, std::uint64_t offset) {
  if (!view.fits(offset, 4)) throwViewReadOutOfRange();
  const std::uint8_t* p = view.data + offset;
  return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
         (static_cast<std::uint32_t>(p[2]) << 8) | static_cast<std::uint32_t>(p[3]);
}

// A cursor over a view. A failed read leaves the position unchanged.
struct ByteReader {
  const std::uint8_t* data = nullptr;
  std::uint32_t size = 0;
  std::uint32_t position = 0;

  ByteReader() = default;
  explicit ByteReader(ByteView view) : data(view.data), size(view.size) {}

  ByteView view() const { return ByteView{data, size}; }
  std::uint32_t remaining() const { return size - position; }

  std::uint8_t readU8() { return take<std::uint8_t>(view().readU8(position), 1); }
  bool readBool() { return readU8() != 0; }
  std::uint16_t readU16() { return take<std::uint16_t>(view().readU16(position), 2); }
  std::uint32_t readU32() { return take<std::uint32_t>(view().readU32(position), 4); }
  std::int32_t readI32() { return static_cast<std::int32_t>(readU32()); }
  // Low 32-bit word first.
  std::int64_t readI64() {
    if (!view().fits(position, 8)) throwViewReadOutOfRange();
    const std::uint64_t low = readU32();
    const std::uint64_t high = readU32();
    return static_cast<std::int64_t>(low | (high << 32));
  }
  float readFloat() { return take<float>(view().readFloat(position), 4); }
  Vec3 readVec3() {
    Vec3 v;
    v.x = readFloat();
    v.y = readFloat();
    v.z = readFloat();
    return v;
  }

  // The encodings of saved state, each a uint32 count and what it counts.
  // A failed read leaves the position unchanged here too.
  //
  // A string of that many bytes, unconverted.
  std::string readString() {
    const ByteView bytes = readCounted(&throwSavedStringCut);
    return std::string(reinterpret_cast<const char*>(bytes.data), bytes.size);
  }
  // A count of elements of at least minimumSize bytes each (0: unchecked),
  // tested against the bytes left after it.
  std::uint32_t readCount(std::uint32_t minimumSize) { return readCount(minimumSize, &throwSavedCountImplausible); }
  // The same with a part's own failure for an implausible count.
  std::uint32_t readCount(std::uint32_t minimumSize, void (*implausible)()) {
    const std::uint32_t n = view().readU32(position);
    if (minimumSize != 0 && n > (remaining() - 4) / minimumSize) implausible();
    position += 4;
    return n;
  }
  // A nested block: its bytes.
  ByteView readBlob() { return readCounted(&throwSavedBlockCut); }

  // The view of the next n bytes; the position moves past them.
  ByteView readView(std::uint64_t n) {
    const ByteView part = view().sub(position, n);
    position += part.size;
    return part;
  }

  void skip(std::uint64_t n) {
    if (n > remaining()) throwReaderSkipOutOfRange();
    position += static_cast<std::uint32_t>(n);
  }
  void seek(std::uint64_t p) {
    if (p > size) throwReaderSeekOutOfRange();
    position = static_cast<std::uint32_t>(p);
  }

 private:
  ByteView readCounted(void (*tooLong)()) {
    const std::uint32_t n = view().readU32(position);
    if (n > remaining() - 4) tooLong();
    position += 4;
    return readView(n);
  }

  template <typename T>
  T take(T value, std::uint32_t width) {
    position += width;
    return value;
  }
};

}  // namespace halvex
