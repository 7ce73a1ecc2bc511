#pragma once
// A stand-in for the HUD controller of a running game until the user
// interface is built: the members and operations that the game session and
// the scene use of it. It keeps the item models and hangs the party's held
// items and the items on the floor into the scene; it takes no input and
// draws nothing yet, and fills the model's item part for the selected
// hero. The HUD replaces this file.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/data_root.h"
#include "engine/formats/anm_animation.h"
#include "engine/formats/anm_sample.h"
#include "engine/formats/chr_model.h"
#include "engine/render/asset_cache.h"
#include "engine/render/data_file_cache.h"
#include "engine/render/model_pose.h"
#include "engine/render/model_instance.h"
#include "engine/render/surface.h"
#include "engine/ui/hud_model.h"
#include "engine/world/character.h"
#include "engine/world/input_frame.h"
#include "engine/world/world.h"

namespace halvex::game {
class ItemSystem;
}  // namespace halvex::game

namespace halvex {

using game::ItemSystem;

// Node of a held item whose definition names none.
inline constexpr std::int32_t kDefaultItemNode = 19;
// Blob shadow of an item on the floor.
inline constexpr float kFloorItemShadowDiameter = 100.0f;
// Turn of a floor item per tick without the spin animation, in degrees.
inline constexpr std::int64_t kFloorItemTurnPerTick = 9;

class HudController {
 public:
  // Without an item system: no items are hung or laid out (tools, tests).
  HudController() = default;
  // The item system must outlive the controller.
  HudController(ItemSystem& items, DataRoot dataRoot);

  // Hangs a party member's active item and its shield on its instance:
  // each whose definition names a model and is no orb, on the definition's
  // attachment node (19 when it names none, the last node beyond the
  // model's). Nothing when the instance has no model.
  void attachEquippedItems(game::World& world, const game::Character& character, ModelInstance& instance);
  // Appends an instance per item lying in the World's room whose model is
  // found, turning: posed by the spin animation when it has a rotation,
  // else 9 degrees a tick about the y axis.
  void addFloorItems(game::World& world, std::vector<ModelInstance>& instances);
  // The item model of the data path, read once; a failure is logged once
  // ("Gegenstandsmodell %s: %s") and answered with null from then on.
  const Model* itemModel(const std::string& path);
  // chars/items/itemspin.anm, read on the first call only; a failure is
  // logged ("itemspin.anm: %s") and answered with null from then on.
  const Animation* itemSpinAnimation();

  // Whether the HUD took the frame: never yet.
  bool handleInput(const game::InputFrame& frame, game::World& world);
  // Adds what the HUD shows beyond the hero rows (fillHudModel) for the
  // World's selected hero; nothing without an item system.
  void fillModel(const game::World& world, HudModel& model) const;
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

 private:
  // Poses a floor item's instance for the tick.
  void spin(const Model& model, std::int64_t tick, ModelInstance& instance);

  ItemSystem* items_ = nullptr;
  DataRoot dataRoot_{""};
  ModelFileCache itemModels_{"Gegenstandsmodell", parseCachedModel};
  std::unique_ptr<Animation> spinAnimation_;
  bool spinTried_ = false;
  std::vector<NodePose> samples_;
  PoseWorkspace poseWorkspace_;
};

}  // namespace halvex
