#pragma once
// The world map of a running game: it opens when the story asks for it or
// the player presses M where the map is available, and while open it takes
// every frame, so the World does not tick. A map screen that cannot be
// made is logged once and the map never opens.

#include <cstdint>
#include <memory>

#include "engine/render/asset_cache.h"
#include "engine/render/surface.h"
#include "engine/ui/world_map/world_map_screen.h"
#include "engine/world/input_frame.h"
#include "engine/world/world.h"

namespace halvex::game {

class WorldMapPanel {
 public:
  // Logs "Weltkarte: %s" when the screen cannot be made.
  explicit WorldMapPanel(AssetCache& assets);

  // Whether the panel took the frame: always while open; when it opens.
  // Choosing a place travels there and closes the map.
  bool handleInput(const InputFrame& frame, World& world);
  void draw(Surface& surface) const;
  // Whether the next handleInput gives Escape to the open map, which
  // closes it.
  bool takesEscape(const World& world) const { return open && screen != nullptr && world.room != nullptr; }

  std::unique_ptr<WorldMapScreen> screen;  // null: the map never opens
  bool open = false;
};

}  // namespace halvex::game
