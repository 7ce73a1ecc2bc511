/*
 * Tests a point against the opacity mask of one placed sprite image, after checking the image
 * index and the image's rectangle.
 */
#include "engine/ui/widgets/sprite_hit_test.h"

#include <cstddef>

namespace halvex {

bool spriteHitTest(const SpriteSet& set, int image, int x, int y, int px, int py) {
  if (image < 0 || image >= set.imageCount()) return false;
  const Rect rect = set.imageRect(image, x, y);
  if (!rect.contains(px, py)) return false;
  const SpriteImage& decoded = set.image(image);
  const std::size_t column = static_cast<std::size_t>(static_cast<long long>(px) - rect.x);
  const std::size_t row = static_cast<std::size_t>(static_cast<long long>(py) - rect.y);
  // The mask is read row by row at the decoded width; an index past the end of the mask counts as
  // transparent.
  const std::size_t at = row * static_cast<std::size_t>(decoded.width) + column;
  return at < decoded.mask.size() && decoded.mask[at] != 0;
}

}  // namespace halvex
