#pragma once
// The pixel-exact hit test of a sprite image: whether the pointer lies on
// an opaque pixel of image i placed at (x, y) with its offsets.

#include "engine/render/sprite_set.h"

namespace halvex {

// False for an image index outside the set, a point outside the image's
// rectangle and a transparent pixel.
bool spriteHitTest(const SpriteSet& set, int image, int x, int y, int px, int py);

}  // namespace halvex
