/*
 * Cuts one 64 × 64 cell out of the shadow sheet and turns its palette values into intensities.
 * loadShadowBlob reads the file, parses the SPR index, decodes image 0 and hands that image's
 * indexed picture to makeShadowBlob.
 */
#include "engine/render/shadow_blob.h"

#include <stdexcept>

#include "common/files.h"
#include "engine/formats/spr_index.h"
#include "engine/formats/sprite_image.h"

namespace halvex {
namespace {

constexpr int kSheetWidth = 256;
constexpr int kSheetHeight = 128;
constexpr int kBlobSize = 64;
constexpr int kBlobsPerRow = 4;
constexpr int kBlobCount = 8;
constexpr std::uint8_t kFirstShade = 40;
constexpr std::uint8_t kLastShade = 47;

}  // namespace

ShadowBlob makeShadowBlob(const IndexedImage& image, int n) {
  if (image.width != kSheetWidth || image.height != kSheetHeight || image.pixels == nullptr) {
    throw std::runtime_error("shadow.spr: Bild nicht 256 x 128");
  }
  if (n < 0 || n >= kBlobCount) throw std::runtime_error("shadow.spr: Fleck außerhalb 0 bis 7");
  ShadowBlob blob;
  blob.size = kBlobSize;
  blob.mask.resize(kBlobSize * kBlobSize);
  // Cells run left to right, then down: n = 5 gives column 1 and row 1, so the cell starts at (64,
  // 64).
  const int left = (n % kBlobsPerRow) * kBlobSize;
  const int top = (n / kBlobsPerRow) * kBlobSize;
  for (int y = 0; y < kBlobSize; ++y) {
    // The size check at the top keeps every cell read inside the 256 × 128 sheet, so the row
    // pointer needs no clipping.
    const std::uint8_t* row = image.pixels + static_cast<std::size_t>(top + y) * kSheetWidth + left;
    for (int x = 0; x < kBlobSize; ++x) {
      const std::uint8_t p = row[x];
      // Subtracting 39 maps 40 to 1 and 47 to 8, so the darkest shade gets the highest intensity.
      blob.mask[y * kBlobSize + x] = p >= kFirstShade && p <= kLastShade ? static_cast<std::uint8_t>(p - 39) : 0;
    }
  }
  return blob;
}

ShadowBlob loadShadowBlob(const DataRoot& dataRoot) {
  const ByteBuffer bytes = readFile(dataRoot.path("sprites/shadow.spr"));
  const SprIndex index = parseSprIndex(bytes.data(), bytes.size());
  return makeShadowBlob(decodeSprImage(0, index).indexed(), 0);
}

}  // namespace halvex
