/*
 * Decodes one baseline JPEG picture by walking its segments after SOI. It keeps the quantisation
 * tables, Huffman tables and restart interval from DQT, DHT and DRI, and sets up components and
 * sample planes from SOF0/SOF1. Each SOS goes to decodeScan, which returns where the walk resumes.
 * Tables persist across calls, while the frame and restart interval are reset for each picture.
 * After the last segment, planes that no scan wrote are zeroed and toPixels converts the rest.
 */
#include "engine/film/jpeg_decoder.h"

#include <algorithm>
#include <string>

#include "engine/formats/format_error.h"
#include "engine/film/jpeg_segments.h"

namespace halvex {

namespace {

constexpr std::uint8_t kDht = 0xC4;
constexpr std::uint8_t kDqt = 0xDB;
constexpr std::uint8_t kDri = 0xDD;

// Codes 0xC4, 0xC8 and 0xCC are not in this list; 0xC4 is handled as DHT in decode.
bool isRefusedFrame(std::uint8_t code) {
  switch (code) {
    case 0xC2: case 0xC3: case 0xC5: case 0xC6: case 0xC7: case 0xC9:
    case 0xCA: case 0xCB: case 0xCD: case 0xCE: case 0xCF:
      return true;
    default:
      return false;
  }
}

// The shift of a sampling ratio: 1, 2 and 4 give 0, 1 and 2.
int samplingShift(int ratio) {
  // A ratio of 3 (for example maxH 3 over h 1) throws here, like any ratio outside 1, 2 and 4.
  switch (ratio) {
    case 1: return 0;
    case 2: return 1;
    case 4: return 2;
    default: failFormat("JPEG: Abtastverhältnis " + std::to_string(ratio) + " nicht unterstützt");
  }
}

// Rounds up for positive operands: ceilDiv(100, 16) = 7.
int ceilDiv(int a, int b) { return (a + b - 1) / b; }

}  // namespace

// min keeps the limit at or below kJpegMaxSide, so a larger side changes nothing.
void JpegDecoder::setMaxSide(std::uint32_t side) { maxSide_ = std::min(side, kJpegMaxSide); }

void JpegDecoder::setMaxPixels(std::uint64_t pixels) {
  // The product is formed in 64 bits: 8192 × 8192 = 67,108,864 pixels.
  maxPixels_ = std::min(pixels, std::uint64_t{kJpegMaxSide} * kJpegMaxSide);
}

void JpegDecoder::decode(const std::uint8_t* bytes, std::size_t size, std::vector<std::uint32_t>& output) {
  const ByteView file = viewOf(bytes, size);
  if (!startsAsJpeg(file)) failFormat("JPEG: SOI fehlt");
  // Only the frame and the restart interval are reset for each picture; quantisation and Huffman
  // tables carry over from earlier pictures.
  frameDefined_ = false;
  restartInterval_ = 0;

  bool scanDecoded = false;
  // Segments begin right after the two SOI bytes.
  std::uint32_t position = 2;
  JpegSegment segment;
  while (nextJpegSegment(file, position, segment)) {
    const std::uint8_t code = segment.code;
    const ByteView contents = segment.contents;
    if (code == kJpegSof0 || code == kJpegSof1) {
      readFrameHeader(contents);
    } else if (isRefusedFrame(code)) {
      failFormat("JPEG: nur Baseline (Marker " + std::to_string(code) + ")");
    } else if (code == kDht) {
      readHuffmanTables(contents);
    } else if (code == kDqt) {
      readQuantTables(contents);
    } else if (code == kDri) {
      restartInterval_ = readU16Be(contents, 0);
    } else if (code == kJpegSos) {
      // decodeScan moves position past the entropy-coded bytes, so the walk continues at the
      // marker that ends the scan.
      position = decodeScan(file, contents, position);
      scanDecoded = true;
    }
  }
  if (!scanDecoded) failFormat("JPEG: kein Scan");
  // A scan writes every sample of its components that the pixels read.
  for (int i = 0; i < componentCount_; ++i) {
    // Resizing does not clear a plane, so an unscanned component would otherwise keep the samples
    // of an earlier picture.
    if (!components_[i].scanned) std::fill(components_[i].plane.begin(), components_[i].plane.end(), 0);
  }
  toPixels(output);
}

void JpegDecoder::readQuantTables(ByteView contents) {
  std::uint32_t at = 0;
  while (at < contents.size) {
    // The low nibble is the table number and the high nibble the precision; any nonzero precision
    // is read as 16-bit entries.
    const std::uint8_t pqTq = contents.readU8(at++);
    const int tq = pqTq & 15;
    if (tq > 3) failFormat("JPEG: DQT-Tabelle über 3");
    const bool wide = (pqTq >> 4) != 0;
    for (std::uint16_t& value : quant_[tq]) {
      value = wide ? readU16Be(contents, at) : contents.readU8(at);
      at += wide ? 2 : 1;
    }
    // A later DQT for the same number overwrites this table.
    quantDefined_[tq] = true;
  }
}

void JpegDecoder::readHuffmanTables(ByteView contents) {
  std::uint32_t at = 0;
  while (at < contents.size) {
    const std::uint8_t tcTh = contents.readU8(at++);
    // Accepts class 0 or 1 (tcTh ≤ 0x1F) and number 0..3; for example, 0x11 is AC table 1.
    if (tcTh > 0x1F || (tcTh & 15) > 3) failFormat("JPEG: DHT-Klasse oder -Nummer ungültig");
    JpegHuffmanTable& table = (tcTh >> 4) == 0 ? dcTables_[tcTh & 15] : acTables_[tcTh & 15];
    // The table stays undefined unless assign returns, so a throwing assign leaves it unusable.
    table.defined = false;
    std::array<std::uint8_t, 16> counts{};
    int total = 0;
    for (std::uint8_t& count : counts) {
      count = contents.readU8(at++);
      total += count;
    }
    // The 16 counts can sum to as much as 4080, but the table holds at most 256 values.
    if (total > 256) failFormat("JPEG: DHT mit über 256 Codes");
    table.assign(counts, contents.sub(at, static_cast<std::uint32_t>(total)));
    at += static_cast<std::uint32_t>(total);
  }
}

void JpegDecoder::readFrameHeader(ByteView contents) {
  // Offsets follow the SOF layout: precision, height, width, component count, then three bytes per
  // component.
  if (contents.readU8(0) != 8) failFormat("JPEG: nur 8 Bit Genauigkeit");
  const std::uint16_t height = readU16Be(contents, 1);
  const std::uint16_t width = readU16Be(contents, 3);
  const int count = contents.readU8(5);
  // These checks come before any plane is resized, so a refused frame allocates nothing.
  if (width == 0 || height == 0) failFormat("JPEG: Bildmaß 0 (DNL nicht unterstützt)");
  if (width > maxSide_ || height > maxSide_ || std::uint64_t{width} * height > maxPixels_) {
    failFormat("JPEG: Bild zu groß");
  }
  if (count != 1 && count != 3) failFormat("JPEG: nur 1 oder 3 Komponenten");

  int maxH = 1;
  int maxV = 1;
  for (int i = 0; i < count; ++i) {
    JpegComponent& c = components_[i];
    c.id = contents.readU8(6 + 3 * i);
    const std::uint8_t hv = contents.readU8(7 + 3 * i);
    c.h = hv >> 4;
    c.v = hv & 15;
    c.quantTable = contents.readU8(8 + 3 * i);
    if (c.h < 1 || c.h > 4 || c.v < 1 || c.v > 4 || c.quantTable > 3) failFormat("JPEG: Komponente ungültig");
    maxH = std::max(maxH, c.h);
    maxV = std::max(maxV, c.v);
  }
  // With one component the sampling factors are ignored, so a grey picture declared 2×2 still has
  // one block per MCU.
  if (count == 1) {
    components_[0].h = components_[0].v = maxH = maxV = 1;
  }
  componentCount_ = count;
  width_ = width;
  height_ = height;
  maxH_ = maxH;
  maxV_ = maxV;
  // Example: width 100 with maxH 2 gives ceilDiv(100, 16) = 7 MCU columns; a component with h 1
  // then has 7 blocks, 56 samples, per line.
  mcuColumns_ = ceilDiv(width, 8 * maxH);
  mcuRows_ = ceilDiv(height, 8 * maxV);

  for (int i = 0; i < count; ++i) {
    JpegComponent& c = components_[i];
    // The ratio is checked for exactness afterwards. With maxH 4 and h 3, 4 / 3 truncates to 1 and
    // gives shift 0, and then the modulo test throws.
    c.shiftH = samplingShift(maxH / c.h);
    c.shiftV = samplingShift(maxV / c.v);
    if (maxH % c.h != 0 || maxV % c.v != 0) failFormat("JPEG: Abtastfaktoren nicht ganzzahlig");
    c.blocksPerLine = c.h * mcuColumns_;
    c.blockRows = c.v * mcuRows_;
    // The plane covers whole MCUs, so it can be larger than the picture. A vector keeps its
    // capacity, so it reallocates only when the frame grows.
    c.plane.resize(c.stride() * static_cast<std::size_t>(c.blockRows) * 8);
    c.scanned = false;
  }
  frameDefined_ = true;
}

}  // namespace halvex
