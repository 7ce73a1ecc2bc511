/*
 * Lays every image of a sprite file out in rows on a surface, through the fixed palette, and logs
 * the image count and kind.
 */
#include "engine/tools/viewers/sprite_sheet.h"

#include <algorithm>

#include "common/files.h"
#include "engine/core/log.h"
#include "engine/formats/palette.h"
#include "engine/formats/spr_index.h"
#include "engine/formats/sprite_image.h"

namespace halvex {

namespace {
constexpr std::uint32_t kSheetBackground = 0x28283C;
constexpr int kGap = 4;
}  // namespace

void drawSpriteSheet(Surface& surface, const DataRoot& dataRoot, const std::string& spriteFile) {
  const ByteBuffer bytes = readFile(dataRoot.path(spriteFile));
  const ByteBuffer paletteBytes = readFile(dataRoot.fixedPalettePath());
  Palette palette;
  copyPalette(palette, paletteBytes.data(), paletteBytes.size());
  const SprIndex index = parseSprIndex(bytes.data(), bytes.size());

  surface.clear(kSheetBackground);
  int x = kGap;
  int y = kGap;
  int rowHeight = 0;
  for (std::size_t i = 0; i < index.images.size(); ++i) {
    const SpriteImage image = decodeSprImage(static_cast<int>(i), index);
    // An image that would pass the right edge starts a new row, placed below the tallest image of
    // the row before. For example, on a 640-wide surface with x at 600, a 50-wide image gives 640
    // < 650 and wraps.
    if (surface.width() < x + image.width) {
      y += rowHeight + kGap;
      x = kGap;
      rowHeight = 0;
    }
    surface.blitIndexed(image.indexed(), palette, x, y, image.mask.empty() ? nullptr : image.mask.data());
    rowHeight = std::max(rowHeight, image.height);
    x += image.width + kGap;
  }
  logLine("Sprites %s: %zu Bilder, Art %u", spriteFile.c_str(), index.images.size(), index.kind);
}

}  // namespace halvex
