/*
 * Feeds fuzz bytes to the RAW reader in three ways: as a whole image, as a head followed by
 * separately passed palette and pixel parts, and as a bare palette. Each parsed image is
 * size-checked and drawn.
 */
#include <algorithm>

#include "engine/formats/palette.h"
#include "engine/formats/raw_image.h"
#include "engine/render/surface.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/reader_guard.h"

namespace halvex {

namespace {

constexpr std::size_t kPaletteSize = 768;

void checkAndDraw(const RawImage& image) {
  expectResult(image.width > 0 && image.height > 0 &&
                   image.pixels.size() == static_cast<std::size_t>(image.width) * image.height,
               "RAW: Bildgröße des Ergebnisses");
  // The surface is small and the offset is negative, so the blit must cope with an image starting
  // above and left of the surface.
  Surface surface(32, 24);
  surface.blitIndexed(image.indexed(), image.palette, -3, -2);
}

}  // namespace

int fuzzRaw(const std::uint8_t* data, std::size_t size) {
  readerAccepts({"RAW: "}, [&] { checkAndDraw(parseRaw(data, size)); });

  // The same bytes as the separately given parts of a room's picture.
  if (size >= RawHead::kSize) {
    const RawHead head = parseRawHead(data, RawHead::kSize);
    const std::size_t rest = size - RawHead::kSize;
    // The palette part takes at most 768 bytes: with 1000 bytes after the head it gets 768 and the
    // pixels get 232; with 100 it gets all 100 and the pixels get none.
    const std::size_t paletteCount = std::min(rest, kPaletteSize);
    const std::uint8_t* palette = data + RawHead::kSize;
    readerAccepts({"RAW: ", "Palette kürzer als 768 Byte"}, [&] {
      checkAndDraw(makeRawImage(head, palette, paletteCount, palette + paletteCount, rest - paletteCount));
    });
  }

  Palette palette;
  readerAccepts({"Palette kürzer als 768 Byte"}, [&] { copyPalette(palette, data, size); });
  return 0;
}

}  // namespace halvex
