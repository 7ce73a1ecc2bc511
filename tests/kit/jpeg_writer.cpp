/*
 * Writes baseline JPEG files for tests and takes finished files apart by segment. jpegFile writes
 * SOI, the quantisation tables, one DC and one AC Huffman table (both number 0), SOF0, an optional
 * DRI and SOS. It then appends either the given coded data or the data from codedBlocks, and ends
 * with EOI. codedBlocks walks the MCU grid and feeds each 8x8 block of quantised coefficients to
 * encodeBlock through a JpegBitWriter, which holds the code tables built from the Huffman specs
 * and stuffs a zero after each 0xFF byte. segmentsOf scans a file marker by marker, so
 * jpegMarkerOffset and jpegWithoutSegments can find segments or drop them.
 */
#include "tests/kit/jpeg_writer.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "tests/kit/byte_out.h"

namespace kit {

namespace {

// The bit count of a non-negative magnitude, which is its JPEG size category: 5 gives 3, and 0
// gives 0.
int bitLength(std::int64_t magnitude) {
  int n = 0;
  while (magnitude > 0) {
    ++n;
    magnitude >>= 1;
  }
  return n;
}

// The low `size` bits of a value in the coding of T.81 F.1.2.1: positive
// values as they are, negative ones as value − 1 in two's complement.
std::uint32_t extraBits(std::int64_t value, int size) {
  // For value -5 and size 3: -5 + 8 - 1 = 2, so the bits are 010.
  const std::int64_t coded = value >= 0 ? value : value + (std::int64_t{1} << size) - 1;
  return static_cast<std::uint32_t>(coded) & ((1u << size) - 1);
}

// Canonical Huffman codes: codes count up within a length, and each step to the next length
// doubles the next code. With the DC counts {0,1,5,1,...}, the single 2-bit code is 00, the five
// 3-bit codes are 010 to 110, and the 4-bit code is 1110. A length of 0 marks a symbol with no
// code. values.at throws when the counts ask for more symbols than the list has.
std::array<std::pair<std::uint32_t, int>, 256> codesOf(const JpegHuffmanSpec& spec) {
  std::array<std::pair<std::uint32_t, int>, 256> codes{};
  std::uint32_t code = 0;
  std::size_t index = 0;
  for (int length = 1; length <= 16; ++length) {
    for (int i = 0; i < spec.counts[length - 1]; ++i) codes[spec.values.at(index++)] = {code++, length};
    code <<= 1;
  }
  return codes;
}

struct Segment {
  std::size_t first;  // its first 0xFF, fill bytes included
  std::size_t begin;  // the 0xFF right before the code
  std::size_t end;    // behind the segment (and a scan's coded data)
  std::uint8_t code;
};

// The segments of a file after SOI, in order.
std::vector<Segment> segmentsOf(const Bytes& file) {
  std::vector<Segment> segments;
  // Scanning begins after the two SOI bytes.
  std::size_t p = 2;
  while (p + 1 < file.size()) {
    if (file[p] != 0xFF) throw std::invalid_argument("kit: no marker at " + std::to_string(p));
    const std::size_t first = p;
    while (p < file.size() && file[p] == 0xFF) ++p;
    const std::uint8_t code = file.at(p++);
    std::size_t end = p;
    // TEM, RST0 to RST7, SOI and EOI carry no length field.
    const bool standalone = code == 0x01 || (code >= 0xD0 && code <= 0xD9);
    // The length counts its own two bytes, so end falls just behind the segment: a length of 4
    // means two content bytes.
    if (!standalone) end = p + (std::size_t{file.at(p)} << 8 | file.at(p + 1));
    if (code == 0xDA) {  // the coded data runs to the next marker that is not RST
      // The scan's data skips stuffed FF 00 pairs and the FF D0 to FF D7 restart markers; any
      // other FF xx ends it.
      while (end + 1 < file.size() &&
             !(file[end] == 0xFF && file[end + 1] != 0 && !(file[end + 1] >= 0xD0 && file[end + 1] <= 0xD7))) {
        ++end;
      }
      // When no ending marker follows, the scan runs to the end of the file.
      if (end + 1 >= file.size()) end = file.size();
    }
    // begin is the last fill 0xFF, the one directly before the code byte.
    segments.push_back({first, p - 2, end, code});
    p = end;
  }
  return segments;
}

}  // namespace

JpegHuffmanSpec jpegLuminanceDc() {
  JpegHuffmanSpec spec;
  spec.counts = {0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0};
  // The DC symbols are the size categories 0 to 11.
  for (int i = 0; i < 12; ++i) spec.values.push_back(static_cast<std::uint8_t>(i));
  return spec;
}

JpegHuffmanSpec jpegLuminanceAc() {
  JpegHuffmanSpec spec;
  // The counts add up to 162, one for each value listed below.
  spec.counts = {0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7D};
  spec.values = {
      0x01, 0x02, 0x03, 0x00, 0x04, 0x11, 0x05, 0x12, 0x21, 0x31, 0x41, 0x06, 0x13, 0x51, 0x61, 0x07, 0x22, 0x71,
      0x14, 0x32, 0x81, 0x91, 0xA1, 0x08, 0x23, 0x42, 0xB1, 0xC1, 0x15, 0x52, 0xD1, 0xF0, 0x24, 0x33, 0x62, 0x72,
      0x82, 0x09, 0x0A, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x34, 0x35, 0x36, 0x37,
      0x38, 0x39, 0x3A, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4A, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59,
      0x5A, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6A, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7A, 0x83,
      0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8A, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9A, 0xA2, 0xA3,
      0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xA9, 0xAA, 0xB2, 0xB3, 0xB4, 0xB5, 0xB6, 0xB7, 0xB8, 0xB9, 0xBA, 0xC2, 0xC3,
      0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0xCA, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD7, 0xD8, 0xD9, 0xDA, 0xE1, 0xE2,
      0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE8, 0xE9, 0xEA, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7, 0xF8, 0xF9, 0xFA};
  return spec;
}

JpegHuffmanSpec jpegEveryValue() {
  JpegHuffmanSpec spec;
  // 255 codes of 8 bits (00000000 to 11111110) and one of 9 bits (111111110) give every one of the
  // 256 symbols a code, and no code is all ones.
  spec.counts[7] = 255;
  spec.counts[8] = 1;
  for (int i = 0; i < 256; ++i) spec.values.push_back(static_cast<std::uint8_t>(i));
  return spec;
}

JpegBitWriter::JpegBitWriter(const JpegHuffmanSpec& dc, const JpegHuffmanSpec& ac)
    : dcCodes_(codesOf(dc)), acCodes_(codesOf(ac)) {}

void JpegBitWriter::bits(std::uint32_t value, int count) {
  // Most significant bit first; each full byte is flushed at once.
  for (int i = count - 1; i >= 0; --i) {
    pending_ = pending_ << 1 | ((value >> i) & 1);
    if (++pendingBits_ == 8) {
      bytes_.push_back(static_cast<std::uint8_t>(pending_));
      // A zero after each 0xFF keeps a reader from taking the data byte for a marker.
      if (pending_ == 0xFF) bytes_.push_back(0);
      pending_ = 0;
      pendingBits_ = 0;
    }
  }
}

void JpegBitWriter::dcCode(int category) {
  const auto [code, length] = dcCodes_.at(category);
  if (length == 0) throw std::invalid_argument("kit: DC category " + std::to_string(category) + " not in the table");
  bits(code, length);
}

void JpegBitWriter::acCode(int runSize) {
  const auto [code, length] = acCodes_.at(runSize);
  if (length == 0) throw std::invalid_argument("kit: AC symbol " + std::to_string(runSize) + " not in the table");
  bits(code, length);
}

void JpegBitWriter::pad() {
  // Fills the last byte with 1 bits: with 3 bits pending, 5 one bits follow. A byte completed as
  // 0xFF is stuffed in bits() like any other.
  if (pendingBits_ > 0) bits((1u << (8 - pendingBits_)) - 1, 8 - pendingBits_);
}

Bytes jpegSegment(std::uint8_t marker, const Bytes& contents) {
  // The length counts its own two bytes but not the marker.
  const std::size_t length = contents.size() + 2;
  Bytes out(length + 2);
  out[0] = 0xFF;
  out[1] = marker;
  out[2] = static_cast<std::uint8_t>(length >> 8);
  out[3] = static_cast<std::uint8_t>(length);
  std::copy(contents.begin(), contents.end(), out.begin() + 4);
  return out;
}

Bytes jpegDht(int tableClass, int number, const JpegHuffmanSpec& spec) {
  // Table class in the high nibble (0 for DC, 1 for AC), table number in the low nibble.
  Bytes contents{static_cast<std::uint8_t>(tableClass << 4 | number)};
  contents.insert(contents.end(), spec.counts.begin(), spec.counts.end());
  contents.insert(contents.end(), spec.values.begin(), spec.values.end());
  return jpegSegment(0xC4, contents);
}

namespace {

void encodeBlock(JpegBitWriter& writer, const JpegBlock& block, std::int64_t& predictor) {
  // DC is coded as the difference from the previous block of the same component. Going from 10 to
  // 7 gives -3: category 2, extra bits -3 + 4 - 1 = 0, so 00.
  const std::int64_t difference = block[0] - predictor;
  predictor = block[0];
  const int category = bitLength(std::llabs(difference));
  writer.dcCode(category);
  if (category > 0) writer.bits(extraBits(difference, category), category);
  int run = 0;
  for (int k = 1; k < 64; ++k) {
    if (block[k] == 0) {
      ++run;
      continue;
    }
    // Each ZRL symbol (0xF0) stands for 16 zeros, so a run of 35 writes two of them and then a run
    // of 3.
    for (; run > 15; run -= 16) writer.acCode(0xF0);
    const int size = bitLength(std::llabs(block[k]));
    writer.acCode(run << 4 | size);
    writer.bits(extraBits(block[k], size), size);
    run = 0;
  }
  // Trailing zeros end with EOB (0x00); a block whose coefficient 63 is non-zero writes none.
  if (run > 0) writer.acCode(0x00);
}

Bytes codedBlocks(const JpegPicture& p) {
  const std::size_t count = p.components.size();
  int maxH = 1;
  int maxV = 1;
  for (const JpegComponentSpec& c : p.components) {
    maxH = std::max<int>(maxH, c.h);
    maxV = std::max<int>(maxV, c.v);
  }
  // In an interleaved scan one MCU covers 8*maxH by 8*maxV pixels: a width of 20 with maxH 2 gives
  // 2 columns.
  int columns = (p.width + 8 * maxH - 1) / (8 * maxH);
  int rows = (p.height + 8 * maxV - 1) / (8 * maxV);
  // A single-component scan is not interleaved: each MCU is one block, whatever the component's
  // sampling factors.
  if (count == 1) {
    columns = (p.width + 7) / 8;
    rows = (p.height + 7) / 8;
  }
  auto factor = [&](int c, bool horizontal) {
    if (count == 1) return 1;
    return horizontal ? int{p.components[c].h} : int{p.components[c].v};
  };
  if (p.blocks.size() != count) throw std::invalid_argument("kit: one block list per component");
  for (std::size_t c = 0; c < count; ++c) {
    // Each component needs h*columns by v*rows blocks, stored row by row.
    const std::size_t expected = std::size_t(factor(int(c), true) * columns) * std::size_t(factor(int(c), false) * rows);
    if (p.blocks[c].size() != expected) throw std::invalid_argument("kit: blocks do not fill the grid");
  }

  JpegBitWriter writer(p.dc, p.ac);
  Bytes out;
  std::vector<std::int64_t> predictors(count, 0);
  int mcu = 0;
  int restarts = 0;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column, ++mcu) {
      // After every restartInterval MCUs, the pending bits are padded and flushed. An RST marker
      // follows, cycling D0 to D7, and it goes straight into out, so it is never stuffed. A fresh
      // writer and zeroed DC predictors come next.
      if (p.restartInterval != 0 && mcu > 0 && mcu % p.restartInterval == 0) {
        writer.pad();
        out.insert(out.end(), writer.bytes().begin(), writer.bytes().end());
        out.push_back(0xFF);
        out.push_back(static_cast<std::uint8_t>(0xD0 + restarts++ % 8));
        writer = JpegBitWriter(p.dc, p.ac);
        std::fill(predictors.begin(), predictors.end(), 0);
      }
      for (std::size_t c = 0; c < count; ++c) {
        const int h = factor(int(c), true);
        const int v = factor(int(c), false);
        for (int y = 0; y < v; ++y) {
          for (int x = 0; x < h; ++x) {
            // For a component with h = v = 2 and 3 columns, row 1, y 0, column 2, x 1 gives index
            // 2 * 6 + 5 = 17.
            const std::size_t index = std::size_t(row * v + y) * std::size_t(columns * h) + std::size_t(column * h + x);
            encodeBlock(writer, p.blocks[c][index], predictors[c]);
          }
        }
      }
    }
  }
  writer.pad();
  out.insert(out.end(), writer.bytes().begin(), writer.bytes().end());
  return out;
}

}  // namespace

Bytes jpegFile(const JpegPicture& p) {
  Bytes out{0xFF, 0xD8};
  auto append = [&out](const Bytes& more) { out.insert(out.end(), more.begin(), more.end()); };
  // The table's position is its id. A table with any entry above 255 is written with 16-bit
  // entries (precision flag 1).
  for (std::size_t t = 0; t < p.quantTables.size(); ++t) {
    const auto& table = p.quantTables[t];
    const bool wide = std::any_of(table.begin(), table.end(), [](std::uint16_t q) { return q > 255; });
    Bytes contents{static_cast<std::uint8_t>((wide ? 0x10 : 0x00) | t)};
    for (const std::uint16_t q : table) {
      if (wide) {
        appendU16Be(contents, q);
      } else {
        contents.push_back(static_cast<std::uint8_t>(q));
      }
    }
    append(jpegSegment(0xDB, contents));
  }
  append(jpegDht(0, 0, p.dc));
  append(jpegDht(1, 0, p.ac));

  // Sample precision of 8 bits.
  Bytes frame{8};
  appendU16Be(frame, p.height);
  appendU16Be(frame, p.width);
  frame.push_back(static_cast<std::uint8_t>(p.components.size()));
  for (const JpegComponentSpec& c : p.components) {
    frame.insert(frame.end(), {c.id, static_cast<std::uint8_t>(c.h << 4 | c.v), c.quantTable});
  }
  append(jpegSegment(0xC0, frame));
  if (p.restartInterval != 0) {
    Bytes interval;
    appendU16Be(interval, p.restartInterval);
    append(jpegSegment(0xDD, interval));
  }

  Bytes scan{static_cast<std::uint8_t>(p.components.size())};
  // Every component uses DC table 0 and AC table 0.
  for (const JpegComponentSpec& c : p.components) scan.insert(scan.end(), {c.id, 0x00});
  // Spectral selection 0 to 63 with successive approximation 0, as a baseline scan needs.
  scan.insert(scan.end(), {0, 63, 0});
  append(jpegSegment(0xDA, scan));
  // Given codedData is used as it is, in place of the computed data, so a test can write any
  // entropy data.
  append(p.codedData ? *p.codedData : codedBlocks(p));
  append({0xFF, 0xD9});
  return out;
}

std::size_t jpegMarkerOffset(const Bytes& file, std::uint8_t marker, int n) {
  for (const Segment& s : segmentsOf(file)) {
    // n counts matching segments from 0; the offset returned is that of the 0xFF right before the
    // code.
    if (s.code == marker && n-- == 0) return s.begin;
  }
  throw std::out_of_range("kit: marker not in the file");
}

Bytes jpegWithoutSegments(const Bytes& file, std::uint8_t marker) {
  // Keeps SOI and then every other segment, fill bytes included. EOI is also a segment, so passing
  // 0xD9 drops it.
  Bytes out(file.begin(), file.begin() + 2);
  for (const Segment& s : segmentsOf(file)) {
    if (s.code != marker) out.insert(out.end(), file.begin() + std::ptrdiff_t(s.first), file.begin() + std::ptrdiff_t(s.end));
  }
  return out;
}

}  // namespace kit
