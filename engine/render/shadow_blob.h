#pragma once
// The blob shadows drawn under figures: intensity masks cut from the first
// image of sprites/shadow.spr, a 256 × 128 sheet of eight 64 × 64 blobs in
// two rows of four.

#include <cstdint>
#include <vector>

#include "engine/core/data_root.h"
#include "engine/core/indexed_image.h"

namespace halvex {

struct ShadowBlob {
  std::int32_t size = 0;            // 0: no shadows
  std::vector<std::uint8_t> mask;   // size × size, row-major; 0 none, 1 to 8 darker and darker
};

// Blob n (0 to 7) of the sheet: the cell at ((n mod 4) × 64, (n div 4) × 64);
// sheet values 40 to 47 become intensities 1 to 8, every other value 0.
// Throws std::runtime_error "shadow.spr: Bild nicht 256 x 128" or
// "shadow.spr: Fleck außerhalb 0 bis 7".
ShadowBlob makeShadowBlob(const IndexedImage& image, int n);

// Blob 0 of the game's sheet: image 0 of sprites/shadow.spr. The file's,
// the SPR reader's and makeShadowBlob's errors pass to the caller.
ShadowBlob loadShadowBlob(const DataRoot& dataRoot);

}  // namespace halvex
