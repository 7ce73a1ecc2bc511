#pragma once
// The drawing behind the status screen's panels: the game picture turned
// into shades of the base palette, and the panels' outlines with rounded
// corners.

#include <cstdint>

#include "engine/core/rect.h"
#include "engine/formats/palette.h"
#include "engine/render/surface.h"

namespace halvex {

// Every pixel becomes base colour m × 15 / (b + 1) + 1 when its sum of red,
// green and blue m lies below the reference brightness b, else colour 15.
void greyOut(Surface& surface, const Palette& palette, int brightness);

// The rectangle's outline one pixel wide: the sides shortened by 6 at both
// ends, the corners quarter circles of radius 6 plotted by the midpoint
// method. Clipped to the surface.
void drawRoundedFrame(Surface& surface, const Rect& rect, std::uint32_t colour);

}  // namespace halvex
