#pragma once
// Which click zone of the current room a mouse click hits.

#include <cstdint>

namespace halvex::game {

class World;

// The id of the click zone under the room-picture pixel (x, y), -1 for
// none or without a room. A zone is hit inside its projected outline or
// within 4 pixels of it; of several, the one whose centre lies nearest to
// the camera wins. Zones with fewer than three corners or a corner behind
// the camera are left out.
std::int32_t clickZoneAt(const World& world, std::int32_t x, std::int32_t y);

}  // namespace halvex::game
