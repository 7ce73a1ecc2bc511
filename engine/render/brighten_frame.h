#pragma once
// The whole frame made brighter or darker by a factor, every pixel mapped
// back onto the room palette through its colour cube.

#include "engine/render/room_view.h"
#include "engine/render/surface.h"

namespace halvex {

// Nothing when |factor − 1| < 0.01 or the factor is no number. Otherwise
// every channel v becomes trunc(v × factor + 0.5) and the pixel takes the
// room colour of the result (roomColour), even where nothing changed in
// value.
void brightenFrame(Surface& surface, const RoomView& view, float factor);

}  // namespace halvex
