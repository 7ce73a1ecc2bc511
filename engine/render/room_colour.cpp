/*
 * roomColour builds a RoomColourMap for the view and maps one colour.
 */
#include "engine/render/room_colour.h"

namespace halvex {

std::uint32_t roomColour(const RoomView& view, int r, int g, int b) { return RoomColourMap(view)(r, g, b); }

}  // namespace halvex
