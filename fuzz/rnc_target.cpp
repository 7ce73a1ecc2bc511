/*
 * Fuzzes the RNC unpacker by unpacking each input as given and, when it has an RNC head whose
 * stored packed checksum does not match, once more with that checksum rewritten. A successful
 * unpack must be as long as the big-endian word at offset 4.
 */
#include <vector>

#include "engine/core/byte_view.h"
#include "engine/formats/rnc.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/reader_guard.h"

namespace halvex {

namespace {

constexpr std::size_t kHeadSize = 18;
constexpr std::size_t kPackedCrcAt = 14;

void unpack(const std::uint8_t* data, std::size_t size) {
  readerAccepts({"RNC: "}, [&] {
    const std::vector<std::uint8_t> plain = rncUnpack(data, size);
    expectResult(plain.size() == readU32Be(viewOf(data, size), 4), "RNC: Größe des Ergebnisses");
  });
}

}  // namespace

int fuzzRnc(const std::uint8_t* data, std::size_t size) {
  unpack(data, size);
  // Random packed data almost never carries its own checksum: with the
  // checksum put right the blocks themselves are decoded.
  if (size < kHeadSize || data[0] != 'R' || data[1] != 'N' || data[2] != 'C') return 0;
  const ByteView file = viewOf(data, size);
  const std::uint32_t packedSize = readU32Be(file, 8);
  // The head check above guarantees size ≥ 18, so the subtraction cannot wrap; a 30-byte input
  // allows at most 12 packed bytes.
  if (packedSize > size - kHeadSize) return 0;
  const std::uint16_t crc = crc16(data + kHeadSize, packedSize);
  // An input whose checksum already matches was fully decoded by the first unpack, so it is not
  // run twice.
  if (crc == readU16Be(file, kPackedCrcAt)) return 0;
  std::vector<std::uint8_t> mended(data, data + size);
  // High byte first, the big-endian order readU16Be reads back at offset 14.
  mended[kPackedCrcAt] = static_cast<std::uint8_t>(crc >> 8);
  mended[kPackedCrcAt + 1] = static_cast<std::uint8_t>(crc);
  unpack(mended.data(), mended.size());
  return 0;
}

}  // namespace halvex
