/*
 * Decodes one image of an SPR set according to the index's kind: kind 0 as run-length rows, kind 1
 * as mask rows followed by raw pixels, and any other kind as raw pixels. Kinds 0 and 1 walk their
 * rows twice: the first pass has no output buffers and only validates the whole block, and the
 * second pass runs after blankImage has allocated the image and writes into it. Pixels start at 0,
 * and mask bytes start at 0 for kinds 0 and 1 and at 1 for raw images.
 */
#include "engine/formats/sprite_image.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

#include "engine/formats/format_error.h"

namespace halvex {

namespace {

[[noreturn]] void failLeftover(int i) { failFormat("SPR: Bild " + std::to_string(i) + " hat Restbytes"); }

// The next n bytes of the block; a block too short is a read past its end.
ByteView takeBytes(ByteReader& reader, std::uint64_t n) {
  // The explicit check throws the byte view's out-of-range error before the view is taken.
  if (n > reader.remaining()) throwViewReadOutOfRange();
  return reader.readView(n);
}

// The run-length rows of a kind-0 image. Called once without pixels to
// check every row, then once more to write them.
void walkRunRows(ByteReader& reader, int width, int height, std::uint8_t* pixels, std::uint8_t* mask) {
  for (int row = 0; row < height; ++row) {
    // left counts the row's coded bytes, control bytes and literal bytes together. For example,
    // with left 5 and bytes 3, a, b, c, −4, the 3 takes three literals (left 5 → 4 → 1) and the −4
    // skips four clear pixels (left 0), ending at x = 7.
    std::uint32_t left = reader.readU16();
    int x = 0;
    while (left > 0) {
      const std::int8_t c = static_cast<std::int8_t>(reader.readU8());
      --left;
      // The run length is computed as an int, so −128 gives 128.
      const int run = c < 0 ? -c : c;
      // A run may not pass the right edge, but a row may end early; the pixels after it stay
      // transparent.
      if (x + run > width) failFormat("SPR: Lauf über den Zeilenrand");
      if (c >= 0) {
        // The literal bytes must fit within the row's remaining count.
        if (static_cast<std::uint32_t>(run) > left) failFormat("SPR: Zeile kürzer als ihr Lauf");
        const ByteView bytes = takeBytes(reader, static_cast<std::uint32_t>(run));
        left -= static_cast<std::uint32_t>(run);
        if (pixels != nullptr) {
          const std::size_t at = static_cast<std::size_t>(row) * width + x;
          std::memcpy(pixels + at, bytes.data, bytes.size);
          // Only literal pixels become opaque; skipped runs keep the 0 from blankImage.
          std::memset(mask + at, 1, bytes.size);
        }
      }
      x += run;
    }
  }
}

// The mask rows of a kind-1 image, likewise once to check and once to write.
void walkMaskRows(ByteReader& reader, int width, int height, std::uint8_t* mask) {
  for (int row = 0; row < height; ++row) {
    // Here the row word counts run bytes, each a single signed byte with no literals, and a
    // non-negative run marks mask pixels opaque.
    std::uint32_t runs = reader.readU16();
    int x = 0;
    for (; runs > 0; --runs) {
      const std::int8_t c = static_cast<std::int8_t>(reader.readU8());
      const int run = c < 0 ? -c : c;
      if (x + run > width) failFormat("SPR: Maskenlauf über den Zeilenrand");
      if (c >= 0 && mask != nullptr) std::memset(mask + static_cast<std::size_t>(row) * width + x, 1, run);
      x += run;
    }
  }
}

SpriteImage blankImage(const SprImageEntry& entry, std::uint8_t opacity) {
  const std::size_t area = static_cast<std::size_t>(entry.width) * static_cast<std::size_t>(entry.height);
  SpriteImage image;
  image.width = entry.width;
  image.height = entry.height;
  image.pixels.assign(area, 0);
  image.mask.assign(area, opacity);
  return image;
}

SpriteImage decodeRunRows(int i, const SprImageEntry& entry) {
  ByteReader reader(entry.data);
  const std::uint16_t width = reader.readU16();
  const std::uint16_t height = reader.readU16();
  if (width != entry.width || height != entry.height) failFormat("SPR: Bildmaße im Lauflängenteil weichen ab");
  // This is the position just after the two dimension words, where the writing pass restarts.
  const std::uint32_t rows = reader.position;
  walkRunRows(reader, entry.width, entry.height, nullptr, nullptr);
  // Leftover bytes are rejected before anything is allocated.
  if (reader.remaining() != 0) failLeftover(i);

  SpriteImage image = blankImage(entry, 0);
  reader.seek(rows);
  walkRunRows(reader, entry.width, entry.height, image.pixels.data(), image.mask.data());
  return image;
}

SpriteImage decodeMaskThenPixels(const SprImageEntry& entry) {
  ByteReader reader(entry.data);
  const std::uint16_t maskSize = reader.readU16();
  walkMaskRows(reader, entry.width, entry.height, nullptr);
  // maskSize counts from the block start and includes its own two bytes: mask rows of 10 bytes
  // give 12.
  if (reader.position != maskSize) failFormat("SPR: Maskengröße passt nicht");
  const std::uint64_t area = std::uint64_t(entry.width) * std::uint64_t(entry.height);
  // Exactly width × height pixel bytes follow the mask.
  const ByteView pixels = takeBytes(reader, area);

  SpriteImage image = blankImage(entry, 0);
  // Seeking to 2 returns to the first mask row, just after maskSize.
  reader.seek(2);
  walkMaskRows(reader, entry.width, entry.height, image.mask.data());
  // The reader is moved past the pixels; in kind 1 any remaining bytes are kept as extra instead
  // of being rejected.
  reader.seek(maskSize + pixels.size);
  std::copy_n(pixels.data, pixels.size, image.pixels.begin());
  image.extra = reader.readView(reader.remaining());
  return image;
}

SpriteImage decodeRaw(int i, const SprImageEntry& entry) {
  const std::uint64_t area = std::uint64_t(entry.width) * std::uint64_t(entry.height);
  // A raw block must be exactly width × height bytes: a shorter one throws the view error and a
  // longer one fails as leftover.
  if (area > entry.data.size) throwViewReadOutOfRange();
  if (area < entry.data.size) failLeftover(i);
  SpriteImage image = blankImage(entry, 1);
  std::copy_n(entry.data.data, area, image.pixels.begin());
  return image;
}

}  // namespace

SpriteImage decodeSprImage(int i, const SprIndex& index) {
  // at throws std::out_of_range for an index outside the images.
  const SprImageEntry& entry = index.images.at(static_cast<std::size_t>(i));
  switch (index.kind) {
    case 0:
      return decodeRunRows(i, entry);
    case 1:
      return decodeMaskThenPixels(entry);
    default:
      return decodeRaw(i, entry);
  }
}

}  // namespace halvex
