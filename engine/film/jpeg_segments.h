#pragma once
// The marker segments of a JPEG picture, one after another: the decoder
// walks them, and a film reads a picture's size from them before it lets
// the decoder allocate for the picture.

#include <cstddef>
#include <cstdint>

#include "engine/core/byte_view.h"

namespace halvex {

inline constexpr std::uint8_t kJpegSoi = 0xD8;
inline constexpr std::uint8_t kJpegEoi = 0xD9;
inline constexpr std::uint8_t kJpegSof0 = 0xC0;
inline constexpr std::uint8_t kJpegSof1 = 0xC1;
inline constexpr std::uint8_t kJpegSos = 0xDA;

// One segment with a length field: its marker code and the bytes after the
// length field.
struct JpegSegment {
  std::uint8_t code = 0;
  ByteView contents;
};

// True when the bytes begin with SOI and hold at least one more marker.
bool startsAsJpeg(ByteView file);

// Reads the segment at position and moves position past it. Fill bytes and
// the markers without a length (RST0 to RST7, TEM) are passed over. False
// at EOI or when fewer than two bytes are left. Fails with "JPEG: Marker
// erwartet", "JPEG: Segment über das Bildende" and the byte views' errors.
bool nextJpegSegment(ByteView file, std::uint32_t& position, JpegSegment& segment);

// The width and height in the picture's first baseline frame header, read
// without decoding anything. False when no such header comes before the
// first scan, when it is cut short or when a side is 0: the decoder then
// says what is wrong with the picture.
bool readJpegFrameSize(const std::uint8_t* bytes, std::size_t size, std::uint32_t& width, std::uint32_t& height);

}  // namespace halvex
