/*
 * Mends an SCT input by first telling the checksummed variant from the plain one, then setting the
 * reference count and end offset from the size, and finally the leading checksum over the rest.
 */
#include "fuzz/sct_mend.h"

#include "engine/core/byte_view.h"
#include "tests/kit/byte_writer.h"
#include "tests/kit/sct_module.h"

namespace halvex {

namespace {

// The checksummed variant's end offset is read at byte 32, so 36 bytes are needed for the words
// read.
constexpr std::size_t kSmallestFile = 36;
constexpr std::size_t kChecksumBytes = 4;
// Byte offsets of header words, counted from the start of the header.
constexpr std::size_t kCodeOffsetAt = 4;
constexpr std::size_t kReferenceCountAt = 20;
constexpr std::size_t kReferenceOffsetAt = 24;
constexpr std::size_t kEndOffsetAt = 28;
constexpr std::uint32_t kCodeOffset = 0x20;

// A plain end offset equal to the size decides first, then a shifted one equal to size less 4, and
// otherwise which of the two positions holds the code offset 0x20.
bool isChecksummed(ByteView file) {
  if (file.readU32(kEndOffsetAt) == file.size) return false;
  if (file.readU32(kChecksumBytes + kEndOffsetAt) == file.size - kChecksumBytes) return true;
  return file.readU32(kCodeOffsetAt) != kCodeOffset && file.readU32(kChecksumBytes + kCodeOffsetAt) == kCodeOffset;
}

}  // namespace

std::vector<std::uint8_t> mendSct(const std::uint8_t* data, std::size_t size) {
  // Trailing bytes short of a word are dropped: 41 bytes become 40.
  std::vector<std::uint8_t> bytes(data, data + (size - size % 4));
  if (bytes.size() < kSmallestFile || bytes.size() > UINT32_MAX) return bytes;
  const ByteView file = viewOf(bytes);
  const std::size_t head = isChecksummed(file) ? kChecksumBytes : 0;
  const auto bodySize = static_cast<std::uint32_t>(bytes.size() - head);
  const std::uint32_t references = file.readU32(head + kReferenceOffsetAt);
  // Words from the reference offset to the end: a 200-byte body with references at 160 gives 10;
  // an offset past the body leaves the count as it is.
  if (references <= bodySize) kit::putU32(bytes, head + kReferenceCountAt, (bodySize - references) / 4);
  kit::putU32(bytes, head + kEndOffsetAt, bodySize);
  // Set last, after the other words changed, over every byte after the first four.
  if (head != 0) kit::putU32(bytes, 0, kit::sctByteSum(bytes, kChecksumBytes));
  return bytes;
}

}  // namespace halvex
