#pragma once
// Writes SPR sprite sets from their byte layout: a 28-byte head (size field
// = file size − 4, a kept word, kind, image count, a kept word, timeline
// count, a kept word), the image table (data size, width, height, offset x,
// offset y), the timeline word list, the timelines (first word, step length,
// program length, third word, fourth word, program words) and one block per
// image (a length word, then the data).

#include <cstdint>
#include <optional>
#include <vector>

namespace kit {

// A picture to encode: palette indices row by row, −1 for a transparent
// pixel, with the offsets the image table gives it.
struct SprPicture {
  int width = 0;
  int height = 0;
  int offsetX = 0;
  int offsetY = 0;
  std::vector<int> pixels;

  int at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// A picture of one palette index, with its offsets.
SprPicture filledPicture(int width, int height, int offsetX, int offsetY, int index);

// One image of the table with its encoded block.
struct SprImage {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::int32_t offsetX = 0;
  std::int32_t offsetY = 0;
  std::vector<std::uint8_t> block;
  std::optional<std::uint32_t> tableSize;    // the table's data size; the block's size when unset
  std::optional<std::uint32_t> lengthField;  // the block's length word; the block's size when unset
};

struct SprTimelineEntry {
  std::uint32_t firstWord = 0;
  std::uint32_t stepLength = 1;
  std::uint32_t thirdWord = 0;
  std::uint32_t fourthWord = 0;
  std::vector<std::int32_t> program;
  std::optional<std::uint32_t> programLength;  // the program's size when unset
};

struct SprFile {
  std::uint32_t kind = 2;
  std::uint32_t headWord4 = 0;
  std::uint32_t headWord16 = 0;
  std::uint32_t headWord24 = 0;
  std::vector<SprImage> images;
  std::vector<std::uint32_t> timelineWords;  // missing words are written as 0
  std::vector<SprTimelineEntry> timelines;
  std::optional<std::uint32_t> sizeField;  // file size − 4 when unset
  std::optional<std::uint32_t> imageCount;
  std::optional<std::uint32_t> timelineCount;
  std::vector<std::uint8_t> trailing;  // bytes after the last block
};

std::vector<std::uint8_t> writeSpr(const SprFile& file);

// Kind 0: a 16-bit width and height, then per row a 16-bit byte count and
// runs: a control byte −n skips n transparent pixels, n ≥ 0 is followed by
// n palette indices.
std::vector<std::uint8_t> sprRunRowsBlock(const SprPicture& picture);

// Kind 1: the 16-bit length of the mask part (its own two bytes included),
// per row a 16-bit run count and signed runs (−n transparent, n opaque),
// then every pixel's index (fill for transparent ones), then extra bytes.
std::vector<std::uint8_t> sprMaskBlock(const SprPicture& picture, std::uint8_t fill = 0,
                                       const std::vector<std::uint8_t>& extra = {});

// Kind 2: every pixel's index (fill for transparent ones).
std::vector<std::uint8_t> sprRawBlock(const SprPicture& picture, std::uint8_t fill = 0);

// The table entry and the block of the picture in the file kind.
SprImage sprImage(std::uint32_t kind, const SprPicture& picture);

// A whole set of one kind from pictures.
SprFile sprFileOf(std::uint32_t kind, const std::vector<SprPicture>& pictures);

}  // namespace kit
