/*
 * Walks a JPEG picture's marker segments. Each call of nextJpegSegment expects an 0xFF, skips fill
 * bytes, passes over markers without a length, and returns the next segment's code and contents,
 * moving position past it. readJpegFrameSize starts right after SOI at position 2 and stops at the
 * first SOF0 or SOF1 header, or at SOS.
 */
#include "engine/film/jpeg_segments.h"

#include "engine/formats/format_error.h"

namespace halvex {

namespace {

constexpr std::uint8_t kTem = 0x01;

bool hasNoLength(std::uint8_t code) { return (code >= 0xD0 && code <= 0xD7) || code == kTem; }

}  // namespace

bool startsAsJpeg(ByteView file) { return file.size >= 4 && file.data[0] == 0xFF && file.data[1] == kJpegSoi; }

bool nextJpegSegment(ByteView file, std::uint32_t& position, JpegSegment& segment) {
  // The loop repeats only for markers without a length and returns false once fewer than two bytes
  // remain.
  while (file.size - position >= 2) {
    if (file.readU8(position) != 0xFF) failFormat("JPEG: Marker erwartet");
    ++position;
    while (file.readU8(position) == 0xFF) ++position;  // fill bytes
    const std::uint8_t code = file.readU8(position++);
    if (code == kJpegEoi) return false;
    if (hasNoLength(code)) continue;

    const std::uint16_t length = readU16Be(file, position);
    // The length counts its own two bytes, so a value below 2 is invalid. Comparing with file.size
    // − position rejects a segment that runs past the end.
    if (length < 2 || length > file.size - position) failFormat("JPEG: Segment über das Bildende");
    segment.code = code;
    segment.contents = file.sub(position + 2, length - 2u);
    position += length;
    return true;
  }
  return false;
}

bool readJpegFrameSize(const std::uint8_t* bytes, std::size_t size, std::uint32_t& width, std::uint32_t& height) {
  const ByteView file = viewOf(bytes, size);
  if (!startsAsJpeg(file)) return false;
  std::uint32_t position = 2;
  JpegSegment segment;
  while (nextJpegSegment(file, position, segment)) {
    if (segment.code == kJpegSos) return false;
    if (segment.code != kJpegSof0 && segment.code != kJpegSof1) continue;
    if (segment.contents.size < 5) return false;
    // Byte 0 of the frame header is the sample precision, so the height is read at offset 1 and
    // the width at offset 3.
    height = readU16Be(segment.contents, 1);
    width = readU16Be(segment.contents, 3);
    return width != 0 && height != 0;
  }
  return false;
}

}  // namespace halvex
