/*
 * Builds RAW test pictures: rawHead and rawPicture give a consistent head, rawHeadBytes and
 * rawFile write whatever a RawPicture holds without checks, and the palette and pixel makers
 * supply content whose mix-ups show in the output.
 */
#include "tests/kit/raw_writer.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "tests/kit/byte_out.h"
#include "tests/kit/pseudo_random.h"

namespace kit {

RawHeadWords rawHead(std::uint32_t width, std::uint32_t height) {
  RawHeadWords head{};
  // Every word first gets its marker, then words 1, 2, 4 and 5 are overwritten, so words 0, 3 and
  // 6 to 10 keep kRawKeptWord plus their index.
  for (std::size_t i = 0; i < head.size(); ++i) head[i] = kRawKeptWord + static_cast<std::uint32_t>(i);
  head[1] = width;
  head[2] = height;
  // The product is taken in 32 bits, so it wraps modulo 2^32 for pictures of 2^32 pixels or more.
  head[4] = width * height;
  head[5] = width;
  return head;
}

RawPicture rawPicture(std::uint32_t width, std::uint32_t height, std::vector<std::uint8_t> pixels,
                      std::vector<std::uint8_t> palette) {
  return RawPicture{rawHead(width, height), std::move(palette), std::move(pixels)};
}

std::vector<std::uint8_t> rawHeadBytes(const RawHeadWords& head) {
  std::vector<std::uint8_t> bytes;
  // Eleven words of four bytes fill exactly the 44 bytes of kRawHeadSize.
  bytes.reserve(kRawHeadSize);
  for (std::uint32_t word : head) appendU32Le(bytes, word);
  return bytes;
}

std::vector<std::uint8_t> rawFile(const RawPicture& picture) {
  // Palette and pixels are appended as they stand, so a test's shortened or lengthened part
  // reaches the file unchanged.
  std::vector<std::uint8_t> file = rawHeadBytes(picture.head);
  file.insert(file.end(), picture.palette.begin(), picture.palette.end());
  file.insert(file.end(), picture.pixels.begin(), picture.pixels.end());
  return file;
}

std::vector<std::uint8_t> grayPalette() {
  std::vector<std::uint8_t> palette(kPaletteSize);
  // Bytes 3e, 3e+1 and 3e+2 all become e; for example bytes 6, 7 and 8 are 2.
  for (std::size_t i = 0; i < kPaletteSize; ++i) palette[i] = static_cast<std::uint8_t>(i / 3);
  return palette;
}

std::vector<std::uint8_t> distinctPalette() {
  std::vector<std::uint8_t> palette(kPaletteSize);
  for (unsigned i = 0; i < 256; ++i) {
    palette[3 * i] = static_cast<std::uint8_t>(i);
    // The cast keeps the low byte; for example i = 40 gives 281, stored as 25.
    palette[3 * i + 1] = static_cast<std::uint8_t>(7 * i + 1);
    palette[3 * i + 2] = static_cast<std::uint8_t>(255 - i);
  }
  return palette;
}

std::vector<std::uint8_t> paletteOf(const std::vector<Rgb>& colours) {
  std::vector<std::uint8_t> palette(kPaletteSize);
  // Colours past the 256th are dropped; entries with no colour keep the zeros the vector started
  // with.
  for (std::size_t i = 0; i < colours.size() && i < 256; ++i) {
    palette[3 * i] = colours[i].red;
    palette[3 * i + 1] = colours[i].green;
    palette[3 * i + 2] = colours[i].blue;
  }
  return palette;
}

std::vector<std::uint8_t> patternPixels(std::uint32_t width, std::uint32_t height) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height);
  for (std::uint32_t y = 0; y < height; ++y) {
    for (std::uint32_t x = 0; x < width; ++x) {
      // The cast wraps the value at 256; for example pixel (2, 1) is 5.
      pixels[static_cast<std::size_t>(y) * width + x] = static_cast<std::uint8_t>(x + 3 * y);
    }
  }
  return pixels;
}

std::vector<std::uint8_t> roomLikePixels(std::uint32_t width, std::uint32_t height, std::uint64_t seed) {
  PseudoRandom random(seed);
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height);
  // Keeps the most recently generated row, so rows that draw no new base copy it.
  std::vector<std::uint8_t> base(width);  // the row before the noise, kept for the rows that repeat it
  for (std::uint32_t y = 0; y < height; ++y) {
    // Row 0 always builds a base; each later row builds a new one when below(4) draws 0, about one
    // row in four. The order of draws decides the pixels, so changing it changes what a seed
    // gives.
    if (y == 0 || random.below(4) == 0) {
      std::uint32_t x = 0;
      while (x < width) {
        // Runs are 4 to 163 bytes long, cut to what is left of the row; with width 10 and x = 8
        // the run is 2.
        const std::uint32_t run = std::min(width - x, 4 + random.below(160));
        std::memset(base.data() + x, static_cast<int>(random.below(256)), run);
        x += run;
      }
    }
    std::uint8_t* row = pixels.data() + static_cast<std::size_t>(y) * width;
    std::memcpy(row, base.data(), width);
    // Each row gets width / 64 noise pixels, none when the width is under 64; positions may
    // repeat.
    for (std::uint32_t k = 0; k < width / 64; ++k) {
      row[random.below(width)] = static_cast<std::uint8_t>(random.below(256));
    }
  }
  return pixels;
}

}  // namespace kit
