/*
 * Reads RAW pictures, which hold a head, a 768-byte palette at offset 44 and pixels at offset 812.
 * Also builds PAK backgrounds from separate head, palette and pixel sections. Both paths run
 * checkPicture and then buildImage, which copies the palette and pixels so that the image owns its
 * data.
 */
#include "engine/formats/raw_image.h"

#include "engine/core/byte_view.h"
#include "engine/formats/format_error.h"

namespace halvex {

namespace {

constexpr std::uint32_t kPaletteOffset = 44;
constexpr std::uint32_t kPixelOffset = 812;

// The checks shared by RAW files and PAK backgrounds, in their order.
void checkPicture(const RawHead& head, std::size_t pixelCount) {
  const std::uint32_t width = head.width();
  const std::uint32_t height = head.height();
  if (width == 0 || height == 0 || width > kRawMaxSide || height > kRawMaxSide)
    failFormat("RAW: Bildgröße unplausibel");
  const std::uint64_t area = std::uint64_t{width} * height;
  // The stride must equal the width, so rows are packed; for example, 320 × 200 needs exactly
  // 64,000 pixel bytes.
  if (head.stride() != width || area != head.pixelByteCount() || area > UINT32_MAX) {
    failFormat("RAW: Pixelbytes passen nicht zu Breite mal Höhe");
  }
  if (pixelCount != head.pixelByteCount()) failFormat("RAW: Pixeldaten unvollständig");
}

RawImage buildImage(const RawHead& head, const std::uint8_t* palette, const std::uint8_t* pixels) {
  RawImage image;
  image.head = head;
  // Passes 768 as the count, so this copy never throws; the callers check the palette length
  // themselves.
  copyPalette(image.palette, palette, image.palette.rgb.size());
  image.width = static_cast<int>(head.width());
  image.height = static_cast<int>(head.height());
  image.pixels.assign(pixels, pixels + head.pixelByteCount());
  return image;
}

}  // namespace

RawHead parseRawHead(const std::uint8_t* bytes, std::size_t count) {
  const ByteView view = viewOf(bytes, count);
  RawHead head;
  for (std::uint32_t i = 0; i < head.words.size(); ++i) head.words[i] = view.readU32(4 * i);
  return head;
}

RawImage parseRaw(const std::uint8_t* bytes, std::size_t count) {
  const RawHead head = parseRawHead(bytes, count);
  // The size check comes first. A file of 812 bytes plus the pixel count always holds the whole
  // palette that the next lines view.
  if (count != std::uint64_t{kPixelOffset} + head.pixelByteCount()) failFormat("RAW: Dateigröße passt nicht");
  const ByteView file = viewOf(bytes, count);
  const ByteView pixels = file.sub(kPixelOffset, file.size - kPixelOffset);
  const ByteView palette = file.sub(kPaletteOffset, 768);
  checkPicture(head, pixels.size);
  return buildImage(head, palette.data, pixels.data);
}

RawImage makeRawImage(const RawHead& head, const std::uint8_t* palette, std::size_t paletteCount,
                      const std::uint8_t* pixels, std::size_t pixelCount) {
  checkPicture(head, pixelCount);
  // The palette is checked after the picture, so a bad picture size is reported before a short
  // palette.
  if (paletteCount < 768) failFormat("Palette kürzer als 768 Byte");
  return buildImage(head, palette, pixels);
}

}  // namespace halvex
