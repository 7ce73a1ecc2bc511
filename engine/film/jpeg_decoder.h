#pragma once
// Baseline JPEG pictures, the frames of the converted films, decoded into
// 32-bit pixels 0x00RRGGBB: sequential DCT with Huffman coding, 8-bit
// samples, one (grey) or three (YCbCr) components, sampling ratios of 1, 2
// or 4 and restart intervals. Everything else is refused with a
// std::runtime_error whose German message begins "JPEG: "; reads outside
// the bytes throw the byte views' errors.
//
// One decoder decodes the frames of a film one after another: quantisation
// and Huffman tables stay from one picture to the next, so a picture may use
// those of an earlier one. The sample planes and work rows are kept and
// reallocated only when the frame size grows.
//
// The arithmetic is integer throughout and fixed by the tables of
// jpeg_tables.h. On hostile data it stays defined: the DC predictor wraps
// around in 32 bits, dequantised coefficients are limited to −32768..32767
// and so are the results of the IDCT's column pass (real pictures never come
// near these limits).

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/byte_view.h"
#include "engine/film/jpeg_component.h"
#include "engine/film/jpeg_huffman_table.h"

namespace halvex {

class JpegBitReader;

// The largest width or height a decoder accepts unless its owner lowers it.
inline constexpr std::uint32_t kJpegMaxSide = 8192;

class JpegDecoder {
 public:
  JpegDecoder() = default;

  // Lowers the largest accepted width and height (at most kJpegMaxSide);
  // larger pictures fail with "JPEG: Bild zu groß" before any allocation.
  void setMaxSide(std::uint32_t side);
  // Lowers the largest accepted width × height in the same way: a film
  // decodes no picture of more pixels than its own frames have.
  void setMaxPixels(std::uint64_t pixels);

  // Decodes one picture; output then holds width × height pixels, row after
  // row. On failure output keeps its contents and the decoder stays usable.
  void decode(const std::uint8_t* bytes, std::size_t size, std::vector<std::uint32_t>& output);

  int width() const { return width_; }
  int height() const { return height_; }
  int componentCount() const { return componentCount_; }
  const JpegComponent& component(int index) const { return components_[index]; }

  // The IDCT of one block of dequantised coefficients in natural order:
  // columns first, then rows, each sum exact in 32 bits; column results
  // (sum + 1024) >> 11 limited to 16 bits, row results (sum + 16384) >> 15
  // plus 128 limited to 0..255, written as 8 rows stride bytes apart.
  static void inverseDct(const std::int16_t* coefficients, std::uint8_t* out, std::size_t stride);
  // The same arithmetic without vector instructions.
  static void inverseDctPortable(const std::int16_t* coefficients, std::uint8_t* out, std::size_t stride);
  // The IDCT of two blocks, each to its own place: side by side where the
  // CPU has AVX2, else one after the other.
  static void inverseDctPair(const std::int16_t* first, std::uint8_t* firstOut, std::size_t firstStride,
                             const std::int16_t* second, std::uint8_t* secondOut, std::size_t secondStride);

 private:
  struct Scan;

  void readQuantTables(ByteView contents);
  void readHuffmanTables(ByteView contents);
  void readFrameHeader(ByteView contents);
  // Decodes the scan whose SOS segment has these contents and whose coded
  // bytes start at position; returns where the bytes go on.
  std::uint32_t decodeScan(ByteView file, ByteView contents, std::uint32_t position);
  void decodeMcus(const Scan& scan, JpegBitReader& reader);
  void toPixels(std::vector<std::uint32_t>& output);
  void toColourPixels(std::uint32_t* out);

  std::uint32_t maxSide_ = kJpegMaxSide;
  std::uint64_t maxPixels_ = std::uint64_t{kJpegMaxSide} * kJpegMaxSide;

  std::array<std::array<std::uint16_t, 64>, 4> quant_{};  // zigzag order
  std::array<bool, 4> quantDefined_{};
  std::array<JpegHuffmanTable, 4> dcTables_{};
  std::array<JpegHuffmanTable, 4> acTables_{};

  std::array<JpegComponent, 3> components_{};
  int componentCount_ = 0;
  int width_ = 0;
  int height_ = 0;
  int maxH_ = 1;
  int maxV_ = 1;
  int mcuColumns_ = 0;
  int mcuRows_ = 0;
  std::uint32_t restartInterval_ = 0;
  bool frameDefined_ = false;

  // Rows of the colour conversion: luma and the chroma terms of red, green
  // and blue for one output row.
  std::vector<std::uint8_t> lumaRow_;
  std::vector<std::int16_t> redRow_;
  std::vector<std::int16_t> greenRow_;
  std::vector<std::int16_t> blueRow_;
};

}  // namespace halvex
