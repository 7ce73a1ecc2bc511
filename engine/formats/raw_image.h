#pragma once
// RAW pictures: a 44-byte head, a 768-byte palette and one palette index per
// pixel, rows top to bottom without padding. The full-screen pictures and
// the background of every PAK room.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/indexed_image.h"
#include "engine/formats/palette.h"

namespace halvex {

// Eleven little-endian words: 1 width, 2 height, 4 pixel byte count,
// 5 row stride; the others are kept as read.
struct RawHead {
  static constexpr std::size_t kSize = 44;
  std::array<std::uint32_t, 11> words{};

  std::uint32_t width() const { return words[1]; }
  std::uint32_t height() const { return words[2]; }
  std::uint32_t pixelByteCount() const { return words[4]; }
  std::uint32_t stride() const { return words[5]; }
};

struct RawImage {
  RawHead head;
  Palette palette;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width × height palette indices

  IndexedImage indexed() const { return IndexedImage{width, height, pixels.data()}; }
};

// The largest width or height of a picture.
inline constexpr std::uint32_t kRawMaxSide = 4096;

// Reads the eleven head words; fewer than 44 bytes throw the byte views'
// read error.
RawHead parseRawHead(const std::uint8_t* bytes, std::size_t count);

// A whole RAW file held in memory. Errors begin "RAW: ".
RawImage parseRaw(const std::uint8_t* bytes, std::size_t count);

// The same picture from separately given parts (the first three sections of
// a PAK room).
RawImage makeRawImage(const RawHead& head, const std::uint8_t* palette, std::size_t paletteCount,
                      const std::uint8_t* pixels, std::size_t pixelCount);

}  // namespace halvex
