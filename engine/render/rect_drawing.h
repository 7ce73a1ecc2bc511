#pragma once
// Two rectangle operations of menus and the HUD: an outline and a
// translucent fill.

#include <cstdint>

#include "engine/core/rect.h"
#include "engine/render/surface.h"

namespace halvex {

// The border of the rectangle, thickness pixels wide, inside it: four
// fillRect calls (top, bottom, left, right). A thickness above half the
// rectangle covers all of it.
void drawRectOutline(Surface& surface, const Rect& rect, int thickness, std::uint32_t colour);

// Every pixel of the rectangle, clipped to the surface, becomes per channel
// (colour × alpha + pixel × (256 − alpha)) >> 8, with alpha clamped to
// 0 … 256; the top byte becomes 0.
void blendRect(Surface& surface, const Rect& rect, std::uint32_t colour, int alpha);

}  // namespace halvex
