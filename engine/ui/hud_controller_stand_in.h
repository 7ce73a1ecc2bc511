#pragma once
// A stand-in for the HUD controller of a running game until the user
// interface is built: the members and operations that the game session and
// the scene use of it, none of which draws or adds anything yet. The HUD
// replaces this file.

#include <cstdint>
#include <vector>

#include "engine/render/model_instance.h"
#include "engine/world/character.h"
#include "engine/world/world.h"

namespace halvex {

class HudController {
 public:
  // Hangs a party member's active item and shield on its instance: nothing
  // yet, the items are not built.
  void attachEquippedItems(game::World& world, const game::Character& character, ModelInstance& instance);
  // Appends an instance per item lying in the World's room: none yet.
  void addFloorItems(game::World& world, std::vector<ModelInstance>& instances);

  // What the game session reads and writes every frame.
  bool statusOpen = false;
  bool inventoryOpen = false;       // also pauses the World
  std::int32_t cursorImage = -1;    // overrides the input scheme's cursor; -1 none
  std::int32_t roomBrightness = 0;  // 0 to 765
};

}  // namespace halvex
