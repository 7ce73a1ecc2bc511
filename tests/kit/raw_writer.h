#pragma once
// RAW pictures: a head of 11 little-endian 32-bit words (1 width, 2 height,
// 4 pixel byte count, 5 row stride; the others kept by the reader as they
// are), a 768-byte palette of red, green, blue entries and one palette index
// per pixel, rows top to bottom without padding. The same three parts are
// the first three sections of a PAK room.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kit {

inline constexpr std::size_t kRawHeadSize = 44;
inline constexpr std::size_t kPaletteSize = 768;

using RawHeadWords = std::array<std::uint32_t, 11>;

// The parts as written: tests change any head word, or shorten or lengthen
// the palette or pixels, and rawFile writes exactly what is there.
struct RawPicture {
  RawHeadWords head{};
  std::vector<std::uint8_t> palette;
  std::vector<std::uint8_t> pixels;
};

// Marker in the words the reader keeps without meaning: word i holds
// kRawKeptWord + i (i = 0, 3, 6..10), so a swapped or dropped word shows.
inline constexpr std::uint32_t kRawKeptWord = 0xC0DE0000u;

// Head of a width x height picture: word 1 width, 2 height, 4 width x height,
// 5 width, the kept words their markers.
RawHeadWords rawHead(std::uint32_t width, std::uint32_t height);

// A consistent picture from its pixels (width x height of them) and palette.
RawPicture rawPicture(std::uint32_t width, std::uint32_t height, std::vector<std::uint8_t> pixels,
                      std::vector<std::uint8_t> palette);

std::vector<std::uint8_t> rawHeadBytes(const RawHeadWords& head);

// Head, palette and pixels, one after another.
std::vector<std::uint8_t> rawFile(const RawPicture& picture);

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
};

// Entry i is (i, i, i).
std::vector<std::uint8_t> grayPalette();
// Entry i is (i, 7i + 1 mod 256, 255 - i): all entries differ, and no entry
// has two equal channels, so a mixed-up entry or channel order shows.
std::vector<std::uint8_t> distinctPalette();
// The given colours as entries 0, 1, ...; the remaining entries black.
std::vector<std::uint8_t> paletteOf(const std::vector<Rgb>& colours);

// Pixel (x, y) is x + 3y mod 256: small pictures whose every row differs.
std::vector<std::uint8_t> patternPixels(std::uint32_t width, std::uint32_t height);

// A picture like a room background: long runs of one colour, most rows
// repeating the row above, and scattered single-pixel noise. The same seed
// gives the same pixels.
std::vector<std::uint8_t> roomLikePixels(std::uint32_t width, std::uint32_t height, std::uint64_t seed);

}  // namespace kit
