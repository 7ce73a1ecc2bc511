/*
 * Holds the out-of-line parts of the scan bit reader. It finds codes of 10 to 16 bits by comparing
 * with each length's largest canonical code. It skips to the next RST marker between restart
 * intervals. It finds the marker that ends a scan, so the segment walk can go on from there.
 * restart() throws away the buffered bits, so it belongs only at the end of an interval.
 */
#include "engine/film/jpeg_bit_reader.h"

#include "engine/formats/format_error.h"

namespace halvex {

namespace {

bool isRestartCode(std::uint8_t code) { return code >= 0xD0 && code <= 0xD7; }

}  // namespace

int JpegBitReader::decodeLongCode(const JpegHuffmanTable& table, std::uint64_t buffer) {
  for (int length = 10; length <= 16; ++length) {
    const auto code = static_cast<std::int32_t>(buffer >> (64 - length));
    // An empty length has maxCode −1, and code is never negative, so that length can never match.
    // Top bits that fit no length from 10 to 16 throw below.
    if (code <= table.maxCode[length]) {
      // Canonical codes keep the index inside the length's values.
      return length << 8 | table.values[(table.valueIndex[length] + code - table.firstCode[length]) & 0xFF];
    }
  }
  failFormat("JPEG: ungültiger Huffman-Code");
}

void JpegBitReader::restart() {
  buffer_ = 0;
  bits_ = 0;
  marker_ = false;
  // Bytes up to the marker are passed over. Stuffed 0xFF 0x00 and fill 0xFF 0xFF advance one byte,
  // so the following 0xFF is looked at in turn.
  while (position_ < size_) {
    if (data_[position_] != 0xFF) {
      ++position_;
      continue;
    }
    if (size_ - position_ < 2) break;
    const std::uint8_t code = data_[position_ + 1];
    if (isRestartCode(code)) {
      position_ += 2;
      return;
    }
    if (code != 0x00 && code != 0xFF) break;
    ++position_;
  }
  failFormat("JPEG: Restart-Marker fehlt");
}

std::uint32_t JpegBitReader::scanEnd() const {
  // size_ − p ≥ 2 keeps the read of p + 1 inside the bytes. RST markers belong to the scan and are
  // passed over.
  for (std::uint32_t p = position_; size_ - p >= 2; ++p) {
    if (data_[p] != 0xFF) continue;
    const std::uint8_t code = data_[p + 1];
    if (code != 0x00 && code != 0xFF && !isRestartCode(code)) return p;
  }
  return size_ - 1;
}

}  // namespace halvex
