/*
 * No world map screen can be built from these definitions: the constructor always throws, and the
 * other methods do nothing and return empty choices.
 */
#include "engine/ui/world_map_screen_stand_in.h"

#include <stdexcept>

namespace halvex {

WorldMapScreen::WorldMapScreen(AssetCache& /*assets*/) {
  throw std::runtime_error("Weltkarte ist noch nicht gebaut");
}

void WorldMapScreen::setVisiblePlaces(const std::vector<bool>& /*places*/) {}

WorldMapChoice WorldMapScreen::handleInput(const game::InputFrame& /*frame*/) { return {}; }

void WorldMapScreen::draw(Surface& /*surface*/) const {}

}  // namespace halvex
