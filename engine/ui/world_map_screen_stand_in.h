#pragma once
// A stand-in for the world map screen until the user interface is built:
// it cannot be made, so the game's world map never opens. The world map
// screen replaces this file.

#include <cstdint>
#include <vector>

#include "engine/render/asset_cache.h"
#include "engine/render/surface.h"
#include "engine/world/input_frame.h"

namespace halvex {

struct WorldMapChoice {
  std::int32_t result = 0;  // 0 nothing, 1 close, 2 place chosen
  std::int32_t place = -1;
};

class WorldMapScreen {
 public:
  // Throws "Weltkarte ist noch nicht gebaut".
  explicit WorldMapScreen(AssetCache& assets);

  void setVisiblePlaces(const std::vector<bool>& places);
  WorldMapChoice handleInput(const game::InputFrame& frame);
  void draw(Surface& surface) const;
};

}  // namespace halvex
