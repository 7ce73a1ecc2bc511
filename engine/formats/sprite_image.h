#pragma once
// One decoded image of an SPR sprite set: palette indices plus an opacity
// mask (1 opaque, 0 transparent), row-major, top row first.

#include <cstdint>
#include <vector>

#include "engine/core/byte_view.h"
#include "engine/core/indexed_image.h"
#include "engine/formats/spr_index.h"

namespace halvex {

struct SpriteImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
  std::vector<std::uint8_t> mask;
  ByteView extra;  // bytes after the pixels of a kind-1 image; else empty

  IndexedImage indexed() const { return IndexedImage{width, height, pixels.data()}; }
};

// Decodes image i (0 ≤ i < image count) of the index. The block is checked
// completely before the pixels are allocated. Errors begin "SPR: "; reads
// past the block throw the byte views' errors.
SpriteImage decodeSprImage(int i, const SprIndex& index);

}  // namespace halvex
