#pragma once

#include <cstdint>

#include "engine/render/surface.h"

namespace halvex {

// A line between two float points, clipped to the surface (Liang–Barsky),
// its ends rounded half away from zero and stepped with Bresenham's
// all-octant algorithm, last point included.
void drawClippedLine(Surface& surface, float x0, float y0, float x1, float y1, std::uint32_t colour);

}  // namespace halvex
