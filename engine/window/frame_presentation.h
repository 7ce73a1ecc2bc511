#pragma once
// Where a frame goes in a window's client area and how the rest of the
// client area is filled. The same rectangle maps the mouse back into frame
// pixels and bounds the cursor clip, so drawing, input and clipping agree.

#include <cstdint>
#include <vector>

#include "engine/core/rect.h"
#include "engine/render/surface.h"

namespace halvex {

// The picture rectangle of a frame of w × h in a client area of cw × ch:
// a whole factor when it fits well (one that overflows the client area by
// at most 10 % per direction may be taken over the factor below it; none
// that would waste more than a quarter of the possible size), otherwise the
// largest picture with the frame's aspect ratio; centred either way, so x
// and y are negative when the picture overflows. Empty when any size is not
// positive.
Rect presentRect(int frameWidth, int frameHeight, int clientWidth, int clientHeight, bool integerScaling);

// The dark blurred picture behind the borders: the frame averaged on a
// fixed 32 × 24 grid, darkened to 90/256 and enlarged bilinearly to
// outWidth × outHeight. The buffer is resized (not reallocated when the size
// stays); it stays empty when a side is below 1.
void downscaleFrame(const std::uint32_t* pixels, int frameWidth, int frameHeight, int outWidth, int outHeight,
                    std::vector<std::uint32_t>& out);

// Composes the whole client area (clientWidth × clientHeight pixels,
// 0x00RRGGBB, rows top-down) into client: the surface scaled into
// presentRect by dropping or repeating pixels (never blending), and around
// it black or, with blurredBorders, the blurred picture of downscaleFrame at
// a quarter of the client size stretched over the client area the same way.
// borderBuffer is the scratch buffer of the blurred border. Nothing is
// composed (client left empty) when a client side is not positive.
void presentFrame(std::vector<std::uint32_t>& client, int clientWidth, int clientHeight, const Surface& surface,
                  bool integerScaling, bool blurredBorders, std::vector<std::uint32_t>& borderBuffer);

}  // namespace halvex
