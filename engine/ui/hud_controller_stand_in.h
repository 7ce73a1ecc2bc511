#pragma once
// A stand-in for the HUD controller of a running game until the user
// interface is built: the members and operations that the game session and
// the scene use of it, none of which takes input, draws or adds anything
// yet. The HUD replaces this file; with it come the portraits and the
// level-up notice, which stand in here too.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/asset_cache.h"
#include "engine/render/model_instance.h"
#include "engine/render/surface.h"
#include "engine/ui/hud_model.h"
#include "engine/world/character.h"
#include "engine/world/input_frame.h"
#include "engine/world/world.h"

namespace halvex {

class HudController {
 public:
  // Hangs a party member's active item and shield on its instance: nothing
  // yet, the items are not built.
  void attachEquippedItems(game::World& world, const game::Character& character, ModelInstance& instance);
  // Appends an instance per item lying in the World's room: none yet.
  void addFloorItems(game::World& world, std::vector<ModelInstance>& instances);

  // Whether the HUD took the frame: never yet.
  bool handleInput(const game::InputFrame& frame, game::World& world);
  // Adds what the HUD shows beyond the hero rows: nothing yet.
  void fillModel(game::World& world, HudModel& model);
  void draw(Surface& surface, game::World& world, const HudModel& model, double seconds);
  // The item the pointer carries, drawn at the pointer.
  void drawHeldItem(Surface& surface, int x, int y);
  // The start options -item, -equip, -gold and -drop, each followed by its
  // value: ignored yet.
  void applyItemOptions(const std::vector<std::string>& options, game::World& world);

  // What the game session reads and writes every frame.
  bool statusOpen = false;
  bool inventoryOpen = false;             // also pauses the World
  std::vector<std::int32_t> tradeOffer;  // the entries of an open trade offer
  std::int32_t cursorImage = -1;          // overrides the input scheme's cursor; -1 none
  std::int32_t roomBrightness = 0;        // 0 to 765
};

// The portrait of a hero's folder: none yet (-1).
std::int32_t heroPortraitIndex(const std::string& folder);

// The blinking notice of a level gained, while ticks remain: nothing yet.
void drawLevelUpNotice(Surface& surface, AssetCache& assets, std::int64_t ticksLeft);

}  // namespace halvex
